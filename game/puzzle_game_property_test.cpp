// Long seeded random games through every operation the window calls, with the rules of play
// checked after each one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/puzzle_game.h"
#include "game/recording_view.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {
namespace {

const PuzzleBook BOOK;

// Texts the player may leave in the problem-number box, with the number each reads as. The
// numbers are whole or halves, so stepping them stays exact and their texts are easy to write.
struct BoxText {
    const char* text;
    std::optional<double> value;
};
const BoxText BOX_TEXTS[] = {
    {"1", 1},       {"2", 2},        {"3", 3},      {"4", 4},     {"5", 5},     {"1.0", 1},
    {"+2", 2},      {" 3 ", 3},      {"　４　", 4}, {"５", 5},    {"04.00", 4}, {"6", 6},
    {"0", 0},       {"-0", 0},       {"100", 100},  {"150", 150}, {"-3", -3},   {"2.5", 2.5},
    {"99.5", 99.5}, {"３．５", 3.5}, {"", {}},      {"abc", {}},  {"1e0", {}},  {"inf", {}},
    {"1,0", {}},    {"\xff", {}},    {"1 2", {}},   {"　", {}},
};

// What the box must show after a step: whole numbers as digits, halves with ".5".
std::string boxTextOf(double value) {
    const double magnitude = std::fabs(value);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(static_cast<long long>(magnitude));
    if (magnitude != std::floor(magnitude)) text += ".5";
    return text;
}

std::string colorText(ColorValue color) { return RecordingView::colorText(color); }

// Plays one seeded game session and keeps a small model of what the rules promise: the
// problem on the board, the mistakes, whether the clock must run and how far it has counted.
class RandomPlay {
public:
    explicit RandomPlay(std::uint32_t seed) : m_random(seed), m_game(BOOK, m_view) {
        m_game.start();
        m_view.takeLog();
    }

    // Plays until `steps` operations have run; returns the first broken rule, or "".
    std::string play(int steps) {
        while (m_failure.empty() && m_step < steps) {
            playOne();
        }
        return m_failure;
    }

    int completions() const { return m_completions; }
    int tenthMistakes() const { return m_tenthMistakes; }
    int fillsAfterPressReleasedElsewhere() const { return m_fillsAfterStrayPress; }

private:
    enum class Mood { Careful, Reckless };

    int pick(int count) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(count)); }
    bool chance(int percent) { return pick(100) < percent; }
    const RecordingView::Picture& picture() const { return m_view.picture(); }

    // One move of the player, which may take several operations. A careful player mostly
    // solves the board; a reckless one mostly runs into the tenth mistake.
    void playOne() {
        enum Move { Right, Wrong, AnyCell, Swatch, PressOnly, Tick, Answers, Type, Step, Set };
        struct Weight {
            Move move;
            int careful;
            int reckless;
        };
        static constexpr Weight WEIGHTS[] = {
            {Right, 70, 10}, {Wrong, 1, 30},  {AnyCell, 1, 15}, {Swatch, 8, 15}, {PressOnly, 3, 5},
            {Tick, 12, 14},  {Answers, 2, 3}, {Type, 1, 3},     {Step, 1, 3},    {Set, 1, 2},
        };
        int roll = pick(100);
        Move move = Set;
        for (const Weight& weight : WEIGHTS) {
            roll -= m_mood == Mood::Careful ? weight.careful : weight.reckless;
            if (roll < 0) {
                move = weight.move;
                break;
            }
        }
        switch (move) {
            case Right:
                rightMove();
                break;
            case Wrong:
                wrongMove();
                break;
            case AnyCell:
                cellClick(CellIndex{pick(CELL_COUNT)});
                break;
            case Swatch: {
                const int swatch = pick(SWATCH_COUNT);
                swatchPress(swatch);
                swatchClick(swatch);
                break;
            }
            case PressOnly:
                swatchPress(pick(SWATCH_COUNT));
                break;
            case Tick:
                // The window's timer delivers ticks only while it runs.
                if (picture().timerRunning) tick();
                break;
            case Answers:
                toggleAnswers();
                break;
            case Type:
                typeText(BOX_TEXTS[pick(static_cast<int>(std::size(BOX_TEXTS)))]);
                break;
            case Step:
                chance(50) ? stepUp() : stepDown();
                break;
            case Set:
                // Mostly the stored problems, so that games get played.
                if (chance(80)) typeText(BOX_TEXTS[pick(5)]);
                setProblem();
                break;
        }
    }

    // Chooses the colour of a grey cell and clicks it; sometimes a press on another swatch
    // is released outside it in between, which must not change the colour that fills.
    void rightMove() {
        std::vector<int> grey;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (picture().cells[i] == EMPTY_CELL_COLOR) grey.push_back(i);
        }
        if (grey.empty()) {
            cellClick(CellIndex{pick(CELL_COUNT)});
            return;
        }
        const CellIndex cell{grey[pick(static_cast<int>(grey.size()))]};
        const int swatch = m_problem->solutionDigit(cell) - 1;
        if (picture().selected != PALETTE[swatch]) {
            swatchPress(swatch);
            swatchClick(swatch);
        }
        if (chance(20)) {
            swatchPress(pick(SWATCH_COUNT));
            m_strayPress = m_game.selectedSwatch() != swatch;
        }
        cellClick(cell);
        m_strayPress = false;
    }

    // A wrong colour on a grey cell, or any colour on a given or filled one.
    void wrongMove() {
        const CellIndex cell{pick(CELL_COUNT)};
        if (m_problem != nullptr && picture().cells[cell.value] == EMPTY_CELL_COLOR) {
            const int right = m_problem->solutionDigit(cell) - 1;
            const int swatch = (right + 1 + pick(PALETTE_SIZE - 1)) % PALETTE_SIZE;
            swatchPress(swatch);
            swatchClick(swatch);
        }
        cellClick(cell);
    }

    void swatchPress(int swatch) {
        run("swatchPressed " + std::to_string(swatch), [&] { m_game.swatchPressed(swatch); });
        if (m_game.selectedSwatch() != swatch) fail("the press did not record its swatch");
    }

    void swatchClick(int swatch) {
        const ColorValue expected =
            swatch == SELECTED_SWATCH ? picture().selected : PALETTE[swatch];
        run("swatchClicked " + std::to_string(swatch), [&] { m_game.swatchClicked(swatch); });
        if (picture().selected != expected) {
            fail("the click selected " + colorText(picture().selected));
        }
    }

    void cellClick(CellIndex cell) {
        const RecordingView::Picture before = picture();
        const auto greyBefore =
            std::count(before.cells.begin(), before.cells.end(), EMPTY_CELL_COLOR);
        const bool empty = before.cells[cell.value] == EMPTY_CELL_COLOR;
        const bool judged = m_problem != nullptr && m_mistakes < MISTAKE_LIMIT;
        const bool right = judged && empty && before.answers[cell.value] == before.selected;
        const bool complete = m_problem != nullptr && greyBefore - (right ? 1 : 0) == 0;
        if (judged && !right) ++m_mistakes;
        const bool tenthMistake = judged && !right && m_mistakes == MISTAKE_LIMIT;
        if (complete || tenthMistake) m_stopped = true;

        run("cellClicked " + std::to_string(cell.value), [&] { m_game.cellClicked(cell); });
        if (m_problem == nullptr) {
            if (!m_lastLog.empty()) fail("a click before any problem wrote to the window");
            return;
        }

        const ColorValue now = picture().cells[cell.value];
        if (now != (right ? before.selected : before.cells[cell.value])) {
            fail("the clicked cell holds " + colorText(now));
        }
        if (right && m_strayPress) ++m_fillsAfterStrayPress;
        if (picture().beeps - before.beeps != (judged && !right ? 1 : 0) + (complete ? 1 : 0)) {
            fail("beeps " + std::to_string(picture().beeps - before.beeps));
        }
        if (complete) {
            if (picture().message != "正解です。時間は" + m_game.clock().text() + "でした。") {
                fail("completion message " + picture().message);
            }
            if (!picture().timeText.empty()) fail("the time box was not emptied on completion");
            if (greyBefore != 0) ++m_completions;
        } else if (tenthMistake) {
            if (picture().message != LIMIT_MESSAGE)
                fail("tenth mistake message " + picture().message);
            if (!picture().timeText.empty()) fail("the time box was not emptied at ten mistakes");
            ++m_tenthMistakes;
        } else if (m_mistakes == MISTAKE_LIMIT && picture().timeText != m_game.clock().text()) {
            fail("after ten mistakes a click shows " + picture().timeText);
        }
    }

    void tick() {
        ++m_ticks;
        run("tick", [&] { m_game.tick(); });
    }

    void toggleAnswers() {
        const bool shown = picture().answersShown;
        run("toggleAnswers", [&] { m_game.toggleAnswers(); });
        if (picture().answersShown == shown) fail("toggleAnswers did not toggle");
    }

    void typeText(const BoxText& text) {
        m_view.typeProblemNumber(text.text);
        m_boxValue = text.value;
    }

    void stepUp() {
        m_boxValue = !m_boxValue ? 1 : *m_boxValue >= 100 ? 100 : *m_boxValue + 1;
        run("stepProblemUp", [&] { m_game.stepProblemUp(); });
        checkBoxText();
    }

    void stepDown() {
        m_boxValue = !m_boxValue || *m_boxValue <= 1 ? 1 : *m_boxValue - 1;
        run("stepProblemDown", [&] { m_game.stepProblemDown(); });
        checkBoxText();
    }

    void checkBoxText() {
        if (picture().problemNumber != boxTextOf(*m_boxValue)) {
            fail("the box shows " + picture().problemNumber + ", not " + boxTextOf(*m_boxValue));
        }
    }

    void setProblem() {
        const double value = m_boxValue.value_or(0);
        const bool stored = value >= 1 && value <= 5 && value == std::floor(value);
        if (stored) m_problem = &BOOK.problems()[static_cast<int>(value) - 1];
        m_setProblemFound = stored;
        m_everSet = true;
        m_stopped = false;
        m_mistakes = 0;
        m_ticks = 0;
        m_mood = chance(50) ? Mood::Careful : Mood::Reckless;

        run("setProblem with \"" + picture().problemNumber + "\"", [&] { m_game.setProblem(); });
        m_setProblemFound = false;
        if (picture().message != START_MESSAGE) fail("set problem message " + picture().message);
    }

    // Runs one operation and checks every rule that holds after any operation.
    template <typename Operation>
    void run(const std::string& name, Operation operation) {
        if (!m_failure.empty()) return;
        ++m_step;
        m_lastOperation = name;
        const auto cellsBefore = picture().cells;
        operation();
        m_lastLog = m_view.takeLog();
        checkCellsKeepTheirFill(cellsBefore);
        checkPictureIsTheState();
        checkBoard();
        checkCountersAndClock();
    }

    void fail(const std::string& what) {
        if (!m_failure.empty()) return;
        m_failure = "step " + std::to_string(m_step) + " (" + m_lastOperation + "): " + what;
    }

    void checkPictureIsTheState() {
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CellIndex cell{i};
            if (picture().cells[i] != m_game.cellColor(cell)) {
                fail("cell " + std::to_string(i) + " shows " + colorText(picture().cells[i]) +
                     " but the game holds " + colorText(m_game.cellColor(cell)));
            }
            if (picture().answers[i] != m_game.answerColor(cell)) {
                fail("overlay " + std::to_string(i) + " shows " + colorText(picture().answers[i]) +
                     " but the game holds " + colorText(m_game.answerColor(cell)));
            }
        }
        if (picture().answersShown != m_game.answersShown()) fail("overlay visibility differs");
        if (picture().lines != m_game.lineColor()) fail("block line colour differs");
        if (picture().selected != m_game.selectedColor()) fail("selected colour differs");
    }

    // Every cell shows the default colour, grey, its given colour or its solution colour, and
    // the overlays and block lines belong to the problem on the board.
    void checkBoard() {
        const ColorValue lines = m_problem == nullptr ? DEFAULT_PANEL : BLOCK_LINE_COLOR;
        if (picture().lines != lines) fail("block lines " + colorText(picture().lines));
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CellIndex cell{i};
            const ColorValue shown = picture().cells[i];
            bool allowed = shown == DEFAULT_PANEL;
            ColorValue answer = DEFAULT_PANEL;
            if (m_problem != nullptr) {
                answer = PALETTE[m_problem->solutionDigit(cell) - 1];
                const Digit given = m_problem->givenDigit(cell);
                allowed = given != 0 ? shown == PALETTE[given - 1]
                                     : shown == EMPTY_CELL_COLOR || shown == answer;
            }
            if (!allowed) fail("cell " + std::to_string(i) + " shows " + colorText(shown));
            if (picture().answers[i] != answer) {
                fail("overlay " + std::to_string(i) + " shows " + colorText(picture().answers[i]));
            }
        }
    }

    // A cell once coloured keeps its colour until a problem is set, and one operation colours
    // at most one cell.
    void checkCellsKeepTheirFill(const std::array<ColorValue, CELL_COUNT>& before) {
        if (m_setProblemFound) return;
        int changed = 0;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (picture().cells[i] == before[i]) continue;
            ++changed;
            if (before[i] != EMPTY_CELL_COLOR) {
                fail("cell " + std::to_string(i) + " changed from " + colorText(before[i]) +
                     " to " + colorText(picture().cells[i]));
            }
        }
        if (changed > 1) fail(std::to_string(changed) + " cells changed at once");
    }

    void checkCountersAndClock() {
        const int mistakes = m_game.mistakeCount();
        if (mistakes < 0 || mistakes > MISTAKE_LIMIT || mistakes != m_mistakes) {
            fail("mistake count " + std::to_string(mistakes) + ", expected " +
                 std::to_string(m_mistakes));
        }
        if (picture().mistakesText != (m_everSet ? std::to_string(m_mistakes) : "")) {
            fail("the mistakes box shows \"" + picture().mistakesText + "\"");
        }
        if (picture().timerRunning != (m_everSet && !m_stopped)) {
            fail(picture().timerRunning ? "the timer runs" : "the timer is stopped");
        }
        if (picture().timerRunning) {
            if (m_game.clock().seconds() != m_ticks) {
                fail("the clock counted " + std::to_string(m_game.clock().seconds()) + " of " +
                     std::to_string(m_ticks) + " ticks");
            }
            if (picture().timeText != m_game.clock().text()) {
                fail("the time box shows \"" + picture().timeText + "\"");
            }
        }
    }

    std::mt19937 m_random;
    RecordingView m_view;
    PuzzleGame m_game;

    const Problem* m_problem = nullptr;
    std::optional<double> m_boxValue = 1;
    Mood m_mood = Mood::Reckless;
    bool m_everSet = false;
    bool m_setProblemFound = false;
    bool m_stopped = false;
    bool m_strayPress = false;
    int m_mistakes = 0;
    int m_ticks = 0;

    int m_step = 0;
    std::string m_lastOperation;
    std::vector<std::string> m_lastLog;
    std::string m_failure;
    int m_completions = 0;
    int m_tenthMistakes = 0;
    int m_fillsAfterStrayPress = 0;
};

class RandomPlayTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlayTest, KeepsEveryRuleOfPlay) {
    const std::uint32_t seed = GetParam();
    RandomPlay play(seed);
    const std::string failure = play.play(20000);
    ASSERT_EQ(failure, "") << "seed " << seed;
    // Without these the run would prove little about the ends of a game.
    EXPECT_GT(play.completions(), 0) << "seed " << seed;
    EXPECT_GT(play.tenthMistakes(), 0) << "seed " << seed;
    EXPECT_GT(play.fillsAfterPressReleasedElsewhere(), 0) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace irodorin
