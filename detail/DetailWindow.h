#pragma once
// What the 2-D and the 3-D element detail windows share: the model and the
// user element they show, the end-value fields laid over the picture of the
// element, the curve with its canvas and slider, and the paint sequence.
// Each window gives its design and binds its own radio buttons.
//
// A detail window is a top-level window, deleted when closed; it holds its
// model by shared ownership and never writes it, so it goes on showing what
// it read after the main window has closed. When its model is announced
// changed (a calculation, an edit) it computes what it shows again; an
// element the model no longer has results for shows empty fields and no
// curve.
#include "detail/Courbe.h"
#include "detail/DetailCurve.h"
#include "detail/EndValues.h"
#include "widgets/ControlDesign.h"

#include <QMainWindow>
#include <QRadioButton>

#include <span>
#include <vector>

class QLineEdit;
class QSlider;

class DetailWindow : public QMainWindow {
    Q_OBJECT
public:
    // A control the design puts on another control (a field on the picture,
    // a radio button on its placard); its design position is in window
    // coordinates like every other one.
    struct Child {
        const char* name;
        const char* parent;
    };
    struct Design {
        int width, height; // of the area below the menu bar
        std::span<const ControlDesign> controls;
        std::span<const Child> children;
        std::span<const detail::EndField> fields;
        detail::WindowKind kind;
    };

    ElemFinRef pElemFin;
    Int32 pElem = 0;
    // CourbeX, CourbeY, lg and the four label texts.
    detail::Curve curve;

    void RBeffort_Action();
    void RBdef_Action();
    void CourbeElem_Paint(Graphics& g);
    void Curseur_ValueChanged();
    void AffEffort();
    void AffDeplt();
    // The cursor at slider value i; Qt draws only in a paint, so it takes
    // the canvas's graphics.
    void DessinRepere(Graphics& g, Int32 i);

    // The controls the windows use, by their design names.
    Canvas* CvsEffortDef = nullptr;
    Courbe* CourbeElem = nullptr;
    QSlider* Curseur = nullptr;
    QRadioButton* RBeffort = nullptr;
    QRadioButton* RBdef = nullptr;
    // The end-value fields in the order of Design::fields.
    std::vector<QLineEdit*> fields;
    // Makers of the design's own kinds: the curve canvas, and a black line
    // 3 pixels thick along the top of its design rectangle.
    static QWidget* MakeCourbe(QWidget* parent);
    static QWidget* MakeLine(QWidget* parent);

    // Every control made from the design.
    const ControlSet& Controls() const { return controls_; }

protected:
    explicit DetailWindow(const Design& d);
    // Title, model and element, then the end values chosen by the radio
    // buttons; the window's opening goes on with its curve.
    void Bind(ElemFinRef model, Int32 n);
    // Repaints the whole curve canvas, erasing first.
    void RefreshCurve();
    // The curve the window's radio buttons choose, computed.
    virtual void CalculCourbe() = 0;

    // The radio button of that name; its Action (a click) runs `action`.
    template <class W>
    QRadioButton* Radio(const char* name, void (W::*action)())
    {
        auto* r = controls_.Get<QRadioButton>(name);
        connect(r, &QRadioButton::clicked, this, [this, action] { (static_cast<W*>(this)->*action)(); });
        return r;
    }

private:
    void ShowEnds(detail::EndMode mode);
    // The end values the radio buttons choose.
    void ShowChosenEnds();
    // The end values and the curve the radio buttons choose, computed again
    // from the model as it is now, and the curve repainted.
    void Recompute();

    const Design& design_;
    ControlSet controls_;
};
