// The fifteen controls of the 3-D graph window: the canvas and a column of
// icon buttons, each named after its picture's accessor.
#include "graph3d/winGraph3D.h"

#include "graph3d/cGraphique3D.h"
#include "widgets/MenuItems.h"
#include "widgets/WindowGeometry.h"

#include <QMenuBar>
#include <QToolButton>

#include <array>

namespace {

using K = ControlKind;
// Lock flags for the icon buttons, which keep their place from the window's left and top edges
// when the content area is resized.
constexpr int LT = Lock::LeftTop;

// Builds the canvas for the "Pict" entry. It takes no keyboard focus, so key presses are handled
// by the window's keyPressEvent.
QWidget* MakePict(QWidget* parent)
{
    auto* c = new cGraphique3D(parent);
    c->AcceptFocus(false);
    c->EraseBackground = true;
    return c;
}

// Tooltip texts that several buttons share: both turn buttons of an axis use one, and all four pan
// buttons use kMove.
const char* const kTurnY =
    "Turn the graph around Y axis (vertical). The movement left/right of mouse and click has the same effect.";
const char* const kTurnX =
    "Turn the graph around X axis (horizontal). The movement up/down of mouse, and click has the same effect.";
const char* const kMove = "Move the graph inside the window. The mouse roller has the same effect.";

// In creation order, which is also the tab order.
const std::array<ControlDesign, 15> kControls{{
    {"Pict", K::Custom, 48, 0, 588, 449, Lock::All, "", "", true, 0, &MakePict},
    {"ButLoupe", K::IconButton, 24, 5, 24, 24, LT, "Loupe",
     "Zoom the graph. The key \"+\" of KeyBoard, and , alt-scroll has the same effcet.", true, 1},
    {"ButRotationY1", K::IconButton, 1, 5, 24, 24, LT, "RotationY1", kTurnY, true, 2},
    {"ButRotationY", K::IconButton, 1, 28, 24, 24, LT, "RotationY", kTurnY, true, 3},
    {"ButLoupe1", K::IconButton, 24, 28, 24, 24, LT, "Loupe1",
     "diZoom the graph. The Key \"-\" of KeyBoard, and alt-scroll has the same effect.", true, 4},
    {"ButRotationX", K::IconButton, 1, 52, 24, 24, LT, "RotationX", kTurnX, true, 5},
    {"ButRotationX1", K::IconButton, 24, 52, 24, 24, LT, "RotationX1", kTurnX, true, 6},
    {"ButFlecheH", K::IconButton, 14, 76, 24, 24, LT, "FlecheH", kMove, true, 7},
    {"ButFlecheG", K::IconButton, 1, 98, 24, 24, LT, "FlecheG", kMove, true, 8},
    {"ButFlecheD", K::IconButton, 24, 98, 24, 24, LT, "FlecheD", kMove, true, 9},
    {"ButFlecheB", K::IconButton, 14, 121, 24, 24, LT, "FlecheB", kMove, true, 10},
    {"ButNumNoeud", K::IconButton, 13, 165, 24, 24, LT, "NumNoeud", "Show or not the number of the nodes", true, 11},
    {"ButNumElt", K::IconButton, 13, 192, 24, 24, LT, "NumElt", "Show or not the numbers of the elements", true, 12},
    {"ButReact", K::IconButton, 13, 220, 24, 24, LT, "React", "Show or not the reactions", true, 13},
    {"ButForce", K::IconButton, 13, 248, 24, 24, LT, "Force", "Show or not the loads.", true, 14},
}};

} // namespace

// Runs first in the constructor, before the controls exist. The content area must already have its
// design size, since the canvas and buttons are laid out in design coordinates.
void winGraph3D::Layout()
{
    // The application's menus when there is an application to give them.
    if (QMenuBar* bar = NewMenuBar(this))
        setMenuBar(bar);
    // Event_Open runs later in the constructor and replaces this title with "Graphic". The caller
    // then sets the final title.
    setWindowTitle(QStringLiteral("Graphique"));
    // Qt deletes the window when it is closed. Its geometry is saved in closeEvent first.
    setAttribute(Qt::WA_DeleteOnClose);
    // The content area can shrink to kMinWidth by kMinHeight and grow to kMaxSize. It starts at
    // the 636 by 449 design size that the positions in kControls assume.
    QWidget* content = NewContentArea(*this, kMinWidth, kMinHeight, kMaxSize);
    content->resize(kDesignWidth, kDesignHeight);
    SetContentSize(*this, kDesignWidth, kDesignHeight);
    content->installEventFilter(this);
}

void winGraph3D::CreateControls() { _CreateControls0(); }

void winGraph3D::_CreateControls0()
{
    // Creates all fifteen controls in kControls order, so "Pict" exists before the buttons are
    // looked up by name below.
    controls_.MakeAll(kControls, centralWidget());
    pict_ = controls_.Get<cGraphique3D>("Pict");
    // The canvas reports the wheel in notches. WheelNotches multiplies them by kWheelUnits (20)
    // before Pict_MouseWheel handles them.
    pict_->MouseWheel = [this](Int32 x, Int32 y, Int32 dx, Int32 dy) { return WheelNotches(x, y, dx, dy); };
    pict_->MouseDrag = [this](Int32 x, Int32 y) { Pict_MouseDrag(x, y); };
    pict_->MouseDown = [this](Int32 x, Int32 y) { return Pict_MouseDown(x, y); };
    // Pairs each button name with its handler. A name missing from kControls would make the Get
    // below fail for that entry.
    const std::pair<const char*, void (winGraph3D::*)()> actions[] = {
        {"ButLoupe", &winGraph3D::ButLoupe_Action},           {"ButRotationY1", &winGraph3D::ButRotationY1_Action},
        {"ButRotationY", &winGraph3D::ButRotationY_Action},   {"ButLoupe1", &winGraph3D::ButLoupe1_Action},
        {"ButRotationX", &winGraph3D::ButRotationX_Action},   {"ButRotationX1", &winGraph3D::ButRotationX1_Action},
        {"ButFlecheH", &winGraph3D::ButFlecheH_Action},       {"ButFlecheG", &winGraph3D::ButFlecheG_Action},
        {"ButFlecheD", &winGraph3D::ButFlecheD_Action},       {"ButFlecheB", &winGraph3D::ButFlecheB_Action},
        {"ButNumNoeud", &winGraph3D::ButNumNoeud_Action},     {"ButNumElt", &winGraph3D::ButNumElt_Action},
        {"ButReact", &winGraph3D::ButReact_Action},           {"ButForce", &winGraph3D::ButForce_Action},
    };
    for (const auto& [name, action] : actions) {
        auto* b = controls_.Get<QToolButton>(name);
        b->setFocusPolicy(Qt::NoFocus);
        // The init-capture copies the member pointer, because a C++17 lambda cannot capture a
        // structured binding by name.
        connect(b, &QToolButton::clicked, this, [this, action = action] { (this->*action)(); });
    }
    // Tab order follows creation order, which is the order of kControls.
    controls_.SetTabOrder();
}

void winGraph3D::PlaceControls()
{
    // The offsets are how far the content has grown past the design size. For example, a content
    // area 736 pixels wide gives an x offset of 100. Each control's lock in kControls decides
    // whether it moves, stretches or stays put.
    controls_.Place(ContentWidth(*this) - kDesignWidth, ContentHeight(*this) - kDesignHeight);
}
