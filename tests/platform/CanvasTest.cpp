/*
 * Tests Canvas, the widget base that turns Qt mouse, wheel, key and paint events into Event_*
 * calls and Paint, and keeps a static keyboard state. LogCanvas logs each call as text and returns
 * answers the test can set. KeyParent records the keys that reach the parent widget. The tests
 * cover key naming, how the mouse-down answer gates drag and up, where Tab and unanswered keys go,
 * wheel notches, key and modifier state, the paint order, and what a paint that runs out of memory
 * leaves and reports.
 */
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "support/RecordingUi.h"

#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <new>

namespace {

class LogCanvas final : public Canvas {
public:
    using Canvas::Canvas;
    std::vector<std::string> log;
    // Returning false from Event_MouseDown means no drag or up follows for that press.
    bool answerMouseDown = true;
    bool answerKeys = true;

    bool Event_MouseDown(Int32 x, Int32 y) override
    {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y) + (Keyboard::ShiftKey() ? " shift" : ""));
        return answerMouseDown;
    }
    void Event_MouseDrag(Int32 x, Int32 y) override { log.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); }
    void Event_MouseUp(Int32 x, Int32 y) override { log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); }
    bool Event_MouseWheel(Int32, Int32, Int32 dx, Int32 dy) override
    {
        log.push_back("wheel " + std::to_string(dx) + "," + std::to_string(dy));
        return true;
    }
    // Control characters are logged as '#' and their code, so Tab shows as "#9" and Down as "#31".
    bool Event_KeyDown(const std::string& key) override
    {
        std::string shown;
        for (char c : key) {
            if (c >= 32) {
                shown += c;
            } else {
                shown += '#';
                shown += std::to_string(static_cast<int>(c));
            }
        }
        log.push_back("key " + shown + (Keyboard::ShiftKey() ? " shift" : ""));
        return answerKeys;
    }
};

class KeyParent final : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

struct CanvasFixture : ::testing::Test {
    KeyParent parent;
    // The canvas is a child of parent, which deletes it.
    LogCanvas* canvas = new LogCanvas(&parent);

    void SetUp() override
    {
        parent.resize(200, 200);
        canvas->setGeometry(10, 10, 100, 80);
        canvas->AcceptFocus(true);
        parent.show();
        // Keyboard's state is static, so it is cleared before each test.
        Keyboard::Clear();
    }

    void Wheel(QPoint angle)
    {
        // The local point (5, 5) and the global point (15, 15) match the canvas placed at (10,
        // 10).
        QWheelEvent e(QPointF(5, 5), QPointF(15, 15), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &e);
    }
};

} // namespace

TEST(KeyText, NamesKeysAsTheProgramDoes)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::string expected;
    };
    // Arrows and keypad Enter become single control codes, Backtab becomes a tab, Ctrl+C, Shift
    // and F5 give empty text, and an accented letter passes through as its UTF-8 text.
    const std::vector<Case> cases = {
        {Qt::Key_Left, {}, {}, "\x1c"},      {Qt::Key_Right, {}, {}, "\x1d"},
        {Qt::Key_Up, {}, {}, "\x1e"},        {Qt::Key_Down, {}, {}, "\x1f"},
        {Qt::Key_Return, {}, "\r", "\r"},    {Qt::Key_Enter, Qt::KeypadModifier, "\r", "\x03"},
        {Qt::Key_Tab, {}, "\t", "\t"},       {Qt::Key_Backtab, Qt::ShiftModifier, {}, "\t"},
        {Qt::Key_A, {}, "a", "a"},           {Qt::Key_C, Qt::ControlModifier, "\x03", ""},
        {Qt::Key_Shift, Qt::ShiftModifier, {}, ""}, {Qt::Key_F5, {}, {}, ""},
        {Qt::Key_Eacute, {}, QString::fromUtf8("é"), "é"},
    };
    for (const auto& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(KeyText(e), c.expected) << c.key;
    }
}

TEST_F(CanvasFixture, MouseDownAnswerDecidesDragAndUp)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(canvas, QPoint(30, 40));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"down 5,6", "drag 30,40", "up 30,40"}));

    canvas->log.clear();
    // With the press unanswered, the later move and release are not passed on.
    canvas->answerMouseDown = false;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(canvas, QPoint(30, 40));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"down 5,6"}));
}

TEST_F(CanvasFixture, ShiftStateIsKnownAtMouseDown)
{
    // ShiftKey, read inside Event_MouseDown, already reflects the click's own modifiers.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(1, 2));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(1, 2));
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"down 1,2 shift", "up 1,2", "down 1,2", "up 1,2"}));
}

TEST_F(CanvasFixture, TabAndShiftTabReachKeyDown)
{
    QTest::keyClick(canvas, Qt::Key_Tab);
    QTest::keyClick(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Enter, Qt::KeypadModifier);
    // Tab and Shift+Tab are not used for focus moves; they reach Event_KeyDown, and Down and
    // keypad Enter arrive as codes 31 and 3.
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"key #9", "key #9 shift", "key #31", "key #3"}));
    for (int k : parent.keys)
        EXPECT_TRUE(k == Qt::Key_Shift) << k; // only the Shift key itself goes on
}

TEST_F(CanvasFixture, UnansweredKeyGoesOnToTheParent)
{
    canvas->answerKeys = false;
    QTest::keyClick(canvas, Qt::Key_X);
    QTest::keyClick(canvas, Qt::Key_Tab);
    // An unanswered key is logged by the canvas and then passed on to the parent.
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"key x", "key #9"}));
    ASSERT_FALSE(parent.keys.empty());
    EXPECT_EQ(parent.keys.front(), Qt::Key_X);
}

TEST_F(CanvasFixture, WheelNotchIsOneUnitPositiveDownwards)
{
    Wheel(QPoint(0, -120)); // turned towards the user: down
    Wheel(QPoint(0, 240));
    Wheel(QPoint(-120, 0));
    Wheel(QPoint(0, -60)); // half a notch: nothing yet
    Wheel(QPoint(0, -60));
    // 120 units of angle make one notch, and the sign is flipped on both axes, so -120 vertical
    // gives +1. Two half notches of -60 add up to one step, logged only once they are complete.
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"wheel 0,1", "wheel 0,-2", "wheel 1,0", "wheel 0,1"}));
}

TEST_F(CanvasFixture, KeyStateFollowsPressesAndReleases)
{
    QTest::keyPress(canvas, Qt::Key_Left);
    QTest::keyPress(canvas, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyPress(canvas, Qt::Key_Minus);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(Key::VkLeft));
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Key::VkRight));
    EXPECT_TRUE(Keyboard::AsyncKeyDown(Key::VkKeypadPlus));
    // Only the keypad's plus sets VkKeypadPlus, because of KeypadModifier; the main keyboard's
    // minus does not set VkKeypadMinus.
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Key::VkKeypadMinus)); // main-keyboard minus

    // An auto-repeated release is not a release.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(canvas, &repeat);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(Key::VkLeft));
    QTest::keyRelease(canvas, Qt::Key_Left);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Key::VkLeft));

    // A modifier's own press may carry the state before it, its release the state after.
    const auto send = [&](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(type, key, mods);
        QApplication::sendEvent(canvas, &e);
    };
    // The Shift press reports no modifier and its release still reports Shift, so the state must
    // come from the key itself.
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier);
    EXPECT_TRUE(Keyboard::ShiftKey());
    EXPECT_TRUE(Keyboard::OptionKey());
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(Keyboard::ShiftKey());
    EXPECT_TRUE(Keyboard::OptionKey());

    // Deactivating the application clears held keys and modifiers, as checked here for keypad plus
    // and Option.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Key::VkKeypadPlus));
    EXPECT_FALSE(Keyboard::OptionKey());
}

TEST_F(CanvasFixture, PaintErasesThenDrawsTheBackdropThenTheContent)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    // The backdrop is a 20 × 20 red picture at the top left.
    canvas->Backdrop(picture);
    canvas->Paint = [](Graphics& g) {
        g.ForeColor(RGB(0, 0, 255));
        g.FillRect(15, 15, 10, 10);
    };
    const QImage img = canvas->grab().toImage();
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(16, 16), qRgb(0, 0, 255)); // content over the picture
    EXPECT_EQ(img.pixel(24, 24), qRgb(0, 0, 255));
    // (5, 5) shows the picture, (16, 16) and (24, 24) show the blue fill over and beyond it, and
    // (50, 50) keeps the erased Base colour.
    EXPECT_EQ(QColor(img.pixel(50, 50)), canvas->palette().color(QPalette::Base));
}

// A paint that runs out of memory (a drawing sized by a large document)
// shows nothing of what it had drawn, and the user is told once, after the
// paint, until a paint succeeds again.
TEST_F(CanvasFixture, APaintShortOfMemoryLeavesTheControlBlank)
{
    RecordingUi ui;
    const std::vector<std::string> told = {
        "beep",
        "message:Memory insufficient. Try to allocate more memory with the application or then to decrease the number "
        "of elements."};
    bool starved = true;
    // The paint fills the whole control before it throws, so a blank result shows that the partial
    // drawing was discarded.
    canvas->Paint = [&starved](Graphics& g) {
        g.ForeColor(RGB(0, 0, 255));
        g.FillRect(0, 0, g.Width(), g.Height());
        if (starved)
            throw std::bad_alloc();
    };
    const QColor base = canvas->palette().color(QPalette::Base);
    for (int paint = 0; paint < 2; ++paint) {
        const std::vector<std::string> before = ui.log;
        EXPECT_EQ(QColor(canvas->grab().toImage().pixel(5, 5)), base);
        // The message is not shown during the paint but only once the event loop runs.
        EXPECT_EQ(ui.log, before); // not inside the paint
        QApplication::processEvents();
        // After the second starved paint, the log still holds a single beep and message.
        EXPECT_EQ(ui.log, told); // once for the two
    }
    starved = false;
    // A successful paint shows the fill and re-arms the report, so the next starved paint below
    // brings a second message.
    EXPECT_EQ(canvas->grab().toImage().pixel(5, 5), qRgb(0, 0, 255));
    starved = true;
    canvas->grab();
    QApplication::processEvents();
    EXPECT_EQ(ui.Messages().size(), 2u);
}
