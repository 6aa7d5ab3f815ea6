// Keeping a game and bringing it back: what state() takes, what restore() tells the window.
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle_game.h"
#include "testing/nearly_solved.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

using Log = std::vector<std::string>;

// Problem 1 lacks cells 0 (maroon, digit 6) and 40 (cyan, digit 5).
constexpr std::array<Problem, 1> SMALL{{withEmptyCells({0, 40})}};
constexpr int MAROON = 5;
constexpr int CYAN = 4;
constexpr int BLUE = 1;

struct Session {
    explicit Session(const Book& book) : game(book, view) { game.start(); }

    void setProblem(std::string_view number) {
        view.typeProblemNumber(number);
        game.setProblem();
    }
    void choose(int swatch) {
        game.swatchPressed(swatch);
        game.swatchClicked(swatch);
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) game.tick();
    }

    RecordingView view;
    PuzzleGame game;
};

// A game in the middle: one cell filled, three mistakes, 75 seconds, answers shown, and a press
// on blue released elsewhere after choosing cyan.
GameState playedState(Session& session) {
    session.setProblem("1");
    session.choose(MAROON);
    session.game.cellClicked(CellIndex{0});
    session.choose(BLUE);
    for (int i = 0; i < 3; ++i) session.game.cellClicked(CellIndex{40});
    session.ticks(75);
    session.game.toggleAnswers();
    session.choose(CYAN);
    session.game.swatchPressed(BLUE);
    return session.game.state();
}

TEST(GameState, TakesEveryPartOfTheGame) {
    const PuzzleBook book(SMALL);
    Session session(book);
    const GameState state = playedState(session);

    EXPECT_EQ(state.problem.givens, SMALL[0].givens);
    EXPECT_EQ(state.problem.solution, SMALL[0].solution);
    EXPECT_EQ(state.cells[0], 6);
    EXPECT_EQ(state.cells[40], 0);
    EXPECT_EQ(state.cells[1], 9);
    EXPECT_EQ(state.selectedSwatch, BLUE);
    EXPECT_EQ(state.selectedColor, PALETTE[CYAN]);
    EXPECT_EQ(state.mistakes, 3);
    EXPECT_EQ(state.seconds, 75);
    EXPECT_TRUE(state.answersShown);
    EXPECT_FALSE(state.paused);
    session.game.togglePause();
    EXPECT_TRUE(session.game.state().paused);
}

// The problem comes from the state, not the book: the fresh game's book has no problems at all.
TEST(GameState, RestoreBringsTheGameBackPausedInTheOrderOfSetProblem) {
    const PuzzleBook book(SMALL);
    Session before(book);
    const GameState state = playedState(before);

    const PuzzleBook empty(std::span<const Problem>{});
    Session after(empty);
    after.view.takeLog();
    after.game.restore(state);
    const Log log = after.view.takeLog();

    ASSERT_EQ(log.size(), 6u + 81u + 81u + 2u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 7),
              (Log{"setMistakesText 3", "setMessage お手つきは１０回までです。", "stopTimer",
                   "setTimeText  0: 1: 15", "setLineColor C0C0FF", "setAnswersShown true",
                   "setAnswerColor 0 800000"}));
    EXPECT_EQ(log[6 + 81], "setCellColor 0 800000");
    EXPECT_EQ(log[6 + 81 + 40], "setCellColor 40 C0C0C0");
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"setSelectedColor 00FFFF", "setPaused true"}));

    RecordingView::Picture expected = before.view.picture();
    expected.paused = true;
    expected.timerRunning = false;
    expected.beeps = 0;
    const RecordingView::Picture& picture = after.view.picture();
    EXPECT_EQ(picture.cells, expected.cells);
    EXPECT_EQ(picture.answers, expected.answers);
    EXPECT_EQ(picture.answersShown, expected.answersShown);
    EXPECT_EQ(picture.lines, expected.lines);
    EXPECT_EQ(picture.selected, expected.selected);
    EXPECT_EQ(picture.mistakesText, expected.mistakesText);
    EXPECT_EQ(picture.timeText, expected.timeText);
    EXPECT_EQ(picture.message, expected.message);
    EXPECT_TRUE(picture.paused);
    EXPECT_FALSE(picture.timerRunning);

    GameState paused = state;
    paused.paused = true;
    EXPECT_EQ(after.game.state(), paused);
    EXPECT_TRUE(after.game.underWay());
}

// Notes come back as they were, told after the cells; the history of edits does not.
TEST(GameState, RestoreBringsBackTheNotes) {
    const PuzzleBook book(SMALL);
    Session before(book);
    GameState state = playedState(before);
    before.game.toggleNote(CellIndex{40}, 2);
    before.game.toggleNote(CellIndex{40}, 9);
    EXPECT_EQ(before.game.state().notes.masks[40], 0x102);
    state = before.game.state();

    Session after(book);
    after.game.restore(state);
    const Log log = after.view.takeLog();
    ASSERT_EQ(log.size(), 2u + 6u + 81u + 81u + 1u + 2u);
    EXPECT_EQ(Log(log.end() - 3, log.end()),
              (Log{"setCellNotes 40 29", "setSelectedColor 00FFFF", "setPaused true"}));
    EXPECT_EQ(after.view.picture().notes, before.view.picture().notes);
    EXPECT_EQ(after.game.state().notes, state.notes);

    after.game.togglePause();
    EXPECT_FALSE(after.game.canUndo());
    after.view.takeLog();
    after.game.toggleNote(CellIndex{40}, 2);
    EXPECT_EQ(after.view.takeLog(), (Log{"setCellNotes 40 9", "notesChanged removed 40 2"}));

    // Restored over a game with other notes, the cells whose notes differ are told.
    before.game.toggleNote(CellIndex{40}, 9);
    before.view.takeLog();
    before.game.restore(after.game.state());
    const Log again = before.view.takeLog();
    EXPECT_EQ(std::count(again.begin(), again.end(), "setCellNotes 40 9"), 1);
    EXPECT_EQ(
        std::count_if(again.begin(), again.end(),
                      [](const std::string& line) { return line.starts_with("setCellNotes"); }),
        1);
}

TEST(GameState, ARestoredGameGoesOnFromTheSavedSecondsToItsEnd) {
    const PuzzleBook book(SMALL);
    Session before(book);
    const GameState state = playedState(before);
    Session after(book);
    after.game.restore(state);
    after.view.takeLog();

    // Nothing on the covered board is judged, and the clock does not run.
    after.game.cellClicked(CellIndex{40});
    EXPECT_EQ(after.view.takeLog(), Log{});
    after.game.togglePause();
    EXPECT_EQ(after.view.takeLog(), (Log{"setPaused false", "startTimer"}));
    after.game.tick();
    EXPECT_EQ(after.view.takeLog(), Log{"setTimeText  0: 1: 16"});
    // The press on blue that was never released on it survives: the next click takes blue.
    after.game.swatchClicked(9);
    after.game.cellClicked(CellIndex{40});
    EXPECT_EQ(after.view.takeLog(), (Log{"setSelectedColor 0000FF", "setMistakesText 3",
                                         "setTimeText  0: 1: 16", "beep", "setMistakesText 4"}));
    after.choose(CYAN);
    after.view.takeLog();
    after.game.cellClicked(CellIndex{40});
    EXPECT_EQ(
        after.view.takeLog(),
        (Log{"setMistakesText 4", "setTimeText  0: 1: 16", "setCellColor 40 00FFFF",
             "setMessage 正解です。時間は 0: 1: 16でした。", "stopTimer", "setTimeText ", "beep"}));
    EXPECT_TRUE(after.game.solved());
}

TEST(GameState, UnderWayAndSolved) {
    const PuzzleBook book(SMALL);
    Session session(book);
    EXPECT_FALSE(session.game.underWay());
    EXPECT_FALSE(session.game.solved());

    session.setProblem("1");
    EXPECT_TRUE(session.game.underWay());
    session.choose(BLUE);
    for (int i = 0; i < 9; ++i) session.game.cellClicked(CellIndex{40});
    EXPECT_TRUE(session.game.underWay());
    session.game.cellClicked(CellIndex{40});
    EXPECT_FALSE(session.game.underWay()) << "ten mistakes";
    EXPECT_FALSE(session.game.solved());

    session.setProblem("1");
    session.choose(MAROON);
    session.game.cellClicked(CellIndex{0});
    session.choose(CYAN);
    session.game.cellClicked(CellIndex{40});
    EXPECT_FALSE(session.game.underWay());
    EXPECT_TRUE(session.game.solved());

    // A number without a problem restarts the clock on the full board: nothing to keep.
    session.setProblem("7");
    EXPECT_FALSE(session.game.underWay());
    // The game counted no grey cell at the last fill; a new problem has two again.
    session.setProblem("1");
    EXPECT_EQ(session.game.emptyCount(), 0);
    EXPECT_TRUE(session.game.underWay());
    EXPECT_FALSE(session.game.solved());
}

}  // namespace
}  // namespace irodorin
