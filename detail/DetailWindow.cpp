/*
 * Builds a detail window from its Design and wires its controls to the curve and the end values.
 * The constructor makes the controls, moves each design child under its parent, styles the end
 * fields, and connects the slider, the radio buttons and model changes; the subclass then calls
 * Bind. The radio buttons choose forces or displacements for the fields, and the subclass's
 * CalculCourbe fills curve. Every paint draws curve with the cursor at the slider's current value.
 */
#include "detail/DetailWindow.h"

#include "widgets/MenuItems.h"
#include "widgets/WholeText.h"
#include "widgets/ModelChanges.h"

#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>

namespace {

// Read-only, not disabled: a disabled field would grey its number. The
// background holds in every palette state.
void StyleField(QLineEdit* f, const QColor& back)
{
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFrame(true);
    f->setFocusPolicy(Qt::ClickFocus); // selectable, but no stop of Tab
    QPalette p = f->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Text, Qt::black);
    }
    f->setPalette(p);
}

const QColor kGreen(130, 255, 127); // forces and translations
const QColor kPink(255, 191, 191);  // moments and rotations

} // namespace

// design_ keeps a reference to d, so the design must outlive the window.
DetailWindow::DetailWindow(const Design& d) : design_(d)
{
    // Close and minimise boxes, no maximise box (Qt keeps its default
    // buttons unless told to customise).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sans titre"));
    if (QMenuBar* bar = NewMenuBar(this))
        setMenuBar(bar);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("Content"));
    content->setFixedSize(d.width, d.height);
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize); // not resizable

    controls_.MakeAll(d.controls, content);
    // Qt places a child relative to its parent.
    for (const Child& c : d.children) {
        QWidget* w = controls_.Find(c.name);
        QWidget* p = controls_.Find(c.parent);
        // The offset is taken before reparenting, while both positions are still in window
        // coordinates: a field at (120, 50) on a picture at (100, 40) moves to (20, 10).
        const QPoint at = w->pos() - p->pos();
        w->setParent(p);
        w->move(at);
        // Qt hides a widget whose parent changes, so it is shown again.
        w->show();
    }
    for (const ControlDesign& c : d.controls)
        if (c.make == &MakeLine)
            controls_.Find(c.name)->setGeometry(c.left, c.top - 1, c.width + 1, 3);
    controls_.SetTabOrder();

    CvsEffortDef = controls_.Get<Canvas>("CvsEffortDef");
    CvsEffortDef->EraseBackground = true;
    for (const detail::EndField& f : d.fields) {
        auto* field = controls_.Get<QLineEdit>(f.name);
        StyleField(field, f.rotational ? kPink : kGreen);
        fields.push_back(field);
    }

    CourbeElem = controls_.Get<Courbe>("CourbeElem");
    CourbeElem->Paint = [this](Graphics& g) { CourbeElem_Paint(g); };

    Curseur = controls_.Get<QSlider>("Curseur");
    Curseur->setRange(0, 100);
    Curseur->setValue(0);
    Curseur->setSingleStep(1);
    Curseur->setPageStep(20);
    Curseur->setTracking(false); // a dragged thumb gives its value when released
    // A new slider value only repaints; the cursor point is interpolated from the curve already
    // computed.
    connect(Curseur, &QSlider::valueChanged, this, [this] { Curseur_ValueChanged(); });

    RBeffort = Radio("RBeffort", &DetailWindow::RBeffort_Action);
    RBdef = Radio("RBdef", &DetailWindow::RBdef_Action);
    // setChecked emits no clicked signal, so no action runs here; Bind shows the forces.
    RBeffort->setChecked(true);

    // The model is handed over as a getter, read from pElemFin when asked.
    ModelChanges::Follow(this, [this] { return pElemFin.get(); }, [this] { Recompute(); });
}

QWidget* DetailWindow::MakeCourbe(QWidget* parent) { return new Courbe(parent); }

QWidget* DetailWindow::MakeLine(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Qt::black);
    line->setPalette(p);
    return line;
}

void DetailWindow::Bind(ElemFinRef model, Int32 n)
{
    setWindowTitle(QStringLiteral("Element N° %1").arg(n));
    pElemFin = std::move(model);
    pElem = n;
    // Only the fields are shown here; the curve is left to the subclass's opening.
    ShowChosenEnds();
}

void DetailWindow::ShowChosenEnds()
{
    // Each button is tested on its own, so with neither checked the fields keep their texts.
    if (RBdef->isChecked())
        AffDeplt();
    if (RBeffort->isChecked())
        AffEffort();
}

void DetailWindow::Recompute()
{
    ShowChosenEnds();
    // The curve is computed before the repaint, so the paint reads the new points.
    CalculCourbe();
    RefreshCurve();
}

void DetailWindow::RBeffort_Action() { AffEffort(); }

void DetailWindow::RBdef_Action() { AffDeplt(); }

void DetailWindow::AffEffort() { ShowEnds(detail::EndMode::Forces); }

void DetailWindow::AffDeplt() { ShowEnds(detail::EndMode::Displacements); }

void DetailWindow::ShowEnds(detail::EndMode mode)
{
    // texts follows design_.fields, the same order in which fields was filled, so index i matches.
    const auto texts = detail::EndTexts(*pElemFin, pElem, design_.kind, mode, design_.fields);
    for (std::size_t i = 0; i < fields.size(); ++i)
        SetWholeText(*fields[i], texts[i]);
}

void DetailWindow::CourbeElem_Paint(Graphics& g)
{
    // DessinFond, DessinDef, DessinRepere.
    detail::PaintCurve(g, curve, Curseur->value());
}

void DetailWindow::Curseur_ValueChanged() { RefreshCurve(); }

void DetailWindow::DessinRepere(Graphics& g, Int32 i) { detail::DessinRepere(g, curve, i); }

void DetailWindow::RefreshCurve() { CourbeElem->Refresh(); }
