#pragma once
// The 3-D graph window: the view "Pict" beside a column of fourteen icon
// buttons (zoom, turn, pan, display switches), keys, mouse drag and wheel,
// the File menu's Close, and the geometry it shares with the 2-D graph
// window. All view state lives in the canvas, the switches in the model.
#include "core/ElemFin.h"
#include "widgets/ControlDesign.h"
#include "widgets/MenuHandlers.h"

#include <QMainWindow>

class cGraphique3D;
class QToolButton;

class winGraph3D : public QMainWindow, public MenuHandlers {
    Q_OBJECT
public:
    // Builds the window and its controls and opens it at the remembered
    // graph geometry, titled "Graphic"; the caller then binds, titles and
    // shows it.
    explicit winGraph3D(QWidget* parent = nullptr);
    ~winGraph3D() override;

    static constexpr Int32 kDesignWidth = 636, kDesignHeight = 449;
    static constexpr Int32 kMinWidth = 300, kMinHeight = 250;
    static constexpr Int32 kMaxSize = 32000;
    // Navigation steps.
    static constexpr double kRotationStep = 0.08726646261111111; // 5 degrees
    static constexpr double kDragRate = 3.141592654 / 180;      // a degree a pixel
    static constexpr Int32 kPanStep = 20;
    // Wheel units a notch: a notch pans like a pan button and, with Option,
    // zooms by a fifth.
    static constexpr Int32 kWheelUnits = 20;

    // Binds the canvas to the model and the mode (1 data, 2 results) and
    // fits the view to the canvas as it is now.
    void iwinGraph3D(ElemFinRef model, Int32 mode);

    cGraphique3D& Pict() const { return *pict_; }
    // The control of that name (for tests).
    QWidget* Control(const char* name) const { return controls_.Find(name); }

    // ---- Handlers, as the canvas, buttons, keys and menus call them ----
    bool Pict_MouseWheel(Int32 x, Int32 y, Int32 deltaX, Int32 deltaY);
    void Pict_MouseDrag(Int32 x, Int32 y);
    bool Pict_MouseDown(Int32 x, Int32 y);
    void ButLoupe_Action();
    void ButRotationY1_Action();
    void ButRotationY_Action();
    void ButLoupe1_Action();
    void ButRotationX_Action();
    void ButRotationX1_Action();
    void ButFlecheH_Action();
    void ButFlecheG_Action();
    void ButFlecheD_Action();
    void ButFlecheB_Action();
    void ButNumNoeud_Action();
    void ButNumElt_Action();
    void ButReact_Action();
    void ButForce_Action();
    void AddMenuHandlers(winGraph3D& w);
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Open();
    bool Event_KeyDown(const std::string& key);
    bool _FileClose_Action();

protected:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void PlaceControls();
    void Zoom(double factor);
    void Turn(double& angle, double by);
    void Pan(Int32 dx, Int32 dy);
    void Flip(Int32 ElemFin::*which);
    // The canvas's wheel in notches, as the handler takes it.
    bool WheelNotches(Int32 x, Int32 y, Int32 notchesX, Int32 notchesY);
    void RememberGeometry();

    ControlSet controls_;
    cGraphique3D* pict_ = nullptr;
};
