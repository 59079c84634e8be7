/*
 * Turns ControlDesign rows into Qt widgets placed in a content area. NewControl picks the class
 * for each kind and does that kind's own setup. MakeControl then applies what every kind shares:
 * object name, text size for text-bearing kinds, geometry, tooltip, enabled state and showing.
 * ControlSet keeps each row beside its widget, so Find, SetTabOrder and Place can return to the
 * design values later. The content area is the parent of every widget made here except a Custom
 * one, which is whatever its maker returns. The set holds QPointer, so a widget deleted elsewhere
 * reads as null and is skipped.
 */
#include "widgets/ControlDesign.h"

#include "platform/Canvas.h"
#include "widgets/Pictures.h"
#include "widgets/TextSize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cstring>

namespace {

// The range starts at 0 to 1; the pointer is kept for the window to set real values.
QScrollBar* MakeScrollBar(Qt::Orientation o, QWidget* parent)
{
    auto* bar = new QScrollBar(o, parent);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setTracking(false); // a dragged thumb reports its value when released
    // Like buttons, a bar takes focus by Tab only.
    bar->setFocusPolicy(Qt::TabFocus);
    return bar;
}

// Only these kinds show the row's text in a font, so only they get the design text size.
// IconButton is not among them because its text names a picture.
bool TextBearing(ControlKind k)
{
    switch (k) {
    case ControlKind::Field:
    case ControlKind::ReadOnly:
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::Popup:
    case ControlKind::Group: return true;
    default: return false;
    }
}

QWidget* NewControl(const ControlDesign& d, QWidget* content)
{
    // Captions are read as UTF-8, while names are read as Latin-1 in MakeControl.
    const QString text = QString::fromUtf8(d.text);
    switch (d.kind) {
    case ControlKind::Field:
    case ControlKind::ReadOnly: {
        auto* f = new QLineEdit(content);
        // Field and ReadOnly share one class and differ only in read-only.
        f->setReadOnly(d.kind == ControlKind::ReadOnly);
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        f->setText(text);
        return f;
    }
    case ControlKind::Label: {
        auto* l = new QLabel(text, content);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    }
    case ControlKind::Button: {
        auto* b = new QPushButton(text, content);
        // Buttons, boxes and scroll bars take the focus by Tab only: a click
        // leaves the typing where it was.
        b->setAutoDefault(false);
        // The button is neither default nor auto-default, so Enter in a dialog does not press it.
        b->setDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    }
    case ControlKind::Check: {
        auto* c = new QCheckBox(text, content);
        c->setChecked(false);
        c->setFocusPolicy(Qt::TabFocus);
        return c;
    }
    case ControlKind::Radio: {
        auto* r = new QRadioButton(text, content);
        r->setFocusPolicy(Qt::TabFocus);
        return r;
    }
    case ControlKind::Slider: {
        auto* s = new QSlider(Qt::Horizontal, content);
        s->setFocusPolicy(Qt::TabFocus);
        return s;
    }
    case ControlKind::Popup: {
        auto* p = new QComboBox(content);
        p->setFocusPolicy(Qt::TabFocus);
        return p;
    }
    case ControlKind::IconButton: {
        auto* b = new QToolButton(content);
        const QPixmap pic = Pictures::Picture(text); // may be null: the button goes without
        b->setIcon(QIcon(pic));
        // Without a picture the button keeps its own icon size.
        if (!pic.isNull())
            b->setIconSize(pic.size());
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    }
    case ControlKind::Canvas: return new Canvas(content);
    case ControlKind::Picture: {
        auto* c = new Canvas(content);
        c->AcceptFocus(false);
        c->EraseBackground = false;
        c->Backdrop(Pictures::Picture(text)); // may be null: the place stays blank
        return c;
    }
    case ControlKind::Group: return new QGroupBox(text, content);
    case ControlKind::Placard: {
        auto* f = new QFrame(content);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return f;
    }
    case ControlKind::VBar: return MakeScrollBar(Qt::Vertical, content);
    case ControlKind::HBar: return MakeScrollBar(Qt::Horizontal, content);
    case ControlKind::Custom:
        // A Custom row with a null maker is a fault in the table.
        if (!d.make)
            throw std::logic_error(std::string("custom control without a maker: ").append(d.name));
        return d.make(content);
    }
    // Reached only when kind holds no enumerator, because every case returns.
    throw std::logic_error(std::string("unknown control kind: ").append(d.name));
}

} // namespace

QWidget* MakeControl(const ControlDesign& d, QWidget* content, int textSize)
{
    QWidget* w = NewControl(d, content);
    w->setObjectName(QString::fromLatin1(d.name));
    if (TextBearing(d.kind))
        SetTextSize(w, textSize);
    // Coordinates are relative to the content area and taken as designed; Place adjusts them
    // later.
    w->setGeometry(d.left, d.top, d.width, d.height);
    w->setToolTip(QString::fromUtf8(d.help));
    w->setEnabled(d.enabled);
    // A child added to a parent that is already shown stays hidden unless shown.
    w->show();
    return w;
}

QWidget* ControlSet::Make(const ControlDesign& d, QWidget* content, int textSize)
{
    QWidget* w = MakeControl(d, content, textSize);
    // Only a pointer to the row is kept; Find, Place and SetTabOrder read its name, locks and tab
    // index through it.
    made_.emplace_back(&d, w);
    return w;
}

void ControlSet::MakeAll(std::span<const ControlDesign> designs, QWidget* content, int textSize)
{
    for (const ControlDesign& d : designs)
        Make(d, content, textSize);
}

QWidget* ControlSet::Find(const char* name) const
{
    // The search is linear and the first row of a name wins. A widget deleted elsewhere yields
    // nullptr, as if missing.
    for (const auto& [d, w] : made_)
        if (std::strcmp(d->name, name) == 0)
            return w.data();
    return nullptr;
}

void ControlSet::SetTabOrder() const
{
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& [d, w] : made_)
        if (w)
            order.emplace_back(d->tabIndex, w.data());
    // stable_sort keeps table order among equal tab indexes. Tab indexes 3, 1, 2 give the chain 1
    // to 2 to 3, linked pair by pair below.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

void ControlSet::Place(int dx, int dy) const
{
    for (const auto& [d, w] : made_) {
        if (!w)
            continue;
        // Each call starts from the design values, so calls do not add up: Place(50, 20) and then
        // Place(0, 0) restores the design.
        int left = d->left, top = d->top, width = d->width, height = d->height;
        // Locked to both sides, a control stretches by the difference; locked to the far side
        // only, it moves. Left alone, or no lock, keeps it where it is.
        if (d->locks & Lock::Right) {
            if (d->locks & Lock::Left)
                width += dx;
            else
                left += dx;
        }
        if (d->locks & Lock::Bottom) {
            if (d->locks & Lock::Top)
                height += dy;
            else
                top += dy;
        }
        // Sizes are clamped at 0 when the area is smaller than designed; positions are not.
        w->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    }
}
