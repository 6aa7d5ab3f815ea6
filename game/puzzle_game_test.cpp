// The rules of play, seen as the calls the window receives.
#include "game/puzzle_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/nearly_solved.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

using Log = std::vector<std::string>;

// Problem 1 of this book is missing only cell 40 and problem 2 only cells 0 and 40, so one or two
// right moves complete them. The Completion and Pause suites use it to reach the end of a game
// quickly.
constexpr std::array<Problem, 2> SMALL_PROBLEMS{{withEmptyCells({40}), withEmptyCells({0, 40})}};

// Swatch indices. Swatch k holds the palette colour numbered k + 1: PaletteNumber maps 00FFFF to
// 5, and that is PALETTE[CYAN]. Cell 0 of stored problem 1 answers maroon, and cell 40 answers
// cyan.
constexpr int MAROON = 5;
constexpr int CYAN = 4;
constexpr int DARK_GREEN = 3;
constexpr int BLUE = 1;

// The line logged when the tenth mistake ends a game. It appears in several expected logs, so it
// is written once here.
const std::string LIMIT_LINE = "setMessage お手つきを１０回したのでやり直しです。";

// One game on a recording view; the book is the stored one unless a test suite names another.
class GameTest : public testing::Test {
protected:
    // The book is held by value, so each fixture owns the book its game reads. Suites that need
    // the two-problem book pass it from their own constructor.
    explicit GameTest(PuzzleBook book = PuzzleBook()) : m_book(book) {}

    // setProblem takes no argument, so the number must be typed into the recording view before the
    // call.
    void setProblem(std::string_view number) {
        m_view.typeProblemNumber(number);
        m_game.setProblem();
    }
    // An ordinary press and click on a swatch.
    void chooseSwatch(int swatch) {
        // Both calls are needed. A press alone moves the selected swatch but leaves the selected
        // colour as it was (see PressReleasedElsewhereKeepsTheSelectedColour).
        m_game.swatchPressed(swatch);
        m_game.swatchClicked(swatch);
    }
    // Each tick adds one second to the shown time, so ticks(75) reads as " 0: 1: 15".
    void ticks(int count) {
        for (int i = 0; i < count; ++i) m_game.tick();
    }
    // Unlike click, this keeps whatever the view has logged.
    void clickTimes(int cell, int times) {
        for (int i = 0; i < times; ++i) m_game.cellClicked(CellIndex{cell});
    }
    // The log is emptied first, so the returned lines are this click's alone.
    Log click(int cell) {
        m_view.takeLog();
        m_game.cellClicked(CellIndex{cell});
        return m_view.takeLog();
    }

    PuzzleBook m_book;
    RecordingView m_view;
    // This is declared after m_book and m_view, so both exist before the game binds to them.
    // Moving this member above them would give the game references to unbuilt objects.
    PuzzleGame m_game{m_book, m_view};
};

// Empty subclasses only group tests under a suite name. Completion alone changes the book.
class Start : public GameTest {};
class SetProblem : public GameTest {};
class CellClick : public GameTest {};
class Completion : public GameTest {
protected:
    Completion() : GameTest(PuzzleBook(SMALL_PROBLEMS)) {}
};
class Swatch : public GameTest {};
class ToggleAnswers : public GameTest {};
class StepProblem : public GameTest {};
class WholeGame : public GameTest {};

// Before any problem, start stops the timer and writes -1 in each field of the time.
TEST_F(Start, StopsTheTimerAndShowsMinusOneSecond) {
    m_game.start();
    EXPECT_EQ(m_view.takeLog(), (Log{"stopTimer", "setTimeText -1:-1:-1"}));
}

TEST_F(SetProblem, ProblemOne) {
    m_game.start();
    m_view.takeLog();
    setProblem("1");
    const Log log = m_view.takeLog();
    ASSERT_EQ(log.size(), 6u + 81 + 81);

    EXPECT_EQ(Log(log.begin(), log.begin() + 6),
              (Log{"setMistakesText 0", "setMessage お手つきは１０回までです。", "startTimer",
                   "setTimeText  0: 0: 0", "setLineColor C0C0FF", "setAnswersShown false"}));
    // Row 1 of the solution, 6 9 2 4 3 8 1 5 7, holds every digit once: the whole palette.
    EXPECT_EQ(
        Log(log.begin() + 6, log.begin() + 15),
        (Log{"setAnswerColor 0 800000", "setAnswerColor 1 FF8000", "setAnswerColor 2 0000FF",
             "setAnswerColor 3 008000", "setAnswerColor 4 FFFF00", "setAnswerColor 5 FF80FF",
             "setAnswerColor 6 FF0000", "setAnswerColor 7 00FFFF", "setAnswerColor 8 00FF00"}));
    // Row 1 of the givens: 0 0 2 4 3 0 0 0 0.
    EXPECT_EQ(Log(log.begin() + 87, log.begin() + 96),
              (Log{"setCellColor 0 C0C0C0", "setCellColor 1 C0C0C0", "setCellColor 2 0000FF",
                   "setCellColor 3 008000", "setCellColor 4 FFFF00", "setCellColor 5 C0C0C0",
                   "setCellColor 6 C0C0C0", "setCellColor 7 C0C0C0", "setCellColor 8 C0C0C0"}));

    // Checks that each answer and cell line carries its own index in order, and counts the grey
    // (empty) cells. Problem 1 has 59 of them.
    int grey = 0;
    for (int i = 0; i < CELL_COUNT; ++i) {
        SCOPED_TRACE(i);
        const std::string& answerLine = log[6 + i];
        const std::string& cellLine = log[87 + i];
        EXPECT_EQ(answerLine.rfind("setAnswerColor " + std::to_string(i) + " ", 0), 0u);
        EXPECT_EQ(cellLine.rfind("setCellColor " + std::to_string(i) + " ", 0), 0u);
        // A grey cell is one still to be filled. Any other colour here is a given.
        const bool isGrey = cellLine.ends_with(" C0C0C0");
        grey += isGrey ? 1 : 0;
        // A given cell shows the colour its answer overlay hides.
        if (!isGrey) {
            EXPECT_EQ(cellLine.substr(cellLine.size() - 6),
                      answerLine.substr(answerLine.size() - 6));
        }
    }
    EXPECT_EQ(grey, 59);

    // A set starts the timer and leaves the selected colour at its starting value, because no
    // swatch has been chosen.
    EXPECT_TRUE(m_view.picture().timerRunning);
    EXPECT_EQ(m_view.picture().selected, START_SELECTED_COLOR);
}

TEST_F(SetProblem, TextsThatReadAsOne) {
    for (const char* text : {"1.0", "１", " 1 ", "+1", "1.", "　１．０　"}) {
        SCOPED_TRACE(text);
        setProblem(text);
        const Log log = m_view.takeLog();
        ASSERT_EQ(log.size(), 168u);
        EXPECT_EQ(log[4], "setLineColor C0C0FF");
        EXPECT_EQ(log[6], "setAnswerColor 0 800000");
    }
}

// None of these texts names a problem: numbers beyond the book, zero, 100, a fraction, a negative,
// the empty string, letters, an exponent and hex. Each one resets only the mistake count, the
// message, the timer and the clock.
TEST_F(SetProblem, NoProblemResetsOnlyCountersMessageAndClock) {
    const Log resetOnly{"setMistakesText 0", "setMessage お手つきは１０回までです。", "startTimer",
                        "setTimeText  0: 0: 0"};
    const char* const texts[] = {"6", "0", "100", "2.5", "-1", "", "abc", "1e0", "0x1"};

    for (const char* text : texts) {
        SCOPED_TRACE(std::string("before any problem: ") + text);
        setProblem(text);
        EXPECT_EQ(m_view.takeLog(), resetOnly);
        EXPECT_FALSE(m_game.problemIsSet());
        EXPECT_EQ(m_view.picture().lines, DEFAULT_PANEL);
        EXPECT_EQ(m_view.picture().cells[40], DEFAULT_PANEL);
    }

    // Here each text is tried mid-game, after a right cyan fill of cell 40, a mistake on cell 36
    // and five seconds of play. The counters go back to zero, but the board keeps its cells.
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("during a game: ") + text);
        setProblem("1");
        chooseSwatch(CYAN);
        m_game.cellClicked(CellIndex{40});
        m_game.cellClicked(CellIndex{36});
        ticks(5);
        m_view.takeLog();

        setProblem(text);
        EXPECT_EQ(m_view.takeLog(), resetOnly);
        EXPECT_EQ(m_game.mistakeCount(), 0);
        EXPECT_EQ(m_game.clock().seconds(), 0);
        EXPECT_EQ(m_game.cellColor(CellIndex{40}), PALETTE[CYAN]);
        EXPECT_EQ(m_game.cellColor(CellIndex{36}), EMPTY_CELL_COLOR);
        // The board stays in play.
        EXPECT_EQ(click(36),
                  (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "beep", "setMistakesText 1"}));
    }
}

// Ten wrong cyan clicks on cell 36 lose the game. Setting problem 1 again is a full 168-line set
// with no setSelectedColor line, so cyan stays chosen and at once fills cell 40.
TEST_F(SetProblem, RestartsALostGameAndKeepsTheSelectedColour) {
    setProblem("1");
    chooseSwatch(CYAN);
    clickTimes(36, 10);
    ASSERT_EQ(m_game.mistakeCount(), 10);
    m_view.takeLog();

    setProblem("1");
    const Log log = m_view.takeLog();
    EXPECT_EQ(log.size(), 168u);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& line) { return line.starts_with("setSelectedColor"); }),
        0);
    EXPECT_EQ(m_game.selectedColor(), PALETTE[CYAN]);
    EXPECT_EQ(m_game.selectedSwatch(), CYAN);
    EXPECT_EQ(click(40),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 40 00FFFF"}));
}

// Two ticks show as " 0: 0: 2" in the time line that precedes the fill. One fill takes the empty
// count from 59 to 58.
TEST_F(CellClick, RightMoveFillsTheCell) {
    setProblem("1");
    chooseSwatch(CYAN);
    ticks(2);
    EXPECT_EQ(click(40),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 2", "setCellColor 40 00FFFF"}));
    EXPECT_EQ(m_game.emptyCount(), 58);
    EXPECT_EQ(m_game.mistakeCount(), 0);
    EXPECT_TRUE(m_view.picture().timerRunning);
}

// When fillFirst is set, a first click on the cell is made before the judged clicks. With cyan on
// cell 40 that click is a right move, so the judged click lands on a filled cell.
struct MistakeCase {
    const char* name;
    int swatch;  // -1: no colour chosen yet
    int cell;
    bool fillFirst;
};

// Names the case in test listings in place of its bytes.
void PrintTo(const MistakeCase& row, std::ostream* out) { *out << row.name; }

// Each MistakeCase below runs as its own test.
class CellMistake : public GameTest, public testing::WithParamInterface<MistakeCase> {};

TEST_P(CellMistake, BeepsAndCountsWithoutPainting) {
    const MistakeCase& row = GetParam();
    setProblem("1");
    if (row.swatch >= 0) chooseSwatch(row.swatch);
    if (row.fillFirst) m_game.cellClicked(CellIndex{row.cell});
    // Kept so the test can show that a mistake paints nothing.
    const ColorValue before = m_game.cellColor(CellIndex{row.cell});

    // A judged click logs the mistake count and time as they stood, then the beep, then the new
    // count.
    EXPECT_EQ(click(row.cell),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "beep", "setMistakesText 1"}));
    EXPECT_EQ(m_game.cellColor(CellIndex{row.cell}), before);
    // The box shows the count before the click, then after it.
    EXPECT_EQ(click(row.cell),
              (Log{"setMistakesText 1", "setTimeText  0: 0: 0", "beep", "setMistakesText 2"}));
}

// Test names come from each case's name field, so each name must be a valid test-name identifier
// and unique.
INSTANTIATE_TEST_SUITE_P(CellClick, CellMistake,
                         testing::Values(MistakeCase{"WrongColourOnAGreyCell", CYAN, 36, false},
                                         MistakeCase{"ItsOwnColourOnAGivenCell", BLUE, 2, false},
                                         MistakeCase{"ItsOwnColourOnAFilledCell", CYAN, 40, true},
                                         MistakeCase{"NoColourChosenYet", -1, 40, false}),
                         [](const testing::TestParamInfo<MistakeCase>& info) {
                             return std::string(info.param.name);
                         });

// No colour is chosen, so each click on cell 40 is a mistake. The tenth logs the limit message,
// stops the timer and blanks the time, and it is the tenth beep.
TEST_F(CellClick, TenthMistake) {
    setProblem("1");
    ticks(3);
    clickTimes(40, 9);
    EXPECT_TRUE(m_view.picture().timerRunning);
    EXPECT_EQ(click(40), (Log{"setMistakesText 9", "setTimeText  0: 0: 3", "beep",
                              "setMistakesText 10", LIMIT_LINE, "stopTimer", "setTimeText "}));
    EXPECT_FALSE(m_view.picture().timerRunning);
    EXPECT_EQ(m_view.picture().beeps, 10);
}

// After the limit, a click only logs the count and time. A right colour on a grey cell and a click
// on a given cell are both left unjudged and unpainted.
TEST_F(CellClick, EleventhClickJudgesNothing) {
    setProblem("1");
    ticks(3);
    clickTimes(40, 10);
    // Now the colour is right for cell 40, and cell 2 is a given: neither is judged.
    chooseSwatch(CYAN);
    for (const int cell : {40, 2}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(click(cell), (Log{"setMistakesText 10", "setTimeText  0: 0: 3"}));
    }
    EXPECT_EQ(m_game.cellColor(CellIndex{40}), EMPTY_CELL_COLOR);
    EXPECT_EQ(m_game.mistakeCount(), 10);
    EXPECT_EQ(m_view.picture().message, "お手つきを１０回したのでやり直しです。");
}

// Each case builds its own view and game on the fixture's book, so m_game stays untouched. Before
// a problem is set, clicks log nothing, with or without a chosen colour, and cell 40 keeps the
// default panel colour.
TEST_F(CellClick, BeforeAnyProblemDoesNothing) {
    struct Case {
        const char* name;
        bool start;
        const char* number;  // set before the click; nullptr for none
    };
    const Case cases[] = {
        {"new game", false, nullptr},
        {"after start", true, nullptr},
        {"after a number with no problem", true, "6"},
        {"after an unreadable number", true, "abc"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingView view;
        PuzzleGame game(m_book, view);
        if (row.start) game.start();
        if (row.number != nullptr) {
            view.typeProblemNumber(row.number);
            game.setProblem();
        }
        view.takeLog();
        // With no colour chosen, then with the one cell 40 would take.
        for (const int cell : {0, 40, 80}) game.cellClicked(CellIndex{cell});
        EXPECT_EQ(view.takeLog(), Log{});
        game.swatchPressed(CYAN);
        game.swatchClicked(CYAN);
        view.takeLog();
        for (const int cell : {0, 40, 80}) game.cellClicked(CellIndex{cell});
        EXPECT_EQ(view.takeLog(), Log{});
        EXPECT_EQ(game.mistakeCount(), 0);
        EXPECT_EQ(game.cellColor(CellIndex{40}), DEFAULT_PANEL);
    }
}

// -1 and 81 lie just outside the 81 cells, indices 0 to 80.
TEST_F(CellClick, OutsideTheBoardIsIgnored) {
    setProblem("1");
    m_view.takeLog();
    for (const int cell : {-1, 81}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(click(cell), Log{});
    }
}

TEST_F(CellClick, TickShowsTheTime) {
    setProblem("1");
    m_view.takeLog();
    m_game.tick();
    EXPECT_EQ(m_view.takeLog(), Log{"setTimeText  0: 0: 1"});
}

// With one empty cell, the fill is followed by the completion message carrying the time, then
// stopTimer, a blank time and a beep.
TEST_F(Completion, LastCellAt75Seconds) {
    setProblem("1");
    EXPECT_EQ(m_view.picture().cells[40], EMPTY_CELL_COLOR);
    ticks(75);
    chooseSwatch(CYAN);
    EXPECT_EQ(
        click(40),
        (Log{"setMistakesText 0", "setTimeText  0: 1: 15", "setCellColor 40 00FFFF",
             "setMessage 正解です。時間は 0: 1: 15でした。", "stopTimer", "setTimeText ", "beep"}));
    EXPECT_EQ(m_game.emptyCount(), 0);
    EXPECT_EQ(m_view.picture().beeps, 1);
}

// Filling cell 40 of problem 2 leaves one cell empty, so no completion lines appear. Maroon on
// cell 0 then completes it: the fill's 3 lines plus the 4 completion lines, with the message at
// index 3.
TEST_F(Completion, OnlyTheLastCellCompletes) {
    setProblem("2");
    chooseSwatch(CYAN);
    EXPECT_EQ(click(40),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 40 00FFFF"}));
    EXPECT_EQ(m_game.emptyCount(), 1);
    chooseSwatch(MAROON);
    const Log log = click(0);
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[3], "setMessage 正解です。時間は 0: 0: 0でした。");
}

// The board is still complete, so the completion lines are written again after the mistake's
// lines.
TEST_F(Completion, ClickAfterCompletion) {
    setProblem("1");
    ticks(75);
    chooseSwatch(CYAN);
    m_game.cellClicked(CellIndex{40});
    // The cell is no longer grey, so the click is a mistake, and the board is still complete.
    EXPECT_EQ(click(40), (Log{"setMistakesText 0", "setTimeText  0: 1: 15", "beep",
                              "setMistakesText 1", "setMessage 正解です。時間は 0: 1: 15でした。",
                              "stopTimer", "setTimeText ", "beep"}));
}

// The first of the ten clicks fills and completes. The next nine are mistakes, so this click is
// the tenth. The limit lines come first and the completion lines after them, so the shown message
// is the completion one.
TEST_F(Completion, TenthMistakeAfterCompletionLeavesTheCompletionMessage) {
    setProblem("1");
    ticks(75);
    chooseSwatch(CYAN);
    clickTimes(40, 10);
    const std::string solved = "setMessage 正解です。時間は 0: 1: 15でした。";
    EXPECT_EQ(click(40), (Log{"setMistakesText 9", "setTimeText  0: 1: 15", "beep",
                              "setMistakesText 10", LIMIT_LINE, "stopTimer", "setTimeText ", solved,
                              "stopTimer", "setTimeText ", "beep"}));
    EXPECT_EQ(m_view.picture().message, "正解です。時間は 0: 1: 15でした。");
    // An eleventh click is not judged, yet the completion lines still follow the count and time.
    EXPECT_EQ(click(40), (Log{"setMistakesText 10", "setTimeText  0: 1: 15", solved, "stopTimer",
                              "setTimeText ", "beep"}));
}

// The expected colour of each swatch, in index order. A press alone logs nothing.
TEST_F(Swatch, PressAndClickSelectThePaletteColour) {
    const char* const colors[] = {"FF0000", "0000FF", "FFFF00", "008000", "00FFFF",
                                  "800000", "00FF00", "FF80FF", "FF8000"};
    for (int swatch = 0; swatch < PALETTE_SIZE; ++swatch) {
        SCOPED_TRACE(swatch);
        m_game.swatchPressed(swatch);
        EXPECT_EQ(m_view.takeLog(), Log{});
        m_game.swatchClicked(swatch);
        EXPECT_EQ(m_view.takeLog(), Log{std::string("setSelectedColor ") + colors[swatch]});
        EXPECT_EQ(m_game.selectedSwatch(), swatch);
    }
}

// Choosing the selected-colour swatch copies the colour it shows. Before any choice that is
// 00C000, which is no palette colour (see PaletteNumber). After cyan it is cyan, and cyan still
// fills cell 40.
TEST_F(Swatch, SelectedSwatchCopiesItsOwnColour) {
    chooseSwatch(SELECTED_SWATCH);
    EXPECT_EQ(m_view.takeLog(), Log{"setSelectedColor 00C000"});
    EXPECT_EQ(m_game.selectedSwatch(), SELECTED_SWATCH);

    setProblem("1");
    chooseSwatch(CYAN);
    m_view.takeLog();
    chooseSwatch(SELECTED_SWATCH);
    EXPECT_EQ(m_view.takeLog(), Log{"setSelectedColor 00FFFF"});
    // Right moves still fill with the selected colour.
    EXPECT_EQ(click(40),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 40 00FFFF"}));
}

// Dark green is cell 36's answer here, so this is a right move.
TEST_F(Swatch, OrdinaryChoiceFillsThatSwatchColour) {
    setProblem("1");
    chooseSwatch(DARK_GREEN);
    EXPECT_EQ(click(36),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 36 008000"}));
}

// A press without a click moves selectedSwatch to dark green but keeps selectedColor cyan. Judging
// and painting both follow selectedColor.
TEST_F(Swatch, PressReleasedElsewhereKeepsTheSelectedColour) {
    setProblem("1");
    chooseSwatch(CYAN);
    m_view.takeLog();

    m_game.swatchPressed(DARK_GREEN);  // released outside: no click follows
    EXPECT_EQ(m_view.takeLog(), Log{});
    EXPECT_EQ(m_game.selectedSwatch(), DARK_GREEN);
    EXPECT_EQ(m_game.selectedColor(), PALETTE[CYAN]);

    // The move is judged against cyan, so it must paint cyan, not the dark green pressed last.
    EXPECT_EQ(click(40),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 40 00FFFF"}));
    EXPECT_EQ(m_view.picture().cells[40], m_view.picture().answers[40]);
    EXPECT_EQ(click(36),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "beep", "setMistakesText 1"}));

    // The next click on a swatch takes the colour of the swatch pressed for it.
    chooseSwatch(DARK_GREEN);
    EXPECT_EQ(m_view.takeLog(), Log{"setSelectedColor 008000"});
}

// A press or click off the swatches is ignored. The click still re-announces the selected colour,
// blue, and the selected swatch stays blue.
TEST_F(Swatch, PressOutsideTheSwatchesIsIgnored) {
    chooseSwatch(BLUE);
    for (const int swatch : {-1, SWATCH_COUNT}) {
        SCOPED_TRACE(swatch);
        m_view.takeLog();
        m_game.swatchPressed(swatch);
        m_game.swatchClicked(swatch);
        EXPECT_EQ(m_view.takeLog(), Log{"setSelectedColor 0000FF"});
        EXPECT_EQ(m_game.selectedSwatch(), BLUE);
    }
}

// Before any problem the answers are shown, so the first toggle hides them.
TEST_F(ToggleAnswers, TwiceBeforeAnyProblem) {
    m_game.start();
    m_view.takeLog();
    m_game.toggleAnswers();
    EXPECT_EQ(m_view.takeLog(), Log{"setAnswersShown false"});
    m_game.toggleAnswers();
    EXPECT_EQ(m_view.takeLog(), Log{"setAnswersShown true"});
}

// Toggling the answers leaves the clock as it was, at 4 seconds.
TEST_F(ToggleAnswers, TwiceDuringAGame) {
    setProblem("1");
    ticks(4);
    m_view.takeLog();
    m_game.toggleAnswers();
    EXPECT_EQ(m_view.takeLog(), Log{"setAnswersShown true"});
    m_game.toggleAnswers();
    EXPECT_EQ(m_view.takeLog(), Log{"setAnswersShown false"});
    EXPECT_EQ(m_game.clock().seconds(), 4);
}

TEST_F(ToggleAnswers, SettingAProblemHidesThem) {
    setProblem("1");
    m_game.toggleAnswers();
    m_view.takeLog();
    setProblem("1");
    EXPECT_EQ(m_view.takeLog()[5], "setAnswersShown false");
    EXPECT_FALSE(m_view.picture().answersShown);
}

// Up adds 1 but never passes 100, so 150 and 100.5 both step up to 100. Down subtracts 1, except
// that anything at or below 1 becomes 1: 0.1 goes to 1, while 1.5 goes to 0.5. Fractions survive
// the step, as in 2.5 to 3.5. Text that cannot be read, including 1e3, gives 1 both ways.
TEST_F(StepProblem, Table) {
    struct Case {
        const char* text;
        const char* up;
        const char* down;
    };
    const Case cases[] = {
        {"99", "100", "98"},      {"100", "100", "99"},
        {"150", "100", "149"},    {"1", "2", "1"},
        {"0", "1", "1"},          {"-5", "-4", "1"},
        {"-1", "0", "1"},         {"2.5", "3.5", "1.5"},
        {"7", "8", "6"},          {"99.5", "100.5", "98.5"},
        {"100.5", "100", "99.5"}, {"1.0", "2", "1"},
        {"0.1", "1.1", "1"},      {"1.5", "2.5", "0.5"},
        {" ３ ", "4", "2"},       {"", "1", "1"},
        {"abc", "1", "1"},        {"1e3", "1", "1"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        m_view.typeProblemNumber(row.text);
        m_game.stepProblemUp();
        EXPECT_EQ(m_view.takeLog(), Log{std::string("setProblemNumberText ") + row.up});
        m_view.typeProblemNumber(row.text);
        m_game.stepProblemDown();
        EXPECT_EQ(m_view.takeLog(), Log{std::string("setProblemNumberText ") + row.down});
    }
}

// Stepping only rewrites the number text. The answers stay those of problem 1 until the next
// setProblem.
TEST_F(StepProblem, TakesEffectAtTheNextSet) {
    setProblem("1");
    m_game.stepProblemUp();
    EXPECT_EQ(m_view.takeLog().back(), "setProblemNumberText 2");
    EXPECT_EQ(m_game.answerColor(CellIndex{0}), PALETTE[MAROON]);
    m_game.setProblem();
    // Problem 2 starts 4 9 2: its first answer is dark green.
    EXPECT_EQ(m_view.takeLog()[6], "setAnswerColor 0 008000");
}

// The nine palette colours give their numbers 1 to 9. Grey, the starting selected green and a
// value wider than 24 bits give none.
TEST(PaletteNumber, PaletteColoursAreNumberedFromOneOthersHaveNone) {
    const std::pair<std::uint32_t, std::optional<int>> cases[] = {
        {0xFF0000, 1},
        {0x00FFFF, 5},
        {0xFF8000, 9},
        {0xC0C0C0, std::nullopt},
        {0x00C000, std::nullopt},
        {0x1000000, std::nullopt},
    };
    for (const auto& [rgb, number] : cases) {
        SCOPED_TRACE(rgb);
        EXPECT_EQ(paletteNumber(ColorValue{rgb}), number);
    }
}

// --- Keys ------------------------------------------------------------------------------------

using ColorKey = GameTest;

// For each number 1 to 9, the key's log is compared with the log of a press and click on swatch
// number - 1 in a fresh game.
TEST_F(ColorKey, MakesTheCallsOfAPressAndClickOnItsSwatch) {
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        RecordingView byMouse;
        PuzzleGame mouseGame(m_book, byMouse);
        mouseGame.swatchPressed(number - 1);
        mouseGame.swatchClicked(number - 1);

        m_game.colorKey(number);
        EXPECT_EQ(m_view.takeLog(), byMouse.takeLog());
        EXPECT_EQ(m_game.selectedSwatch(), number - 1);
        EXPECT_EQ(m_game.selectedColor(), PALETTE[number - 1]);
    }
}

// Out-of-range numbers do nothing. While paused, even a valid key leaves the starting colour
// selected.
TEST_F(ColorKey, NumbersOutsideThePaletteAndKeysWhilePausedDoNothing) {
    setProblem("1");
    m_view.takeLog();
    for (const int number : {0, 10, -1}) m_game.colorKey(number);
    EXPECT_EQ(m_view.takeLog(), Log{});

    m_game.togglePause();
    m_view.takeLog();
    m_game.colorKey(5);
    EXPECT_EQ(m_view.takeLog(), Log{});
    EXPECT_EQ(m_game.selectedColor(), START_SELECTED_COLOR);
}

// --- Pause ------------------------------------------------------------------------------------

// Problem 1 of this book lacks only the centre cell, so one right move completes it.
class Pause : public GameTest {
protected:
    Pause() : GameTest(PuzzleBook(SMALL_PROBLEMS)) {}
};

// Pausing stops the timer before hiding the board, and resuming shows the board before starting
// the timer. The clock goes on from 4 to 5 seconds.
TEST_F(Pause, StopsTheClockAndHidesTheBoardThenGoesOnFromWhereItStood) {
    setProblem("1");
    ticks(4);
    m_view.takeLog();
    EXPECT_TRUE(m_game.canTogglePause());
    m_game.togglePause();
    EXPECT_EQ(m_view.takeLog(), (Log{"stopTimer", "setPaused true"}));
    EXPECT_TRUE(m_game.paused());
    EXPECT_TRUE(m_game.canTogglePause());

    m_game.togglePause();
    EXPECT_EQ(m_view.takeLog(), (Log{"setPaused false", "startTimer"}));
    m_game.tick();
    EXPECT_EQ(m_view.takeLog(), Log{"setTimeText  0: 0: 5"});
}

// While paused, no click is judged, whatever its colour, and nothing is logged.
TEST_F(Pause, BoardIsNotJudgedWhilePaused) {
    setProblem("1");
    chooseSwatch(CYAN);
    m_game.togglePause();
    m_view.takeLog();
    // The right colour on the last grey cell, then a wrong one: neither fills, beeps or counts.
    EXPECT_EQ(click(40), Log{});
    chooseSwatch(BLUE);
    EXPECT_EQ(click(40), Log{});
    EXPECT_EQ(m_game.mistakeCount(), 0);
    EXPECT_EQ(m_game.cellColor(CellIndex{40}), EMPTY_CELL_COLOR);

    m_game.togglePause();
    chooseSwatch(CYAN);
    m_view.takeLog();
    EXPECT_EQ(click(40)[2], "setCellColor 40 00FFFF");
}

// Each case has its own game on the two-problem book. With no timer running, togglePause and pause
// both do nothing, and canTogglePause stays false.
TEST_F(Pause, DoesNothingWithoutARunningClock) {
    enum class Before { Start, TenMistakes, Completion };
    const std::pair<const char*, Before> cases[] = {
        {"before any problem", Before::Start},
        {"after ten mistakes", Before::TenMistakes},
        {"after completion", Before::Completion},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        RecordingView view;
        PuzzleGame game(m_book, view);
        game.start();
        if (before != Before::Start) game.setProblem();
        if (before == Before::Completion) {
            game.swatchPressed(CYAN);
            game.swatchClicked(CYAN);
        }
        // With no colour chosen, every click on cell 40 is a mistake, so MISTAKE_LIMIT clicks end
        // the game. In the completion case, one cyan click fills the only empty cell.
        const int clicks = before == Before::TenMistakes ? MISTAKE_LIMIT : 1;
        if (before != Before::Start) {
            for (int i = 0; i < clicks; ++i) game.cellClicked(CellIndex{40});
        }
        view.takeLog();
        game.togglePause();
        game.pause();
        EXPECT_EQ(view.takeLog(), Log{});
        EXPECT_FALSE(game.paused());
        EXPECT_FALSE(game.canTogglePause());
    }
}

// pause only ever pauses. A second call logs nothing and the game stays paused.
TEST_F(Pause, MinimisingPausesButNeverResumes) {
    setProblem("1");
    m_game.pause();
    EXPECT_TRUE(m_game.paused());
    m_view.takeLog();
    m_game.pause();
    EXPECT_EQ(m_view.takeLog(), Log{});
    EXPECT_TRUE(m_game.paused());
    EXPECT_FALSE(m_view.picture().timerRunning);
}

// Setting a problem while paused first shows the board again. The set's own lines follow, with the
// clock back at zero.
TEST_F(Pause, SettingAProblemResumesWithANewClock) {
    setProblem("1");
    ticks(7);
    m_game.togglePause();
    m_view.takeLog();
    m_game.setProblem();
    const Log log = m_view.takeLog();
    ASSERT_GE(log.size(), 6u);
    // Shown again first; the rest is an ordinary set, clock at zero.
    EXPECT_EQ(log[0], "setPaused false");
    EXPECT_EQ((Log{log.begin() + 1, log.begin() + 6}),
              (Log{"setMistakesText 0", "setMessage お手つきは１０回までです。", "startTimer",
                   "setTimeText  0: 0: 0", "setLineColor C0C0FF"}));
    EXPECT_FALSE(m_game.paused());
    EXPECT_TRUE(m_view.picture().timerRunning);
}

// Fills every grey cell of problem 1 in index order, each with its solution colour after one tick.
// So the 59th and last move completes at 59 seconds, and each earlier move logs exactly 3 lines.
TEST_F(WholeGame, ProblemOneMoveByMove) {
    m_game.start();
    setProblem("1");
    const Problem& problem = m_book.problems()[0];
    std::vector<int> greyCells;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (problem.givenDigit(CellIndex{i}) == 0) greyCells.push_back(i);
    }
    ASSERT_EQ(greyCells.size(), 59u);

    for (std::size_t move = 0; move < greyCells.size(); ++move) {
        const CellIndex cell{greyCells[move]};
        SCOPED_TRACE("cell " + std::to_string(cell.value));
        // Solution digits run from 1 and swatch indices from 0, hence the - 1.
        const int swatch = problem.solutionDigit(cell) - 1;
        chooseSwatch(swatch);
        m_game.tick();
        const Log log = click(cell.value);
        const std::string filled = "setCellColor " + std::to_string(cell.value) + " " +
                                   RecordingView::colorText(PALETTE[swatch]);
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[2], filled);
        if (move + 1 < greyCells.size()) {
            EXPECT_EQ(log.size(), 3u);
        } else {
            EXPECT_EQ(log, (Log{"setMistakesText 0", "setTimeText  0: 0: 59", filled,
                                "setMessage 正解です。時間は 0: 0: 59でした。", "stopTimer",
                                "setTimeText ", "beep"}));
        }
    }
    // A game with no mistakes beeps once, at completion, and leaves every cell showing its answer
    // colour.
    EXPECT_EQ(m_view.picture().beeps, 1);
    EXPECT_EQ(m_view.picture().cells, m_view.picture().answers);
    EXPECT_FALSE(m_view.picture().timerRunning);
    EXPECT_EQ(m_game.mistakeCount(), 0);
}

}  // namespace
}  // namespace irodorin
