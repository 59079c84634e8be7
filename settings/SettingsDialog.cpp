/*
 * Implements the shared settings dialog: a fixed-size, application-modal window built from a
 * design table. Helpers find controls by name, read and write their texts, and store checked
 * numbers into model fields. Each store step parses a field through the settings readers and beeps
 * on a refusal, leaving the target as it was.
 */
#include "settings/SettingsDialog.h"

#include "core/UiServices.h"
#include "platform/NumberText.h"
#include "settings/TypedNumbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

SettingsDialog::SettingsDialog(int width, int height, std::span<const ControlDesign> controls)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(width, height);
    setSizeGripEnabled(false);
    controls_.MakeAll(controls, this);
    // The tab order follows the table and needs every control to exist, so it comes after MakeAll.
    controls_.SetTabOrder();
}

QWidget* SettingsDialog::MakeLine(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::HLine | QFrame::Plain);
    f->setLineWidth(1);
    // NoFocus keeps lines and separators out of the tab chain.
    f->setFocusPolicy(Qt::NoFocus);
    return f;
}

QWidget* SettingsDialog::MakeSeparator(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    f->setFocusPolicy(Qt::NoFocus);
    return f;
}

void SettingsDialog::SetDefaultButton(const char* name)
{
    auto* b = controls_.Get<QPushButton>(name);
    b->setDefault(true);
}

int CaptionWidth(const QWidget* w)
{
    if (const auto* c = qobject_cast<const QCheckBox*>(w))
        return c->sizeHint().width();
    // For example, a text advance of 90 with margin 2 and frame 1 gives 90 + 2·(2+1) = 96. A
    // wrapped label falls through to 0, so its designed width is kept.
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap())
        return l->fontMetrics().horizontalAdvance(l->text()) + 2 * (l->margin() + l->frameWidth());
    return 0;
}

void SettingsDialog::FitCaptions()
{
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The width is capped at the room left to the window's right edge and is only ever
        // widened. In a dialog 294 wide, a label at x 202 whose caption needs 110 gets 92.
        const int need = std::min(CaptionWidth(w), width() - w->x());
        if (need > w->width())
            w->resize(need, w->height());
    }
}

QString SettingsDialog::Text(const char* field) const
{
    const auto* f = Control<QLineEdit>(field);
    // A label, another kind of control or an unknown name gives an empty text.
    return f ? f->text() : QString();
}

void SettingsDialog::SetText(const char* name, const QString& text)
{
    // Fields are tried before labels; a name of another kind, or one not found, is ignored.
    if (auto* f = Control<QLineEdit>(name))
        f->setText(text);
    else if (auto* l = Control<QLabel>(name))
        l->setText(text);
}

void SettingsDialog::ShowNumber(const char* field, double v)
{
    SetText(field, QString::fromStdString(FixedNumberText(v)));
}

namespace {

template <class T>
bool Store(const std::optional<T>& v, T& target)
{
    // The target is written only when the reader returned a value, so a refusal leaves the model
    // field unchanged.
    if (!v) {
        Ui().Beep(); // the field keeps what was typed
        return false;
    }
    target = *v;
    return true;
}

} // namespace

bool SettingsDialog::StoreDecimal(const char* field, double& target)
{
    return Store(settings::ReadDecimal(Text(field).toStdString()), target);
}

bool SettingsDialog::StoreWhole(const char* field, double& target)
{
    return Store(settings::ReadWhole(Text(field).toStdString()), target);
}

bool SettingsDialog::StoreCount(const char* field, Int32& target, Int32 lo, Int32 hi)
{
    return Store(settings::ReadCount(Text(field).toStdString(), lo, hi), target);
}

void SettingsDialog::keyPressEvent(QKeyEvent* e)
{
    // The dialogs have no cancel button: Esc neither hides nor closes.
    if (e->key() == Qt::Key_Escape) {
        // Accepting and returning skips QDialog's own Esc handling, which would reject and hide
        // the dialog. Other keys, Return included, still reach QDialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void SettingsDialog::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->update();
}
