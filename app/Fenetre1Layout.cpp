// The thirty-five controls of the main window: what each one is, where it
// stands in the content area, what it says, and which window edges it
// follows when the window is resized.
#include "app/Fenetre1.h"

#include "app/Capp.h"
#include "app/Menu.h"
#include "app/Pictures.h"
#include "app/TextSize.h"

#include "grid/CTableau.h"
#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"
#include "platform/Canvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

enum class Kind { Field, ReadOnly, Label, Button, Check, Grid, ColStrip, RowStrip, VBar, HBar, Picture };

// Window edges a control is tied to.
enum Lock { L = 1, T = 2, R = 4, B = 8 };

struct ControlDesign {
    const char* name;
    Kind kind;
    int left, top, width, height;
    int locks;
    const char* text;
    const char* help;
    bool enabled;
    int tabIndex;
};

constexpr int LT = L | T;

// In building order, which is also the stacking order (later ones on top).
constexpr std::array<ControlDesign, 35> kControls{{
    {"Titre", Kind::ReadOnly, 13, 13, 226, 22, LT, "", "Display the type of problem treated.", true, 0},
    {"StaticNbreNoeuds", Kind::Label, 13, 67, 115, 16, LT, "Nodes number", "", true, 1},
    {"StaticNbreElts", Kind::Label, 13, 96, 115, 16, LT, "Elements number", "", true, 2},
    {"StaticNbreForces", Kind::Label, 14, 127, 115, 16, LT, "Point Load nber", "", true, 3},
    {"StaticNbreFrepart", Kind::Label, 13, 158, 126, 16, LT, "Unif. Load nber", "", true, 4},
    {"NbreNoeuds", Kind::ReadOnly, 140, 63, 80, 22, LT, "", "Display the number of nodes", true, 5},
    {"NbreElts", Kind::ReadOnly, 140, 93, 80, 22, LT, "", "Display the number of elements", true, 6},
    {"NbreFponct", Kind::ReadOnly, 140, 124, 80, 22, LT, "", "Display the number of point loads.", true, 7},
    {"NbreFrepart", Kind::ReadOnly, 140, 154, 80, 22, LT, "", "Display the number of uniform loads on structure",
     true, 8},
    {"ButEditNoeuds", Kind::Button, 235, 61, 71, 25, LT, "Edit",
     "Display the list of the nodes with their co-ordinates in the Table field, and allows their edition. ", true, 9},
    {"ButEditElts", Kind::Button, 235, 91, 71, 25, LT, "Edit",
     "Display the list of the elements with their definition in the Table field, and allows their edition.", true,
     10},
    {"ButEditFponct", Kind::Button, 235, 121, 71, 25, LT, "Edit",
     "Display the list of the point loads with their definition in the Table field, and allows their edition.",
     true, 11},
    {"ButEditFrepart", Kind::Button, 235, 151, 71, 25, LT, "Edit",
     "Display the list of the uniform loads with their definition in the Table field, and allows their edition.",
     true, 12},
    {"ButVerif", Kind::Button, 252, 11, 52, 25, LT, "Verif.", "Launch the checking of the coherence of the data.",
     true, 14},
    {"ButCalcul", Kind::Button, 312, 11, 68, 25, LT, "Comput",
     "Launch the calculation of the deformations and reactions.", true, 15},
    {"ButDeplts", Kind::Button, 312, 61, 102, 25, LT, "Displacement",
     "Display the nodes displacements in the table field.", false, 16},
    {"ButContraintes", Kind::Button, 312, 91, 87, 25, LT, "Stresses",
     "Calculation and Displays the constraints of the elements in the field table.", false, 17},
    {"ButReacts", Kind::Button, 315, 182, 102, 25, LT, "Reactions", "Display the reactions in the field table.", false,
     18},
    {"ButGraphData", Kind::Button, 234, 217, 71, 25, LT, "Datas", "Display the structure in graphic form.", true, 20},
    {"ButGraphResult", Kind::Button, 330, 217, 83, 25, LT, "Result",
     "Display the structure in graphic form in deformed state.", false, 21},
    {"EditCell", Kind::Field, 13, 251, 295, 22, LT, "", "Field for the edition of a cell of the table.", true, 23},
    {"ButEditCell", Kind::Button, 329, 250, 83, 25, LT, "OK",
     "To validate here after data entry or modification of a cell. ", true, 24},
    {"Tableau", Kind::Grid, 73, 298, 437, 114, L | T | R | B, "", "Table field. ", true, 25},
    {"TitreRan", Kind::RowStrip, 14, 299, 60, 114, L | T | B, "", "", true, 26},
    {"TitreCol", Kind::ColStrip, 73, 280, 437, 20, L | T | R, "", "", true, 27},
    {"TitreTab", Kind::Label, 13, 280, 60, 16, LT, "", "", true, 28},
    {"ScrollBarVert", Kind::VBar, 508, 299, 16, 113, T | R | B, "", "", true, 29},
    {"ScrollBarHori", Kind::HBar, 73, 411, 437, 16, L | R | B, "", "", true, 30},
    {"CBpoids", Kind::Check, 29, 39, 223, 20, LT, "Consider the gravity",
     "If checked, the calculation will consider the mass of each element, the vertical direction is indicate by Y "
     "axis.",
     true, 31},
    {"StaticNbreReacts", Kind::Label, 13, 188, 115, 16, LT, "Reactions number", "", true, 32},
    {"NbreReacts", Kind::ReadOnly, 140, 184, 80, 22, LT, "", "Display the number of reactions", true, 33},
    {"ButEditReac", Kind::Button, 234, 182, 71, 25, LT, "Edit",
     "Display the list of the reactions with their definition in the Table field, and allows their edition.", true,
     34},
    {"ButDetails", Kind::Button, 420, 91, 70, 25, LT, "Details",
     "Display a new window with efforts, displacement and stresse of element.", false, 35},
    {"Canvas1", Kind::Picture, 431, 2, 89, 87, LT, "", "", true, 36},
    {"StaticVisuGraph", Kind::Label, 13, 222, 207, 16, LT, "Graphic view :", "", true, 19},
}};

// The first thirty are made by _CreateControls0, the last five by _CreateControls1.
constexpr std::size_t kFirstPart = 30;

constexpr int kTextSize = 12;

QScrollBar* MakeScrollBar(Qt::Orientation o, QWidget* parent)
{
    auto* bar = new QScrollBar(o, parent);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setTracking(false); // a dragged thumb reports its value when released
    bar->setFocusPolicy(Qt::TabFocus);
    return bar;
}

} // namespace

void Fenetre1::Layout()
{
    // The menu bar first (the application's menus; none without the
    // application object), then the design-time properties of the window.
    if (auto* app = qobject_cast<Capp*>(QCoreApplication::instance()))
        setMenuBar(app->MenuBar().NewBar(this));
    setWindowTitle(QStringLiteral("Sans titre"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("Content"));
    content->setMinimumSize(kMinWidth, kMinHeight);
    content->setMaximumSize(kMaxSize, kMaxSize);
    content->resize(kDesignWidth, kDesignHeight);
    setCentralWidget(content);
    SetContentSize(kDesignWidth, kDesignHeight);
    content->installEventFilter(this);
}

void Fenetre1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();

    // Tab order by tab index; controls that take no focus are passed over.
    std::array<const ControlDesign*, kControls.size()> order{};
    std::transform(kControls.begin(), kControls.end(), order.begin(), [](const ControlDesign& s) { return &s; });
    std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(findChild<QWidget*>(QString::fromLatin1(order[i - 1]->name)),
                    findChild<QWidget*>(QString::fromLatin1(order[i]->name)));
}

namespace {

// Makes one control in the content area with its design values; answers it
// so that the window can bind its events.
QWidget* MakeControl(const ControlDesign& s, QWidget* content)
{
    QWidget* w = nullptr;
    switch (s.kind) {
    case Kind::Field:
    case Kind::ReadOnly: {
        auto* f = new QLineEdit(content);
        f->setReadOnly(s.kind == Kind::ReadOnly);
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        f->setText(QString::fromUtf8(s.text));
        w = f;
        break;
    }
    case Kind::Label: {
        auto* l = new QLabel(QString::fromUtf8(s.text), content);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        w = l;
        break;
    }
    case Kind::Button: {
        auto* b = new QPushButton(QString::fromUtf8(s.text), content);
        // Buttons, the check box and the scroll bars take the focus by Tab
        // only: a click on "OK" leaves the typing in the cell editor.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        w = b;
        break;
    }
    case Kind::Check: {
        auto* c = new QCheckBox(QString::fromUtf8(s.text), content);
        c->setChecked(false);
        c->setFocusPolicy(Qt::TabFocus);
        w = c;
        break;
    }
    case Kind::Grid: w = new CTableau(content); break;
    case Kind::ColStrip: w = new CTitreCol(content); break;
    case Kind::RowStrip: w = new CTitreRangees(content); break;
    case Kind::VBar: w = MakeScrollBar(Qt::Vertical, content); break;
    case Kind::HBar: w = MakeScrollBar(Qt::Horizontal, content); break;
    case Kind::Picture: {
        auto* c = new Canvas(content);
        c->AcceptFocus(false);
        c->EraseBackground = false;
        c->Backdrop(Pictures::repere3D()); // may be null: the corner stays blank
        w = c;
        break;
    }
    }
    w->setObjectName(QString::fromLatin1(s.name));
    const bool textBearing = s.kind == Kind::Field || s.kind == Kind::ReadOnly || s.kind == Kind::Label
        || s.kind == Kind::Button || s.kind == Kind::Check;
    if (textBearing)
        SetTextSize(w, kTextSize);
    w->setGeometry(s.left, s.top, s.width, s.height);
    w->setToolTip(QString::fromUtf8(s.help));
    w->setEnabled(s.enabled);
    w->show();
    return w;
}

} // namespace

void Fenetre1::_CreateControls0()
{
    for (std::size_t i = 0; i < kFirstPart; ++i)
        Bind(MakeControl(kControls[i], centralWidget()));
}

void Fenetre1::_CreateControls1()
{
    for (std::size_t i = kFirstPart; i < kControls.size(); ++i)
        Bind(MakeControl(kControls[i], centralWidget()));
}

void Fenetre1::PlaceControls()
{
    const int dx = ContentWidth() - kDesignWidth;
    const int dy = ContentHeight() - kDesignHeight;
    for (const ControlDesign& s : kControls) {
        QWidget* w = Control<QWidget>(s.name);
        if (!w)
            continue;
        int left = s.left, top = s.top, width = s.width, height = s.height;
        if (s.locks & R) {
            if (s.locks & L)
                width += dx;
            else
                left += dx;
        }
        if (s.locks & B) {
            if (s.locks & T)
                height += dy;
            else
                top += dy;
        }
        w->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    }
}
