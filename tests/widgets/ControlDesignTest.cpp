// Controls made from a design table: class and values of each kind, typed
// taking back, moves on resizing by the locks, and the tab order.
#include "platform/Canvas.h"
#include "qtsupport/FocusChain.h"
#include "widgets/ControlDesign.h"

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

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using K = ControlKind;

// The Custom row needs a function pointer as its maker, so this is a plain function.
QWidget* MakeFrame(QWidget* parent) { return new QFrame(parent); }

// There is one row for each ControlKind, each with its own place, locks and tab index. Only Button
// starts disabled. Icon and Picture name a picture that is expected to be missing.
constexpr ControlDesign kDesign[] = {
    {"Field", K::Field, 1, 2, 30, 20, Lock::LeftTop, "abc", "help of field", true, 3},
    {"Read", K::ReadOnly, 1, 30, 30, 20, Lock::LeftTop, "", "", true, 1},
    {"Label", K::Label, 1, 60, 30, 16, Lock::LeftTop, "Nodes", "", true, 10},
    {"Button", K::Button, 40, 2, 60, 25, Lock::Right, "OK", "", false, 2},
    {"Check", K::Check, 40, 30, 60, 20, Lock::Bottom, "Box", "", true, 4},
    {"Radio", K::Radio, 40, 60, 60, 20, Lock::LeftTop, "One", "", true, 5},
    {"Slider", K::Slider, 40, 90, 60, 20, Lock::Left | Lock::Right, "", "", true, 6},
    {"Popup", K::Popup, 40, 120, 60, 20, Lock::Top | Lock::Bottom, "", "", true, 7},
    {"Icon", K::IconButton, 110, 2, 30, 30, Lock::Right | Lock::Bottom, "NoSuchPicture", "", true, 8},
    {"Canvas", K::Canvas, 110, 40, 100, 100, Lock::All, "", "", true, 0},
    {"Picture", K::Picture, 110, 150, 20, 20, Lock::LeftTop, "NoSuchPicture", "", true, 9},
    {"Group", K::Group, 0, 200, 100, 50, Lock::LeftTop, "Options", "", true, 11},
    {"Placard", K::Placard, 0, 260, 100, 50, Lock::LeftTop, "", "", true, 12},
    {"VBar", K::VBar, 220, 0, 16, 100, Lock::All & ~Lock::Left, "", "", true, 13},
    {"HBar", K::HBar, 0, 320, 100, 16, Lock::All & ~Lock::Top, "", "", true, 14},
    {"Custom", K::Custom, 0, 340, 10, 10, Lock::LeftTop, "", "", true, 15, MakeFrame},
};

struct ControlDesignTest : ::testing::Test {
    std::unique_ptr<QWidget> content = std::make_unique<QWidget>();
    ControlSet set;
    // Each test gets a fresh content widget with every row already made in it.
    void SetUp() override { set.MakeAll(kDesign, content.get()); }
};

TEST_F(ControlDesignTest, EachKindIsItsClassWithItsDesignValues)
{
    EXPECT_EQ(set.Get<QLineEdit>("Field")->text(), "abc");
    EXPECT_FALSE(set.Get<QLineEdit>("Field")->isReadOnly());
    EXPECT_TRUE(set.Get<QLineEdit>("Read")->isReadOnly());
    EXPECT_EQ(set.Get<QLabel>("Label")->text(), "Nodes");
    EXPECT_EQ(set.Get<QPushButton>("Button")->text(), "OK");
    EXPECT_EQ(set.Get<QCheckBox>("Check")->text(), "Box");
    EXPECT_EQ(set.Get<QRadioButton>("Radio")->text(), "One");
    EXPECT_EQ(set.Get<QSlider>("Slider")->orientation(), Qt::Horizontal);
    // Get throws when the class does not match, so a bare call checks the class.
    set.Get<QComboBox>("Popup");
    EXPECT_TRUE(set.Get<QToolButton>("Icon")->icon().isNull()); // a missing picture leaves it bare
    EXPECT_EQ(set.Get<Canvas>("Picture")->focusPolicy(), Qt::NoFocus);
    set.Get<Canvas>("Canvas");
    EXPECT_EQ(set.Get<QGroupBox>("Group")->title(), "Options");
    EXPECT_EQ(set.Get<QScrollBar>("VBar")->orientation(), Qt::Vertical);
    EXPECT_EQ(set.Get<QScrollBar>("HBar")->orientation(), Qt::Horizontal);
    // The maker received the content area as the parent.
    EXPECT_EQ(set.Get<QFrame>("Custom")->parentWidget(), content.get());

    for (const ControlDesign& d : kDesign) {
        SCOPED_TRACE(d.name);
        QWidget* w = set.Find(d.name);
        // ASSERT ends the test at the first missing control, before it can be dereferenced.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), d.name);
        EXPECT_EQ(w->parentWidget(), content.get());
        EXPECT_EQ(w->geometry(), QRect(d.left, d.top, d.width, d.height));
        EXPECT_EQ(w->toolTip(), d.help);
        // Only Button's row has enabled false.
        EXPECT_EQ(w->isEnabled(), d.enabled);
    }
    // Label is a text-bearing kind made with the default text size.
    EXPECT_EQ(set.Get<QLabel>("Label")->font().pixelSize(), kDesignTextSize);
}

TEST_F(ControlDesignTest, AControlOfAnotherNameOrClassIsAFault)
{
    EXPECT_EQ(set.Find("Nothing"), nullptr);
    EXPECT_THROW(set.Get<QLineEdit>("Nothing"), std::logic_error);
    // A name that exists still throws when asked for as the wrong class.
    EXPECT_THROW(set.Get<QLabel>("Field"), std::logic_error);
    // A Custom row with no maker throws from MakeControl itself, with no set involved.
    EXPECT_THROW(MakeControl({"NoMaker", K::Custom, 0, 0, 1, 1, 0, "", "", true, 0}, content.get()),
                 std::logic_error);
}

TEST_F(ControlDesignTest, LocksMoveOrStretchWithTheContentArea)
{
    // The content area is 50 wider and 20 higher. Button, locked right only, moves from 40 to 90.
    // Slider, locked left and right, widens from 60 to 110. Canvas, locked all round, becomes 150
    // by 120.
    set.Place(50, 20);
    struct Case {
        const char* name;
        QRect want;
    };
    const Case cases[] = {
        {"Field", {1, 2, 30, 20}},          // left and top: stays
        {"Button", {90, 2, 60, 25}},        // right only: moves right
        {"Check", {40, 50, 60, 20}},        // bottom only: moves down
        {"Slider", {40, 90, 110, 20}},      // left and right: widens
        {"Popup", {40, 120, 60, 40}},       // top and bottom: grows
        {"Icon", {160, 22, 30, 30}},        // right and bottom: moves both ways
        {"Canvas", {110, 40, 150, 120}},    // all four: stretches
        {"VBar", {270, 0, 16, 120}},        // right, top, bottom
        {"HBar", {0, 340, 150, 16}},        // left, right, bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.Find(c.name)->geometry(), c.want) << c.name;
    // Canvas would be 100 - 200 wide and 100 - 400 high; both go to 0, while positions are not
    // clamped.
    set.Place(-200, -400); // never below nothing
    EXPECT_EQ(set.Find("Canvas")->size(), QSize(0, 0));
}

TEST_F(ControlDesignTest, TabGoesByTabIndex)
{
    set.SetTabOrder();
    // Only controls whose focus policy includes Tab get an index, so labels, frames and pictures
    // are left out.
    std::map<QWidget*, int> index;
    // Controls that take no focus are passed over.
    for (const ControlDesign& d : kDesign)
        if (set.Find(d.name)->focusPolicy() & Qt::TabFocus)
            index[set.Find(d.name)] = d.tabIndex;
    // Pins how many rows take Tab focus.
    ASSERT_EQ(index.size(), 10u);
    // From the first that takes the focus.
    const std::vector<int> seen = TabIndexesInFocusOrder(set.Find("Read"), index);
    // The walk must reach every indexed control, not just an ascending prefix of them.
    EXPECT_EQ(seen.size(), index.size());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

} // namespace
