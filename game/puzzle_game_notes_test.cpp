// Notes in play: each note command, the cleaning a right move does, undo and redo, as the calls
// the window receives.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle_game.h"
#include "testing/nearly_solved.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

using Log = std::vector<std::string>;

// Swatches; the colour of swatch k is digit k + 1.
constexpr int RED = 0;
constexpr int BLUE = 1;
constexpr int CYAN = 4;
constexpr int MAROON = 5;

// Stored problem 1 on the board (its grey cells include 0, 1, 5 to 8, 36 and 40; cell 2 is a
// given blue; cell 0's answer is maroon, 40's cyan), with the log taken.
struct Session {
    explicit Session(const Book& book = STORED) : game(book, view) {
        game.start();
        setProblem("1");
        view.takeLog();
    }

    void setProblem(std::string_view number) {
        view.typeProblemNumber(number);
        game.setProblem();
    }
    void choose(int swatch) {
        game.swatchPressed(swatch);
        game.swatchClicked(swatch);
    }
    void click(int cell) { game.cellClicked(CellIndex{cell}); }
    void note(int cell, int digit) { game.toggleNote(CellIndex{cell}, digit); }
    std::string notesAt(int cell) const {
        return RecordingView::notesText(game.cellNotes(CellIndex{cell}));
    }
    // What the view shows is what the game holds.
    void expectPictureIsTheNotes() const { EXPECT_EQ(view.picture().notes, game.notes().masks); }

    static inline const PuzzleBook STORED;
    RecordingView view;
    PuzzleGame game;
};

struct Case {
    const char* name;
    std::function<void(Session&)> before;
    std::function<void(Session&)> act;
    Log expected;
};

void runCases(const std::vector<Case>& cases) {
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Session session;
        row.before(session);
        session.view.takeLog();
        row.act(session);
        EXPECT_EQ(session.view.takeLog(), row.expected);
        session.expectPictureIsTheNotes();
    }
}

void nothing(Session&) {}

// A note is never judged: whatever its colour, no line beeps or counts. Cell 0's answer is
// maroon (6), so every note below but 6 is wrong.
TEST(Notes, EachEditWritesItsCellsThenSaysWhatItDid) {
    runCases({
        {"a right-click writes the selected colour's note, a wrong one",
         [](Session& s) { s.choose(BLUE); },
         [](Session& s) { s.game.cellRightClicked(CellIndex{0}); },
         {"setCellNotes 0 2", "notesChanged added 0 2"}},
        {"a second right-click takes it away",
         [](Session& s) {
             s.choose(BLUE);
             s.game.cellRightClicked(CellIndex{0});
         },
         [](Session& s) { s.game.cellRightClicked(CellIndex{0}); },
         {"setCellNotes 0 -", "notesChanged removed 0 2"}},
        {"colours share a cell",
         [](Session& s) {
             s.choose(BLUE);
             s.game.cellRightClicked(CellIndex{0});
             s.choose(MAROON);
         },
         [](Session& s) { s.game.cellRightClicked(CellIndex{0}); },
         {"setCellNotes 0 26", "notesChanged added 0 6"}},
        {"a right-click before any colour is chosen",
         nothing,
         [](Session& s) { s.game.cellRightClicked(CellIndex{0}); },
         {}},
        {"a right-click on a given cell",
         [](Session& s) { s.choose(BLUE); },
         [](Session& s) { s.game.cellRightClicked(CellIndex{2}); },
         {}},
        {"a right-click on a filled cell",
         [](Session& s) {
             s.choose(MAROON);
             s.click(0);
         },
         [](Session& s) { s.game.cellRightClicked(CellIndex{0}); },
         {}},
        {"Ctrl with a digit, whatever colour is selected",
         [](Session& s) { s.choose(BLUE); },
         [](Session& s) { s.note(0, 9); },
         {"setCellNotes 0 9", "notesChanged added 0 9"}},
        {"Ctrl with a digit before any colour is chosen",
         nothing,
         [](Session& s) { s.note(0, 1); },
         {"setCellNotes 0 1", "notesChanged added 0 1"}},
        {"digits off the palette and cells off the board",
         nothing,
         [](Session& s) {
             s.note(0, 0);
             s.note(0, 10);
             s.note(-1, 1);
             s.note(81, 1);
             s.game.clearCellNotes(CellIndex{81});
         },
         {}},
        {"note mode: a click writes the note instead of judging",
         [](Session& s) {
             s.choose(BLUE);
             s.game.setNoteMode(true);
         },
         [](Session& s) { s.click(0); },
         {"setCellNotes 0 2", "notesChanged added 0 2"}},
        {"note mode: a click on a given cell is not judged either",
         [](Session& s) {
             s.choose(BLUE);
             s.game.setNoteMode(true);
         },
         [](Session& s) { s.click(2); },
         {}},
        {"note mode: a click before any colour is chosen",
         [](Session& s) { s.game.setNoteMode(true); },
         [](Session& s) { s.click(0); },
         {}},
        {"note mode off again: the click is judged",
         [](Session& s) {
             s.choose(BLUE);
             s.game.setNoteMode(true);
             s.game.setNoteMode(false);
         },
         [](Session& s) { s.click(0); },
         {"setMistakesText 0", "setTimeText  0: 0: 0", "beep", "setMistakesText 1"}},
        {"clearing a cell's notes",
         [](Session& s) {
             s.note(0, 1);
             s.note(0, 5);
         },
         [](Session& s) { s.game.clearCellNotes(CellIndex{0}); },
         {"setCellNotes 0 -", "notesChanged cellCleared 0 2"}},
        {"clearing a cell with no notes",
         nothing,
         [](Session& s) { s.game.clearCellNotes(CellIndex{0}); },
         {"notesChanged cellCleared 0 0"}},
        {"clearing a given cell",
         nothing,
         [](Session& s) { s.game.clearCellNotes(CellIndex{2}); },
         {}},
        {"clearing every note",
         [](Session& s) {
             s.note(0, 1);
             s.note(40, 5);
             s.note(40, 6);
         },
         [](Session& s) { s.game.clearAllNotes(); },
         {"setCellNotes 0 -", "setCellNotes 40 -", "notesChanged allCleared 3"}},
        {"clearing every note when there are none",
         nothing,
         [](Session& s) { s.game.clearAllNotes(); },
         {"notesChanged allCleared 0"}},
    });
}

TEST(Notes, NoteModeIsTheRunsNotTheGames) {
    Session session;
    session.game.setNoteMode(true);
    EXPECT_EQ(session.view.takeLog(), Log{"setNoteMode true"});
    session.game.setNoteMode(true);
    EXPECT_EQ(session.view.takeLog(), Log{});
    session.setProblem("2");
    const GameState state = session.game.state();
    session.game.restore(state);
    EXPECT_TRUE(session.game.noteMode());
    EXPECT_TRUE(session.view.picture().noteMode);
    session.game.setNoteMode(false);
    EXPECT_EQ(session.view.takeLog().back(), "setNoteMode false");
}

// Stored problem 1's candidates, worked out apart from this code: 248 notes in its 59 grey
// cells.
TEST(Notes, FillingWritesEveryEmptyCellsCandidatesFromTheBoard) {
    Session session;
    session.note(0, 9);
    session.note(40, 1);
    session.view.takeLog();

    session.game.fillCandidates();
    const Log log = session.view.takeLog();
    ASSERT_EQ(log.size(), 59u + 1u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3),
              (Log{"setCellNotes 0 1567", "setCellNotes 1 5679", "setCellNotes 5 18"}));
    EXPECT_EQ(log.back(), "notesChanged filled 248");
    // Replaced, not added to: 9 was no candidate of cell 0, nor 1 of cell 40.
    EXPECT_EQ(session.notesAt(0), "1567");
    EXPECT_EQ(session.notesAt(40), "568");
    EXPECT_EQ(session.notesAt(2), "-");
    session.expectPictureIsTheNotes();

    // Again, nothing changes: the command is heard, but it is no step to undo.
    session.game.fillCandidates();
    EXPECT_EQ(session.view.takeLog(), Log{"notesChanged filled 248"});
    session.game.undo();
    EXPECT_EQ(session.notesAt(0), "9");
    EXPECT_EQ(session.notesAt(40), "1");

    // Filled cells count as the givens do; the answer is never read. Maroon (6) in cell 0.
    session.game.clearAllNotes();
    session.choose(MAROON);
    session.click(0);
    session.view.takeLog();
    session.game.fillCandidates();
    EXPECT_EQ(session.view.takeLog().back(), "notesChanged filled 235");
    EXPECT_EQ(session.notesAt(0), "-");
    EXPECT_EQ(session.notesAt(1), "579");
}

// Notes of 6 in cell 0 and in cells that see it (1 in its row and block, 8 in its row, 20 in
// its block, 27 in its column) and one that does not (40); cell 0 and cell 8 hold another too.
void notesAroundCellZero(Session& s) {
    s.note(0, 1);
    s.note(0, 6);
    s.note(1, 6);
    s.note(8, 6);
    s.note(8, 7);
    s.note(20, 6);
    s.note(27, 6);
    s.note(40, 6);
}

TEST(Notes, ARightMoveCleansItsCellAndItsColourAroundIt) {
    struct AutoCleanCase {
        const char* name;
        bool autoClean;
        int swatch;
        int cell;
        Log expected;
        // Notes of cells 0, 1, 8, 20, 27 and 40 after.
        std::array<const char*, 6> after;
    };
    const AutoCleanCase cases[] = {
        {"auto-clean on",
         true,
         MAROON,
         0,
         {"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 0 800000", "setCellNotes 0 -",
          "setCellNotes 1 -", "setCellNotes 8 7", "setCellNotes 20 -", "setCellNotes 27 -",
          "notesChanged cleaned 0 6 6"},
         {"-", "-", "7", "-", "-", "6"}},
        {"auto-clean off: the filled cell's notes only",
         false,
         MAROON,
         0,
         {"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 0 800000", "setCellNotes 0 -",
          "notesChanged cleaned 0 6 2"},
         {"-", "6", "67", "6", "6", "6"}},
        {"a mistake removes nothing",
         true,
         BLUE,
         0,
         {"setMistakesText 0", "setTimeText  0: 0: 0", "beep", "setMistakesText 1"},
         {"16", "6", "67", "6", "6", "6"}},
        {"a right move far from every note of its colour says nothing of notes",
         true,
         CYAN,
         80,
         {"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 80 00FFFF"},
         {"16", "6", "67", "6", "6", "6"}},
    };
    for (const AutoCleanCase& row : cases) {
        SCOPED_TRACE(row.name);
        Session session;
        session.game.setAutoClean(row.autoClean);
        notesAroundCellZero(session);
        session.choose(row.swatch);
        session.view.takeLog();
        session.click(row.cell);
        EXPECT_EQ(session.view.takeLog(), row.expected);
        const int cells[] = {0, 1, 8, 20, 27, 40};
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(cells[k]);
            EXPECT_EQ(session.notesAt(cells[k]), row.after[k]);
        }
        session.expectPictureIsTheNotes();
    }
}

// The candidates of problem 1 hold 6 in cell 0 and in nine cells that see it; worked out apart
// from this code.
TEST(Notes, ARightMoveCleansFilledCandidates) {
    Session session;
    EXPECT_TRUE(session.game.autoClean());
    session.game.fillCandidates();
    session.choose(MAROON);
    session.view.takeLog();
    session.click(0);
    EXPECT_EQ(session.view.takeLog(),
              (Log{"setMistakesText 0", "setTimeText  0: 0: 0", "setCellColor 0 800000",
                   "setCellNotes 0 -", "setCellNotes 1 579", "setCellNotes 7 1578",
                   "setCellNotes 8 157", "setCellNotes 18 1345", "setCellNotes 20 1459",
                   "setCellNotes 27 578", "setCellNotes 36 234578", "setCellNotes 45 23457",
                   "setCellNotes 54 2578", "notesChanged cleaned 0 6 13"}));
}

// Notes of 6 in cells 0, 1 and 40, one edit each; the last is taken back, then maroon (6) fills
// cell 0 and cleans 0 and 1. The two edits that wrote there are now nothing: only the note in 40
// can be made again, and undo goes back no further than the start.
TEST(Notes, UndoNeverBringsBackWhatARightMoveCleaned) {
    Session session;
    session.note(0, 6);
    session.note(1, 6);
    session.note(40, 6);
    session.view.takeLog();

    session.game.undo();
    EXPECT_EQ(session.view.takeLog(), (Log{"setCellNotes 40 -", "notesChanged undone added 40 6"}));
    session.game.redo();
    EXPECT_EQ(session.view.takeLog(), (Log{"setCellNotes 40 6", "notesChanged redone added 40 6"}));
    session.game.undo();
    session.choose(MAROON);
    session.click(0);
    ASSERT_EQ(session.game.cellColor(CellIndex{0}), PALETTE[MAROON]);
    EXPECT_FALSE(session.game.canUndo());
    EXPECT_TRUE(session.game.canRedo());
    session.view.takeLog();

    session.game.undo();
    EXPECT_EQ(session.view.takeLog(), Log{});
    session.game.redo();
    EXPECT_EQ(session.view.takeLog(), (Log{"setCellNotes 40 6", "notesChanged redone added 40 6"}));
    EXPECT_FALSE(session.game.canRedo());
    session.game.undo();
    EXPECT_EQ(session.view.takeLog(), (Log{"setCellNotes 40 -", "notesChanged undone added 40 6"}));
    // The judged move stands.
    EXPECT_EQ(session.game.cellColor(CellIndex{0}), PALETTE[MAROON]);
    EXPECT_EQ(session.game.notes(), Notes{});
    session.expectPictureIsTheNotes();
}

TEST(Notes, UndoAndRedoAcrossFillsAndClears) {
    Session session;
    session.note(40, 1);
    session.game.fillCandidates();
    session.game.clearAllNotes();
    session.view.takeLog();

    session.game.undo();
    Log log = session.view.takeLog();
    ASSERT_EQ(log.size(), 59u + 1u);
    EXPECT_EQ(log.back(), "notesChanged undone allCleared 248");
    EXPECT_EQ(session.game.notes().count(), 248);

    session.game.undo();
    log = session.view.takeLog();
    ASSERT_EQ(log.size(), 59u + 1u);
    EXPECT_EQ(log.back(), "notesChanged undone filled 248");
    EXPECT_EQ(log[0], "setCellNotes 0 -");
    EXPECT_EQ(session.game.notes().count(), 1);
    EXPECT_EQ(session.notesAt(40), "1");

    session.game.redo();
    EXPECT_EQ(session.view.takeLog().back(), "notesChanged redone filled 248");
    EXPECT_EQ(session.notesAt(40), "568");

    // A new edit forgets the clear that could have been made again.
    session.note(40, 5);
    EXPECT_FALSE(session.game.canRedo());
    session.view.takeLog();
    session.game.redo();
    EXPECT_EQ(session.view.takeLog(), Log{});
    session.game.undo();
    session.game.undo();
    session.game.undo();
    EXPECT_EQ(session.view.takeLog().back(), "notesChanged undone added 40 1");
    EXPECT_FALSE(session.game.canUndo());
    EXPECT_EQ(session.game.notes(), Notes{});
    session.expectPictureIsTheNotes();
}

// After a right move has cleaned the history, undo and redo say what they really change, not
// the count the edit had when it was made. Red (1) fills cell 6 and takes red from cell 0's
// notes everywhere in the history; maroon (6) fills cell 0 and cleans 13 of the 248 candidates.
TEST(Notes, UndoAndRedoCountWhatTheyChangeAfterACleaning) {
    struct CountCase {
        const char* name;
        std::function<void(Session&)> edit;
        int cell;
        int swatch;
        std::string undone;
        std::string redone;
    };
    const CountCase cases[] = {
        {"a cell's notes cleared",
         [](Session& s) {
             for (const int digit : {1, 6, 9}) s.note(0, digit);
             s.game.clearCellNotes(CellIndex{0});
         },
         6, RED, "notesChanged undone cellCleared 0 2", "notesChanged redone cellCleared 0 2"},
        {"the candidates filled", [](Session& s) { s.game.fillCandidates(); }, 0, MAROON,
         "notesChanged undone filled 235", "notesChanged redone filled 235"},
        {"every note cleared",
         [](Session& s) {
             s.game.fillCandidates();
             s.game.clearAllNotes();
         },
         0, MAROON, "notesChanged undone allCleared 235", "notesChanged redone allCleared 235"},
    };
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.name);
        Session session;
        row.edit(session);
        session.choose(row.swatch);
        session.click(row.cell);
        ASSERT_EQ(session.game.mistakeCount(), 0);
        session.view.takeLog();
        session.game.undo();
        EXPECT_EQ(session.view.takeLog().back(), row.undone);
        session.game.redo();
        EXPECT_EQ(session.view.takeLog().back(), row.redone);
        session.expectPictureIsTheNotes();
    }
}

// Notes in cells 0 and 40 and a step to redo; then the game reaches the state named.
struct Frozen {
    const char* name;
    std::function<void(Session&)> reach;
};

TEST(Notes, NothingChangesThemWhilePausedOrOnceTheGameIsOver) {
    constexpr std::array<Problem, 1> TWO_LEFT{{withEmptyCells({0, 40})}};
    static const PuzzleBook twoLeft(TWO_LEFT);
    const Frozen states[] = {
        {"paused", [](Session& s) { s.game.togglePause(); }},
        {"minimised", [](Session& s) { s.game.pause(); }},
        {"ten mistakes",
         [](Session& s) {
             s.choose(BLUE);
             for (int i = 0; i < 10; ++i) s.click(36);
         }},
        {"a full board",
         [](Session& s) {
             s.choose(MAROON);
             s.click(0);
             s.choose(CYAN);
             s.click(40);
             ASSERT_TRUE(s.game.solved());
         }},
    };
    const std::function<void(Session&)> edits[] = {
        [](Session& s) { s.note(40, 2); },
        [](Session& s) { s.game.cellRightClicked(CellIndex{40}); },
        [](Session& s) { s.game.clearCellNotes(CellIndex{40}); },
        [](Session& s) { s.game.fillCandidates(); },
        [](Session& s) { s.game.clearAllNotes(); },
        [](Session& s) { s.game.undo(); },
        [](Session& s) { s.game.redo(); },
        [](Session& s) {
            s.game.setNoteMode(true);
            s.view.takeLog();
            s.click(40);
        },
    };
    for (const Frozen& state : states) {
        SCOPED_TRACE(state.name);
        const bool full = std::string_view(state.name) == "a full board";
        Session session(full ? static_cast<const Book&>(twoLeft) : Session::STORED);
        session.note(0, 1);
        session.note(40, 5);
        session.note(40, 6);
        session.game.undo();
        state.reach(session);
        const Notes before = session.game.notes();
        EXPECT_EQ(before.count(), full ? 0 : 2);
        EXPECT_FALSE(session.game.canUndo());
        EXPECT_FALSE(session.game.canRedo());
        for (std::size_t k = 0; k < std::size(edits); ++k) {
            SCOPED_TRACE(k);
            session.view.takeLog();
            edits[k](session);
            EXPECT_EQ(session.view.takeLog(), Log{});
            EXPECT_EQ(session.game.notes(), before);
        }
    }
}

TEST(Notes, APauseKeepsThemAndResumingLetsThemChangeAgain) {
    Session session;
    session.note(40, 5);
    session.game.togglePause();
    session.game.togglePause();
    session.view.takeLog();
    session.game.undo();
    EXPECT_EQ(session.view.takeLog(), (Log{"setCellNotes 40 -", "notesChanged undone added 40 5"}));
}

TEST(Notes, SettingAProblemStartsWithNone) {
    Session session;
    session.note(0, 1);
    session.note(40, 5);
    session.view.takeLog();

    // No problem found: the board stays, and its notes with it.
    session.setProblem("7");
    EXPECT_EQ(session.view.takeLog().size(), 4u);
    EXPECT_EQ(session.notesAt(40), "5");

    session.setProblem("2");
    const Log log = session.view.takeLog();
    ASSERT_EQ(log.size(), 6u + 81u + 81u + 2u);
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"setCellNotes 0 -", "setCellNotes 40 -"}));
    EXPECT_EQ(session.game.notes(), Notes{});
    // A fresh history: nothing of the last problem comes back.
    EXPECT_FALSE(session.game.canUndo());
    session.game.undo();
    EXPECT_EQ(session.view.takeLog(), Log{});
    session.expectPictureIsTheNotes();
}

}  // namespace
}  // namespace irodorin
