// Keyboard play and pause on the real window, through key events on the offscreen platform.
#include "window/board.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "panels/panel.h"
#include "testing/recording_view.h"
#include "testing/window_driver.h"
#include "window/form1.h"

namespace irodorin {
namespace {

QColor rgb(int value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

std::string name(const QWidget* widget) {
    return widget == nullptr ? "(none)" : widget->objectName().toStdString();
}

// Problem 1, row by row: the digit d of a cell is palette colour d, chosen by key d.
constexpr std::string_view SOLUTION =
    "692438157"
    "174596382"
    "385172964"
    "519284736"
    "468357291"
    "237961548"
    "823615479"
    "751849623"
    "946723815";
constexpr std::array<int, 9> PALETTE_RGB{0xFF0000, 0x0000FF, 0xFFFF00, 0x008000, 0x00FFFF,
                                         0x800000, 0x00FF00, 0xFF80FF, 0xFF8000};
constexpr int GREY = 0xC0C0C0;

// The board's area in the window, and the window's pixels of cell 0 (its border included).
const QRect BOARD_AREA{16, 16, 393, 393};
const QRect CELL_0{24, 24, 41, 41};

// Logs every call the game makes on the window, in the game core's own words, then lets the
// window carry it out. Calls made while Form1 itself is being built are not logged.
class RecordingForm : public Form1 {
public:
    RecordingView record;

    void setCellColor(CellIndex cell, ColorValue color) override {
        record.setCellColor(cell, color);
        Form1::setCellColor(cell, color);
    }
    void setAnswerColor(CellIndex cell, ColorValue color) override {
        record.setAnswerColor(cell, color);
        Form1::setAnswerColor(cell, color);
    }
    void setAnswersShown(bool shown) override {
        record.setAnswersShown(shown);
        Form1::setAnswersShown(shown);
    }
    void setLineColor(ColorValue color) override {
        record.setLineColor(color);
        Form1::setLineColor(color);
    }
    void setSelectedColor(ColorValue color) override {
        record.setSelectedColor(color);
        Form1::setSelectedColor(color);
    }
    void setMistakesText(std::string_view text) override {
        record.setMistakesText(text);
        Form1::setMistakesText(text);
    }
    void setTimeText(std::string_view text) override {
        record.setTimeText(text);
        Form1::setTimeText(text);
    }
    void setMessage(std::string_view text) override {
        record.setMessage(text);
        Form1::setMessage(text);
    }
    void setProblemNumberText(std::string_view text) override {
        record.setProblemNumberText(text);
        Form1::setProblemNumberText(text);
    }
    void startTimer() override {
        record.startTimer();
        Form1::startTimer();
    }
    void stopTimer() override {
        record.stopTimer();
        Form1::stopTimer();
    }
    void beep() override {
        record.beep();
        Form1::beep();
    }
    void setPaused(bool paused) override {
        record.setPaused(paused);
        Form1::setPaused(paused);
    }
};

// A key, pressed and released `times` times.
struct Key {
    int key;
    int times = 1;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
constexpr Key keypad(int key, int times = 1) { return {key, times, Qt::KeypadModifier}; }

// Drives a freshly made window the way a player does: keys go to the window, so Qt finds the
// focus widget and the window's shortcuts itself, and clicks land where the pointer is. The
// clock ticks only when a test says so, so that no real second can slip in between two windows
// that play the same game.
class Player : public WindowDriver {
public:
    Player() : WindowDriver(m_form) {
        EXPECT_TRUE(shown(m_form));
        timer()->blockSignals(true);
    }

    RecordingForm& form() { return m_form; }
    const std::vector<std::string>& log() const { return m_form.record.log(); }

    Board* board() { return find<Board>(QStringLiteral("Board")); }
    static std::string focus() { return name(QApplication::focusWidget()); }

    // Key events reach only the active window's focus widget.
    void activate() { EXPECT_TRUE(activated(m_form)); }
    void press(const Key& key) {
        for (int i = 0; i < key.times; ++i) {
            QTest::keyClick(m_form.windowHandle(), static_cast<Qt::Key>(key.key), key.modifiers);
        }
    }
    void press(const std::vector<Key>& keys) {
        for (const Key& key : keys) press(key);
    }
    // Tab from wherever the focus is until it reaches the control.
    void tabTo(const char* objectName) {
        for (int i = 0; i < 8 && focus() != objectName; ++i) press(Key{Qt::Key_Tab});
        ASSERT_EQ(focus(), objectName);
    }

    void clickWindowAt(QPoint at) {
        QTest::mouseClick(m_form.windowHandle(), Qt::LeftButton, {}, at);
    }

    void tick() {
        timer()->blockSignals(false);
        QMetaObject::invokeMethod(timer(), "timeout");
        timer()->blockSignals(true);
    }
    QImage grab(const QRect& area) { return m_form.grab(area).toImage(); }

private:
    RecordingForm m_form;
};

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override { m_player.activate(); }

    Player m_player;
};

// --- Focus --------------------------------------------------------------------------------

TEST_F(KeyboardTest, TabGoesRoundTheControlsInTheOrderOfPlay) {
    // As before the board took keys: the number box has the focus when the window appears.
    EXPECT_EQ(Player::focus(), "Text1");
    const struct {
        int key;
        const char* focus;
    } steps[] = {
        {Qt::Key_Tab, "Command3"},  {Qt::Key_Tab, "Command4"},     {Qt::Key_Tab, "Command1"},
        {Qt::Key_Tab, "Command2"},  {Qt::Key_Tab, "Board"},        {Qt::Key_Tab, "Text1"},
        {Qt::Key_Backtab, "Board"}, {Qt::Key_Backtab, "Command2"},
    };
    for (const auto& step : steps) {
        m_player.press(Key{step.key});
        EXPECT_EQ(Player::focus(), step.focus);
    }

    // The boxes the program writes are left out of the round, but a click still reaches them.
    m_player.click(QStringLiteral("Text2"));
    EXPECT_EQ(Player::focus(), "Text2");
    m_player.click(QStringLiteral("Text3"));
    EXPECT_EQ(Player::focus(), "Text3");
    // A click on the board never takes the focus from where it is.
    m_player.click(m_player.cell(40));
    EXPECT_EQ(Player::focus(), "Text3");
}

// --- Keys stand for clicks ----------------------------------------------------------------

// Each row plays the same moves twice, on two fresh windows: with the mouse on one and with
// keys alone on the other. The game must make exactly the same calls on both, in the same order
// (beeps included), so each key runs the operations of the click it stands for.
TEST(KeysAndClicks, MakeTheSameGameCalls) {
    constexpr Key TAB_TO_BOARD{Qt::Key_Tab, 5};
    const auto down = [](int n) { return Key{Qt::Key_Down, n}; };
    const auto right = [](int n) { return Key{Qt::Key_Right, n}; };
    const struct {
        const char* name;
        std::vector<const char*> clicks;
        std::vector<Key> keys;
    } rows[] = {
        {"Enter in the number box sets the problem", {"Command1"}, {{Qt::Key_Return}}},
        {"keypad Enter in the number box", {"Command1"}, {keypad(Qt::Key_Enter)}},
        {"Space on the focused 問題セット", {"Command1"}, {{Qt::Key_Tab, 3}, {Qt::Key_Space}}},
        {"Up and Down in the number box step it",
         {"Command3", "Command3", "Command4", "Command3"},
         {{Qt::Key_Up, 2}, {Qt::Key_Down}, keypad(Qt::Key_Up)}},
        {"a colour, then the right cell",
         {"Command1", "Picture2(4)", "Picture1(40)"},
         {{Qt::Key_Return}, TAB_TO_BOARD, {Qt::Key_5}, down(4), right(4), {Qt::Key_Space}}},
        {"a wrong cell beeps and counts",
         {"Command1", "Picture2(4)", "Picture1(41)"},
         {{Qt::Key_Return}, TAB_TO_BOARD, {Qt::Key_5}, down(4), right(5), {Qt::Key_Return}}},
        {"keypad digit and keypad Enter",
         {"Command1", "Picture2(4)", "Picture1(40)"},
         {{Qt::Key_Return},
          TAB_TO_BOARD,
          keypad(Qt::Key_5),
          down(4),
          right(4),
          keypad(Qt::Key_Enter)}},
        {"a given cell takes no colour",
         {"Command1", "Picture2(1)", "Picture1(2)"},
         {{Qt::Key_Return}, TAB_TO_BOARD, {Qt::Key_2}, right(2), {Qt::Key_Space}}},
        {"a filled cell judged again",
         {"Command1", "Picture2(4)", "Picture1(40)", "Picture1(40)"},
         {{Qt::Key_Return}, TAB_TO_BOARD, {Qt::Key_5}, down(4), right(4), {Qt::Key_Space, 2}}},
        {"ten mistakes end the game",
         {"Command1", "Picture2(0)", "Picture1(0)", "Picture1(0)", "Picture1(0)", "Picture1(0)",
          "Picture1(0)", "Picture1(0)", "Picture1(0)", "Picture1(0)", "Picture1(0)", "Picture1(0)",
          "Picture1(0)"},
         {{Qt::Key_Return}, TAB_TO_BOARD, {Qt::Key_1}, {Qt::Key_Space, 11}}},
        {"every digit chooses its swatch",
         {"Picture2(0)", "Picture2(1)", "Picture2(2)", "Picture2(3)", "Picture2(4)", "Picture2(5)",
          "Picture2(6)", "Picture2(7)", "Picture2(8)"},
         {TAB_TO_BOARD,
          {Qt::Key_1},
          {Qt::Key_2},
          {Qt::Key_3},
          {Qt::Key_4},
          {Qt::Key_5},
          {Qt::Key_6},
          {Qt::Key_7},
          {Qt::Key_8},
          {Qt::Key_9}}},
        {"before any problem",
         {"Picture2(2)", "Picture1(0)"},
         {TAB_TO_BOARD, {Qt::Key_3}, {Qt::Key_Space}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Player mouse;
        for (const char* target : row.clicks) mouse.click(QString::fromUtf8(target));
        Player keys;
        keys.activate();
        keys.press(row.keys);
        EXPECT_FALSE(mouse.log().empty());
        EXPECT_EQ(keys.log(), mouse.log());
    }
}

// Keys that mean nothing on the board leave the game alone, and so do keys held with Ctrl or
// Alt, which belong to the window's shortcuts; a held key judges only once.
TEST_F(KeyboardTest, OtherKeysAndHeldKeysMakeNoExtraMove) {
    m_player.press(Key{Qt::Key_Return});  // problem 1
    m_player.tabTo("Board");
    m_player.press(Key{Qt::Key_1});  // red: wrong for cell 0
    const std::size_t before = m_player.log().size();
    for (const Key& key :
         {Key{Qt::Key_A}, Key{Qt::Key_0}, Key{Qt::Key_Escape},
          Key{Qt::Key_Space, 1, Qt::ControlModifier}, Key{Qt::Key_2, 1, Qt::AltModifier}}) {
        m_player.press(key);
    }
    EXPECT_EQ(m_player.log().size(), before);
    EXPECT_EQ(m_player.board()->cursor(), CellIndex{0});

    // A held Space repeats its press; only the first is a move.
    QTest::keyPress(m_player.form().windowHandle(), Qt::Key_Space);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        QApplication::sendEvent(m_player.board(), &repeat);
    }
    QTest::keyRelease(m_player.form().windowHandle(), Qt::Key_Space);
    EXPECT_EQ(m_player.text(QStringLiteral("Text2")), "1");
    EXPECT_EQ(m_player.form().record.picture().beeps, 1);
}

TEST_F(KeyboardTest, KeysAloneSolveProblemOne) {
    m_player.press(Key{Qt::Key_Return});
    m_player.tabTo("Board");
    for (int i = 0; i < CELL_COUNT; ++i) {
        ASSERT_EQ(m_player.board()->cursor(), CellIndex{i});
        if (Player::colorOf(m_player.cell(i)) == rgb(GREY)) {
            m_player.press({Key{Qt::Key_0 + (SOLUTION[i] - '0')}, Key{Qt::Key_Space}});
        }
        if (i % 9 < 8) {
            m_player.press(Key{Qt::Key_Right});
        } else {
            m_player.press({Key{Qt::Key_Down}, Key{Qt::Key_Home}});
        }
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        EXPECT_EQ(Player::colorOf(m_player.cell(i)), rgb(PALETTE_RGB[SOLUTION[i] - '1'])) << i;
    }
    EXPECT_EQ(m_player.text(QStringLiteral("Label3")), "正解です。時間は 0: 0: 0でした。");
    EXPECT_EQ(m_player.text(QStringLiteral("Text2")), "0");
    EXPECT_EQ(m_player.form().record.picture().beeps, 1) << "the completion beep alone";
    EXPECT_FALSE(m_player.timer()->isActive());
}

// --- The cursor ---------------------------------------------------------------------------

TEST_F(KeyboardTest, ArrowsHomeAndEndMoveTheCursorAndStopAtTheEdges) {
    m_player.tabTo("Board");
    Board* board = m_player.board();
    std::vector<int> moves;
    QObject::connect(board, &Board::cursorMoved,
                     [&](CellIndex cell) { moves.push_back(cell.value); });
    ASSERT_EQ(board->cursor(), CellIndex{0}) << "row 1, column 1";

    const struct {
        const char* name;
        Key key;
        int cursor;
    } steps[] = {
        {"left at the left edge", {Qt::Key_Left}, 0},
        {"up at the top edge", {Qt::Key_Up}, 0},
        {"right", {Qt::Key_Right}, 1},
        {"end", {Qt::Key_End}, 8},
        {"right at the right edge", {Qt::Key_Right}, 8},
        {"down", {Qt::Key_Down}, 17},
        {"home", {Qt::Key_Home}, 9},
        {"home at the row's start", {Qt::Key_Home}, 9},
        {"keypad right", keypad(Qt::Key_Right), 10},
        {"keypad down", keypad(Qt::Key_Down), 19},
        {"up", {Qt::Key_Up}, 10},
        {"left", {Qt::Key_Left}, 9},
        {"down to the bottom", {Qt::Key_Down, 7}, 72},
        {"down at the bottom edge", {Qt::Key_Down}, 72},
        {"end of the last row", {Qt::Key_End}, 80},
        {"end at the row's end", {Qt::Key_End}, 80},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        m_player.press(step.key);
        EXPECT_EQ(board->cursor().value, step.cursor);
    }
    // Once for every change of cell, with the cell it moved to; never for a stop at an edge.
    EXPECT_EQ(moves,
              (std::vector<int>{1, 8, 17, 9, 10, 19, 10, 9, 18, 27, 36, 45, 54, 63, 72, 80}));
}

// Ring pixels of a cell, across its middle row: two black inside the border, then two white,
// then the cell's own colour.
void expectRing(const QImage& form, const QRect& cell, const QColor& inside) {
    const int y = cell.center().y();
    const int left = cell.left();
    const int right = cell.right();
    for (int x : {left + 1, left + 2, right - 1, right - 2}) {
        EXPECT_EQ(form.pixelColor(x, y), QColor(Qt::black)) << x;
    }
    for (int x : {left + 3, left + 4, right - 3, right - 4}) {
        EXPECT_EQ(form.pixelColor(x, y), QColor(Qt::white)) << x;
    }
    EXPECT_EQ(form.pixelColor(left + 5, y), inside);
    EXPECT_EQ(form.pixelColor(right - 5, y), inside);
    // And across its middle column.
    const int x = cell.center().x();
    EXPECT_EQ(form.pixelColor(x, cell.top() + 1), QColor(Qt::black));
    EXPECT_EQ(form.pixelColor(x, cell.bottom() - 3), QColor(Qt::white));
}

// The pixels of the board area, apart from one cell's, are as in `before`.
void expectSameOutside(const QImage& before, const QImage& after, const QRect& cell) {
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (cell.contains(x, y)) continue;
            if (before.pixel(x, y) != after.pixel(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(KeyboardTest, CursorShowsWithKeysAndHidesAfterAClick) {
    m_player.press(Key{Qt::Key_Return});  // problem 1: cell 0 grey, cell 2 given blue
    // Whole-window pictures: the board area, cell by cell, in window coordinates.
    const auto board = [&] {
        return m_player.grab(QRect({0, 0}, BOARD_AREA.bottomRight() + QPoint(1, 1)));
    };
    const QImage plain = board();
    // Until a key asks for the cursor, the board adds no pixel to what lies beneath it.
    const auto withoutBoard = [&] {
        m_player.board()->hide();
        const QImage image = board();
        m_player.board()->show();
        return image;
    };
    EXPECT_EQ(withoutBoard(), plain);

    // Tab is a key: the cursor shows as soon as the board has the focus.
    m_player.tabTo("Board");
    QImage shown = board();
    expectRing(shown, CELL_0, rgb(GREY));
    expectSameOutside(plain, shown, CELL_0);
    // Under the cursor the cell still takes its clicks.
    EXPECT_EQ(name(m_player.form().childAt(CELL_0.center())), "Picture1(0)");

    // A click anywhere hides it; the focus stays on the board.
    m_player.clickWindowAt({5, 5});
    EXPECT_EQ(Player::focus(), "Board");
    EXPECT_EQ(board(), plain);

    // The next key shows it again, and moves it.
    m_player.press({Key{Qt::Key_Right}, Key{Qt::Key_Right}});
    shown = board();
    const QRect cell2 = CELL_0.translated(80, 0);
    expectRing(shown, cell2, rgb(0x0000FF));
    expectSameOutside(plain, shown, cell2);

    // A click on a swatch does its work and hides the cursor.
    m_player.click(m_player.swatch(4));
    EXPECT_EQ(Player::colorOf(m_player.swatch(9)), rgb(0x00FFFF));
    EXPECT_EQ(board(), plain);

    // Leaving the board hides it; coming back shows it where it was.
    m_player.press(Key{Qt::Key_Down});
    m_player.press(Key{Qt::Key_Tab});
    EXPECT_EQ(Player::focus(), "Text1");
    EXPECT_EQ(board(), plain);
    m_player.press(Key{Qt::Key_Backtab});
    EXPECT_EQ(m_player.board()->cursor(), CellIndex{11});
    expectRing(board(), cell2.translated(0, 40), rgb(GREY));
}

// --- Pause --------------------------------------------------------------------------------

TEST_F(KeyboardTest, PauseStopsTheClockCoversTheBoardAndResumes) {
    m_player.press(Key{Qt::Key_Return});
    m_player.tick();
    m_player.tick();
    ASSERT_EQ(m_player.text(QStringLiteral("Text3")), " 0: 0: 2");
    m_player.tabTo("Board");
    m_player.press(Key{Qt::Key_1});  // red, wrong for cell 0
    const QImage playing = m_player.grab(BOARD_AREA);

    m_player.press(Key{Qt::Key_P});
    EXPECT_FALSE(m_player.timer()->isActive());
    EXPECT_EQ(m_player.text(QStringLiteral("Text3")), " 0: 0: 2");

    // One panel in the window's colour hides cells, answers and lines, and takes their clicks.
    const QImage cover = m_player.grab(BOARD_AREA);
    const QColor window = m_player.form().palette().color(QPalette::Window);
    const QColor ink = m_player.form().palette().color(QPalette::WindowText);
    const struct {
        const char* what;
        QPoint at;  // in the window
        QColor color;
    } pixels[] = {
        {"cell 0, grey in play", {44, 44}, window},
        {"cell 2, blue in play", {124, 44}, window},
        {"cell 80", {380, 380}, window},
        {"top block line", {100, 20}, window},
        {"middle block line", {100, 148}, window},
        {"the cover's border, left", {16, 100}, ink},
        {"the cover's border, bottom", {100, 408}, ink},
    };
    for (const auto& pixel : pixels) {
        EXPECT_EQ(cover.pixelColor(pixel.at - BOARD_AREA.topLeft()), pixel.color) << pixel.what;
    }
    // 「一時停止中」 across the middle: dark ink in the centre band, none above or below it.
    const auto inkIn = [&](const QRect& band) {
        int count = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                if (qGray(cover.pixel(x, y)) < 96) ++count;
            }
        }
        return count;
    };
    EXPECT_GT(inkIn({120, 180, 153, 33}), 100);
    EXPECT_EQ(inkIn({2, 2, 389, 170}), 0);
    EXPECT_EQ(inkIn({2, 222, 389, 169}), 0);
    for (QPoint at : {QPoint{44, 44}, QPoint{212, 212}, QPoint{100, 20}}) {
        EXPECT_EQ(name(m_player.form().childAt(at)), "Board");
    }

    // Clicks and keys on the board do nothing; the palette still works.
    const std::size_t before = m_player.log().size();
    m_player.click(m_player.cell(0));
    m_player.press({Key{Qt::Key_Space}, Key{Qt::Key_Return}, Key{Qt::Key_Right}, Key{Qt::Key_2},
                    keypad(Qt::Key_3), Key{Qt::Key_End}});
    EXPECT_EQ(m_player.log().size(), before);
    EXPECT_EQ(m_player.text(QStringLiteral("Text2")), "0");
    EXPECT_EQ(m_player.board()->cursor(), CellIndex{0});
    m_player.click(m_player.swatch(4));
    EXPECT_EQ(Player::colorOf(m_player.swatch(9)), rgb(0x00FFFF));

    // P again: the clock goes on from where it stood, and the board is as it was.
    m_player.press(Key{Qt::Key_P});
    EXPECT_TRUE(m_player.timer()->isActive());
    EXPECT_EQ(m_player.grab(BOARD_AREA), playing);
    EXPECT_EQ(name(m_player.form().childAt({44, 44})), "Picture1(0)");
    m_player.tick();
    EXPECT_EQ(m_player.text(QStringLiteral("Text3")), " 0: 0: 3");
}

TEST(PauseKeys, PauseWorksWhereverTheFocusIsAndPOnlyOnTheBoard) {
    const struct {
        const char* name;
        const char* focus;
        Key key;
        bool pauses;
    } rows[] = {
        {"P on the board", "Board", {Qt::Key_P}, true},
        {"Shift+P on the board", "Board", {Qt::Key_P, 1, Qt::ShiftModifier}, true},
        {"Pause on the board", "Board", {Qt::Key_Pause}, true},
        {"Pause in the number box", "Text1", {Qt::Key_Pause}, true},
        {"Pause on a button", "Command2", {Qt::Key_Pause}, true},
        {"P in the number box", "Text1", {Qt::Key_P}, false},
        {"P on a button", "Command2", {Qt::Key_P}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Player player;
        player.activate();
        player.press(Key{Qt::Key_Return});
        player.tabTo(row.focus);
        player.form().record.takeLog();

        player.press(row.key);
        EXPECT_EQ(player.timer()->isActive(), !row.pauses);
        EXPECT_EQ(name(player.form().childAt({44, 44})), row.pauses ? "Board" : "Picture1(0)");
        if (!row.pauses) continue;
        player.press(row.key);
        EXPECT_TRUE(player.timer()->isActive());
        EXPECT_EQ(player.form().record.takeLog(),
                  (std::vector<std::string>{"stopTimer", "setPaused true", "setPaused false",
                                            "startTimer"}));
    }
}

TEST_F(KeyboardTest, SettingAProblemWhilePausedUncoversTheBoard) {
    m_player.press(Key{Qt::Key_Return});
    m_player.press(Key{Qt::Key_Pause});
    ASSERT_EQ(name(m_player.form().childAt({44, 44})), "Board");
    m_player.press(Key{Qt::Key_Return});  // still in the number box
    EXPECT_EQ(name(m_player.form().childAt({44, 44})), "Picture1(0)");
    EXPECT_TRUE(m_player.timer()->isActive());
    EXPECT_EQ(m_player.grab(CELL_0).pixelColor(20, 20), rgb(GREY));
}

}  // namespace
}  // namespace irodorin
