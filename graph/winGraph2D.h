#pragma once
// The 2-D graph window: one view (the canvas "Pict", a cGraphique2D) of a
// 2-D model in data or results mode, with a column of icon buttons to zoom,
// pan and toggle the numbers, supports and loads. The arrow keys and keypad
// + and - pan and zoom, the wheel pans, File > Close closes.
//
//   auto* w = new winGraph2D;
//   w->iwinGraph2D(model, 1); // 1 data view, 2 results view
//   w->setWindowTitle("Graphic - Datas");
//   w->show();
//
// A top-level window, deleted when closed. It keeps no state of its own: the
// view state lives in the canvas, the switches in the model, which the
// canvas holds by shared ownership (so the window goes on drawing after its
// main window has closed). It opens at the remembered graph geometry and
// remembers its own when it closes.
#include "graph/cGraphique2D.h"
#include "widgets/ControlDesign.h"
#include "widgets/MenuHandlers.h"

#include <QMainWindow>

class QToolButton;

class winGraph2D : public QMainWindow, public MenuHandlers {
    Q_OBJECT
public:
    winGraph2D();

    void iwinGraph2D(ElemFinRef model, Int32 mode);

    bool Pict_MouseWheel(Int32 x, Int32 y, Int32 deltaX, Int32 deltaY);
    void ButLoupe_Action();
    void ButLoupe1_Action();
    void ButFlecheB_Action();
    void ButFlecheD_Action();
    void ButFlecheG_Action();
    void ButFlecheH_Action();
    void ButNumNoeud_Action();
    void ButNumElt_Action();
    void ButReact_Action();
    void ButForce_Action();
    void Event_EnableMenuItems() override;
    bool Event_KeyDown(const std::string& key);
    bool _FileClose_Action();

    // The canvas "Pict".
    cGraphique2D* Pict() const { return pict_; }
    const ControlSet& Controls() const { return controls_; }
    // Refreshes of the canvas asked for so far (each handler asks once).
    Int32 Refreshes() const { return refreshes_; }

    static constexpr Int32 kDesignWidth = 459, kDesignHeight = 380;
    static constexpr Int32 kMinWidth = 300, kMinHeight = 250;
    static constexpr Int32 kPictLeft = 49;
    static constexpr Int32 kPanStep = 20;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Zoom(double factor);
    void Pan(Int32 dx, Int32 dy);
    void Toggle(Int32 ElemFin::*sw);
    void Refresh();
    // The canvas fills the content area right of the buttons.
    void PlacePict(Int32 contentWidth, Int32 contentHeight);

    ControlSet controls_;
    cGraphique2D* pict_ = nullptr;
    Int32 refreshes_ = 0;
    bool unswapping_ = false;
};
