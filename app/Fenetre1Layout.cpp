// The thirty-five controls of the main window: what each one is, where it
// stands in the content area, what it says, and which window edges it
// follows when the window is resized.
#include "app/Fenetre1.h"

#include "app/Capp.h"
#include "app/Menu.h"

#include "grid/CTableau.h"
#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"
#include "widgets/WindowGeometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <array>

namespace {

using K = ControlKind;
// Lock flags for each control, combined with | in the table below. LT keeps a control at its
// designed place. The grid's L | T | R | B makes it the one control locked to all four edges.
constexpr int L = Lock::Left, T = Lock::Top, R = Lock::Right, B = Lock::Bottom, LT = Lock::LeftTop;

// Makers for the three K::Custom rows, passed as the last field of their design entries; each
// makes its widget as a child of the parent it is given.
QWidget* MakeGrid(QWidget* parent) { return new CTableau(parent); }
QWidget* MakeColStrip(QWidget* parent) { return new CTitreCol(parent); }
QWidget* MakeRowStrip(QWidget* parent) { return new CTitreRangees(parent); }

// In building order, which is also the stacking order (later ones on top).
constexpr std::array<ControlDesign, 35> kControls{{
    {"Titre", K::ReadOnly, 13, 13, 226, 22, LT, "", "Display the type of problem treated.", true, 0},
    {"StaticNbreNoeuds", K::Label, 13, 67, 115, 16, LT, "Nodes number", "", true, 1},
    {"StaticNbreElts", K::Label, 13, 96, 115, 16, LT, "Elements number", "", true, 2},
    {"StaticNbreForces", K::Label, 14, 127, 115, 16, LT, "Point Load nber", "", true, 3},
    {"StaticNbreFrepart", K::Label, 13, 158, 126, 16, LT, "Unif. Load nber", "", true, 4},
    {"NbreNoeuds", K::ReadOnly, 140, 63, 80, 22, LT, "", "Display the number of nodes", true, 5},
    {"NbreElts", K::ReadOnly, 140, 93, 80, 22, LT, "", "Display the number of elements", true, 6},
    {"NbreFponct", K::ReadOnly, 140, 124, 80, 22, LT, "", "Display the number of point loads.", true, 7},
    {"NbreFrepart", K::ReadOnly, 140, 154, 80, 22, LT, "", "Display the number of uniform loads on structure",
     true, 8},
    {"ButEditNoeuds", K::Button, 235, 61, 71, 25, LT, "Edit",
     "Display the list of the nodes with their co-ordinates in the Table field, and allows their edition. ", true, 9},
    {"ButEditElts", K::Button, 235, 91, 71, 25, LT, "Edit",
     "Display the list of the elements with their definition in the Table field, and allows their edition.", true,
     10},
    {"ButEditFponct", K::Button, 235, 121, 71, 25, LT, "Edit",
     "Display the list of the point loads with their definition in the Table field, and allows their edition.",
     true, 11},
    {"ButEditFrepart", K::Button, 235, 151, 71, 25, LT, "Edit",
     "Display the list of the uniform loads with their definition in the Table field, and allows their edition.",
     true, 12},
    {"ButVerif", K::Button, 252, 11, 52, 25, LT, "Verif.", "Launch the checking of the coherence of the data.",
     true, 14},
    {"ButCalcul", K::Button, 312, 11, 68, 25, LT, "Comput",
     "Launch the calculation of the deformations and reactions.", true, 15},
    {"ButDeplts", K::Button, 312, 61, 102, 25, LT, "Displacement",
     "Display the nodes displacements in the table field.", false, 16},
    {"ButContraintes", K::Button, 312, 91, 87, 25, LT, "Stresses",
     "Calculation and Displays the constraints of the elements in the field table.", false, 17},
    {"ButReacts", K::Button, 315, 182, 102, 25, LT, "Reactions", "Display the reactions in the field table.", false,
     18},
    {"ButGraphData", K::Button, 234, 217, 71, 25, LT, "Datas", "Display the structure in graphic form.", true, 20},
    {"ButGraphResult", K::Button, 330, 217, 83, 25, LT, "Result",
     "Display the structure in graphic form in deformed state.", false, 21},
    {"EditCell", K::Field, 13, 251, 295, 22, LT, "", "Field for the edition of a cell of the table.", true, 23},
    {"ButEditCell", K::Button, 329, 250, 83, 25, LT, "OK",
     "To validate here after data entry or modification of a cell. ", true, 24},
    {"Tableau", K::Custom, 73, 298, 437, 114, L | T | R | B, "", "Table field. ", true, 25, MakeGrid},
    {"TitreRan", K::Custom, 14, 299, 60, 114, L | T | B, "", "", true, 26, MakeRowStrip},
    {"TitreCol", K::Custom, 73, 280, 437, 20, L | T | R, "", "", true, 27, MakeColStrip},
    {"TitreTab", K::Label, 13, 280, 60, 16, LT, "", "", true, 28},
    {"ScrollBarVert", K::VBar, 508, 299, 16, 113, T | R | B, "", "", true, 29},
    {"ScrollBarHori", K::HBar, 73, 411, 437, 16, L | R | B, "", "", true, 30},
    {"CBpoids", K::Check, 29, 39, 223, 20, LT, "Consider the gravity",
     "If checked, the calculation will consider the mass of each element, the vertical direction is indicate by Y "
     "axis.",
     true, 31},
    {"StaticNbreReacts", K::Label, 13, 188, 115, 16, LT, "Reactions number", "", true, 32},
    {"NbreReacts", K::ReadOnly, 140, 184, 80, 22, LT, "", "Display the number of reactions", true, 33},
    {"ButEditReac", K::Button, 234, 182, 71, 25, LT, "Edit",
     "Display the list of the reactions with their definition in the Table field, and allows their edition.", true,
     34},
    {"ButDetails", K::Button, 420, 91, 70, 25, LT, "Details",
     "Display a new window with efforts, displacement and stresse of element.", false, 35},
    {"Canvas1", K::Picture, 431, 2, 89, 87, LT, "repere3D", "", true, 36},
    {"StaticVisuGraph", K::Label, 13, 222, 207, 16, LT, "Graphic view :", "", true, 19},
}};

// The first thirty are made by _CreateControls0, the last five by _CreateControls1.
constexpr std::size_t kFirstPart = 30;

} // namespace

// Must run before CreateControls: every control is made as a child of centralWidget(), which only
// exists once NewContentArea below has set it up.
void Fenetre1::Layout()
{
    // The menu bar first (the application's menus; none without the
    // application object), then the design-time properties of the window.
    if (auto* app = qobject_cast<Capp*>(QCoreApplication::instance()))
        setMenuBar(app->MenuBar().NewBar(this));
    // The title a new document shows until it has a file.
    setWindowTitle(QStringLiteral("Sans titre"));
    // Qt deletes the window once a close is accepted, so no pointer to it may be kept past
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    // The content area's limits: it may shrink below the design size by 9 by 8 pixels (523x426
    // down to 514x418) and grow to 32000 each way.
    QWidget* content = NewContentArea(*this, kMinWidth, kMinHeight, kMaxSize);
    // The content area takes the design size first, so the design offsets in kControls hold as
    // they stand. At this size PlaceControls works from a difference of 0, 0.
    content->resize(kDesignWidth, kDesignHeight);
    // Sizes the window around the content area, menu bar included.
    SetContentSize(kDesignWidth, kDesignHeight);
    // eventFilter then sees the content area's own events as well as the window's.
    content->installEventFilter(this);
}

// The order is fixed. TakeControls looks controls up by name among the made ones, so run any
// earlier it would leave the fields nullptr.
void Fenetre1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    // Set only once all thirty-five controls exist, so both parts take part in the tab order.
    made_.SetTabOrder();
    TakeControls();
}

// Entries 0 to 29, from "Titre" to "StaticNbreReacts".
void Fenetre1::_CreateControls0()
{
    // Bind follows each Make at once, so a control's handlers are connected before the next
    // control is made.
    for (std::size_t i = 0; i < kFirstPart; ++i)
        Bind(made_.Make(kControls[i], centralWidget()));
}

// Entries 30 to 34, from "NbreReacts" to "StaticVisuGraph". The bound is the table's size, so a
// row added at its end is made here.
void Fenetre1::_CreateControls1()
{
    for (std::size_t i = kFirstPart; i < kControls.size(); ++i)
        Bind(made_.Make(kControls[i], centralWidget()));
}

// Only controls the window reads or changes get a field. ButEditNoeuds, ButEditElts, ButEditReac,
// ButVerif, ButCalcul, ButGraphData, Canvas1 and StaticVisuGraph have none. Each name and class
// must match its kControls row, or the field stays nullptr.
void Fenetre1::TakeControls()
{
    Titre = made_.Get<QLineEdit>("Titre");
    StaticNbreNoeuds = made_.Get<QLabel>("StaticNbreNoeuds");
    StaticNbreElts = made_.Get<QLabel>("StaticNbreElts");
    StaticNbreForces = made_.Get<QLabel>("StaticNbreForces");
    StaticNbreFrepart = made_.Get<QLabel>("StaticNbreFrepart");
    StaticNbreReacts = made_.Get<QLabel>("StaticNbreReacts");
    NbreNoeuds = made_.Get<QLineEdit>("NbreNoeuds");
    NbreElts = made_.Get<QLineEdit>("NbreElts");
    NbreFponct = made_.Get<QLineEdit>("NbreFponct");
    NbreFrepart = made_.Get<QLineEdit>("NbreFrepart");
    NbreReacts = made_.Get<QLineEdit>("NbreReacts");
    ButEditFrepart = made_.Get<QPushButton>("ButEditFrepart");
    ButDeplts = made_.Get<QPushButton>("ButDeplts");
    ButContraintes = made_.Get<QPushButton>("ButContraintes");
    ButReacts = made_.Get<QPushButton>("ButReacts");
    ButGraphResult = made_.Get<QPushButton>("ButGraphResult");
    ButDetails = made_.Get<QPushButton>("ButDetails");
    EditCell = made_.Get<QLineEdit>("EditCell");
    ButEditCell = made_.Get<QPushButton>("ButEditCell");
    // The three custom widgets come from MakeGrid, MakeRowStrip and MakeColStrip, so these casts
    // match their classes.
    Tableau = made_.Get<CTableau>("Tableau");
    TitreRan = made_.Get<CTitreRangees>("TitreRan");
    TitreCol = made_.Get<CTitreCol>("TitreCol");
    TitreTab = made_.Get<QLabel>("TitreTab");
    ScrollBarVert = made_.Get<QScrollBar>("ScrollBarVert");
    ScrollBarHori = made_.Get<QScrollBar>("ScrollBarHori");
    CBpoids = made_.Get<QCheckBox>("CBpoids");
}

// Passes how far the content area is from its design size. For example, content of 600x500 gives
// 77, 74, and the design size gives 0, 0.
void Fenetre1::PlaceControls() { made_.Place(ContentWidth() - kDesignWidth, ContentHeight() - kDesignHeight); }
