/*
 * Builds the widgets of a control design table as children of one parent. Each row's kind picks
 * the Qt class, and the row's flag bits, geometry, help tip and a 12-pixel font are then applied
 * to every widget alike.
 */
#include "settings/ProvisionalControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void MakeControls(std::span<const ControlDesign> table, QWidget* parent)
{
    for (const ControlDesign& s : table) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(s.text);
        switch (s.kind) {
        case Kind::Label: {
            auto* l = new QLabel(text, parent);
            // Centre wins over Right when both bits are set, and with neither the text is
            // left-aligned. A wrapped label aligns to the top so its lines start at the upper
            // edge.
            Qt::Alignment a = (s.extra & Centre) ? Qt::AlignHCenter : (s.extra & Right) ? Qt::AlignRight : Qt::AlignLeft;
            l->setAlignment(a | ((s.extra & Wrap) ? Qt::AlignTop : Qt::AlignVCenter));
            l->setWordWrap(s.extra & Wrap);
            w = l;
            break;
        }
        case Kind::Field: w = new QLineEdit(text, parent); break;
        case Kind::Button: {
            auto* b = new QPushButton(text, parent);
            // Auto-default is off so focus does not move the Return button; only a row with the
            // Default bit becomes the default.
            b->setAutoDefault(false);
            b->setDefault(s.extra & Default);
            w = b;
            break;
        }
        case Kind::Check: w = new QCheckBox(text, parent); break;
        case Kind::Popup: {
            auto* p = new QComboBox(parent);
            // The row's text lists the items separated by '|', so "N|Kg" gives two items; the
            // combo box itself gets no caption.
            p->addItems(text.split(QLatin1Char('|')));
            w = p;
            break;
        }
        case Kind::Line: {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::HLine);
            w = f;
            break;
        }
        case Kind::Separator: {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::HLine);
            f->setFrameShadow(QFrame::Sunken);
            w = f;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(s.name));
        // Every widget gets a 12-pixel font, underlined only with the Underline bit, before its
        // geometry is fixed from the row.
        QFont font = w->font();
        font.setPixelSize(12);
        font.setUnderline(s.extra & Underline);
        w->setFont(font);
        w->setGeometry(s.left, s.top, s.width, s.height);
        w->setToolTip(QString::fromUtf8(s.help));
    }
}
