/*
 * Maps Qt key events to the program's one-character key texts, and answers keyboard-state queries.
 * Keyboard::Install puts a single KeyTracker on the application as an event filter. The tracker
 * records each non-repeat press and release in a set, and takes the modifier state from every key,
 * mouse and wheel event. ShiftKey, OptionKey and AsyncKeyDown read that state. Before Install, or
 * after the tracker is gone, the modifiers come from Qt's own query and AsyncKeyDown answers
 * false.
 */
#include "platform/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <set>
#include <utility>

std::string KeyText(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Left: return std::string(1, Key::Left);
    case Qt::Key_Right: return std::string(1, Key::Right);
    case Qt::Key_Up: return std::string(1, Key::Up);
    case Qt::Key_Down: return std::string(1, Key::Down);
    case Qt::Key_Return: return std::string(1, Key::Return);
    case Qt::Key_Enter: return std::string(1, Key::Enter);
    case Qt::Key_Tab:
    // Backtab also gives Tab. Handlers tell Shift+Tab apart by the Shift state.
    case Qt::Key_Backtab: return std::string(1, Key::Tab);
    case Qt::Key_Backspace: return std::string(1, Key::Backspace);
    case Qt::Key_Delete: return std::string(1, Key::Delete);
    case Qt::Key_Escape: return std::string(1, Key::Escape);
    case Qt::Key_Home: return std::string(1, Key::Home);
    case Qt::Key_End: return std::string(1, Key::End);
    case Qt::Key_PageUp: return std::string(1, Key::PageUp);
    case Qt::Key_PageDown: return std::string(1, Key::PageDown);
    default: break;
    }
    // Ctrl with a letter gives a control code that would pass for Enter or Tab.
    if (e.modifiers() & Qt::ControlModifier)
        return {};
    return e.text().toStdString();
}

namespace {

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

// AltGr maps to no flag, so setFlag with it leaves the modifiers unchanged.
Qt::KeyboardModifier ModifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

class KeyTracker final : public QObject {
public:
    using QObject::QObject;

    // A press is stored with whether the keypad sent it. A release erases both forms, so the key
    // is freed either way.
    std::set<std::pair<int, bool>> held; // Qt key, typed on the keypad
    Qt::KeyboardModifiers mods;

    bool eventFilter(QObject* watched, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(ev);
            // Repeat events are skipped, so repeated release and press events never drop a key
            // that is still held.
            if (k->isAutoRepeat())
                break;
            const bool press = ev->type() == QEvent::KeyPress;
            const bool keypad = k->modifiers() & Qt::KeypadModifier;
            if (press) {
                held.insert({k->key(), keypad});
            } else {
                held.erase({k->key(), false});
                held.erase({k->key(), true});
            }
            if (IsModifierKey(k->key()))
                // A modifier's own event may carry the state before it.
                mods.setFlag(ModifierOf(k->key()), press);
            else
                mods = k->modifiers();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            // Mouse and wheel events carry the current modifiers, so they refresh the state even
            // when no key event arrived.
            mods = static_cast<QInputEvent*>(ev)->modifiers();
            break;
        // Once the application is inactive its releases go elsewhere, so everything counts as
        // released.
        case QEvent::ApplicationDeactivate:
            Clear();
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(ev)->applicationState() != Qt::ApplicationActive)
                Clear();
            break;
        default: break;
        }
        // The filter only watches. It never consumes an event.
        return QObject::eventFilter(watched, ev);
    }

    void Clear()
    {
        held.clear();
        mods = Qt::NoModifier;
    }

    bool Held(int key, bool keypadOnly) const
    {
        if (keypadOnly)
            return held.count({key, true}) > 0;
        return held.count({key, true}) > 0 || held.count({key, false}) > 0;
    }
};

// The QPointer turns null when the tracker is destroyed with qApp, and callers then fall back.
QPointer<KeyTracker>& Tracker()
{
    static QPointer<KeyTracker> t;
    return t;
}

Qt::KeyboardModifiers Modifiers()
{
    if (Tracker())
        return Tracker()->mods;
    return QGuiApplication::queryKeyboardModifiers();
}

} // namespace

namespace Keyboard {

void Install()
{
    // A second Install does nothing, and no tracker is made before the application exists.
    if (Tracker() || !qApp)
        return;
    // qApp is the parent, so the tracker lives and dies with the application.
    Tracker() = new KeyTracker(qApp);
    qApp->installEventFilter(Tracker());
}

bool ShiftKey() { return Modifiers() & Qt::ShiftModifier; }
bool OptionKey() { return Modifiers() & Qt::AltModifier; }
// The Async forms read the same tracked state as the plain ones.
bool AsyncShiftKey() { return ShiftKey(); }
bool AsyncOptionKey() { return OptionKey(); }

bool AsyncKeyDown(Int32 code)
{
    KeyTracker* t = Tracker();
    if (!t)
        return false;
    switch (code) {
    case Key::VkLeft: return t->Held(Qt::Key_Left, false);
    case Key::VkRight: return t->Held(Qt::Key_Right, false);
    case Key::VkDown: return t->Held(Qt::Key_Down, false);
    case Key::VkUp: return t->Held(Qt::Key_Up, false);
    // Plus and minus count only when typed on the keypad, while the arrows count from either
    // place.
    case Key::VkKeypadPlus: return t->Held(Qt::Key_Plus, true);
    case Key::VkKeypadMinus: return t->Held(Qt::Key_Minus, true);
    default: return false;
    }
}

void Clear()
{
    if (Tracker())
        Tracker()->Clear();
}

} // namespace Keyboard
