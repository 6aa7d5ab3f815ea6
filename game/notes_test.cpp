// Notes as a value, and the history of values that undo and redo walk.
#include "game/notes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "game/note_history.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

// Notes from {cell, digits} pairs, as "setCellNotes" lines write them.
Notes notesOf(std::initializer_list<std::pair<int, const char*>> cells) {
    // Each character '1' to '9' becomes noteBit(c - '0') and is ORed into the cell's mask, so a
    // digit written twice adds nothing.
    Notes notes;
    for (const auto& [cell, digits] : cells) {
        for (const char* digit = digits; *digit != '\0'; ++digit) {
            notes.masks[cell] |= noteBit(*digit - '0');
        }
    }
    return notes;
}

// Gives a cell's notes in the form these tests compare: "129" for colours 1, 2 and 9, and "-" for
// none.
std::string text(const Notes& notes, int cell) {
    return RecordingView::notesText(notes.at(CellIndex{cell}));
}

// Colours 2, 9 and 1 set bits 1, 8 and 0, which makes 0x103. Toggling 2 a second time takes it
// away again, leaving two notes.
TEST(Notes, ToggleAddsAndRemovesOneColour) {
    Notes notes;
    notes = withNoteToggled(notes, CellIndex{40}, 2);
    notes = withNoteToggled(notes, CellIndex{40}, 9);
    notes = withNoteToggled(notes, CellIndex{40}, 1);
    EXPECT_EQ(text(notes, 40), "129");
    EXPECT_EQ(notes.masks[40], 0x103);
    EXPECT_TRUE(notes.has(CellIndex{40}, 9));
    EXPECT_FALSE(notes.has(CellIndex{40}, 8));
    notes = withNoteToggled(notes, CellIndex{40}, 2);
    EXPECT_EQ(text(notes, 40), "19");
    EXPECT_EQ(notes.count(), 2);
    EXPECT_EQ(withCellCleared(notes, CellIndex{40}), Notes{});
}

// Cell 40 is row 4, column 4, block 4. Cell 29 is row 3, column 2, block 3, and cell 51 is row 5,
// column 6, block 5, so neither sees 40. Cell 26 sees 8 through column 8, and 60 sees 80 through
// block 8. Each pair is checked in both orders.
TEST(Notes, CellsSeeTheirRowColumnAndBlockOnly) {
    struct Case {
        int a;
        int b;
        bool see;
    };
    const Case cases[] = {
        {40, 40, true},  {40, 36, true}, {40, 44, true}, {40, 4, true},
        {40, 76, true},  {40, 30, true}, {40, 50, true}, {40, 29, false},
        {40, 51, false}, {0, 20, true},  {0, 80, false}, {0, 21, false},
        {8, 72, false},  {26, 8, true},  {60, 80, true}, {60, 63, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.a) + " and " + std::to_string(row.b));
        EXPECT_EQ(seeEachOther(CellIndex{row.a}, CellIndex{row.b}), row.see);
        EXPECT_EQ(seeEachOther(CellIndex{row.b}, CellIndex{row.a}), row.see);
    }
}

// Colour 5 goes into the centre cell 40: its row is 36 to 44, its column 4, 13, ... 76, and its
// block 30 to 32, 39 to 41 and 48 to 50.
TEST(Notes, AFillCleansItsCellAndWhenWideItsColourAroundIt) {
    // Cells 29, 51, 0 and 80 lie outside cell 40's row, column and block, so they keep their 5.
    // Cells 44, 76 and 50 hold only 5, so the wide clean empties them, and they are absent from
    // the expected value.
    const Notes before = notesOf({{40, "1578"},
                                  {36, "56"},
                                  {44, "5"},
                                  {4, "45"},
                                  {76, "5"},
                                  {30, "59"},
                                  {50, "5"},
                                  {29, "5"},
                                  {51, "5"},
                                  {0, "5"},
                                  {80, "15"}});
    const Notes wide = cleanedAfterFill(before, CellIndex{40}, 5, true);
    EXPECT_EQ(
        wide,
        notesOf({{36, "6"}, {4, "4"}, {30, "9"}, {29, "5"}, {51, "5"}, {0, "5"}, {80, "15"}}));
    const Notes narrow = cleanedAfterFill(before, CellIndex{40}, 5, false);
    Notes expected = before;
    expected.masks[40] = 0;
    EXPECT_EQ(narrow, expected);
}

// Stored problem 1's givens; the expected candidates were worked out apart from this code.
TEST(Notes, CandidatesComeFromTheBoardAlone) {
    const Problem problem = PuzzleBook().problems()[0];
    const Notes notes = candidateNotes(problem.givens);
    EXPECT_EQ(notes.count(), 248);
    EXPECT_EQ(text(notes, 0), "1567");
    EXPECT_EQ(text(notes, 1), "5679");
    EXPECT_EQ(text(notes, 5), "18");
    EXPECT_EQ(text(notes, 40), "568");
    EXPECT_EQ(text(notes, 80), "1235");
    // Every cell with a given gets no note, and every empty cell of this problem keeps at least
    // one candidate.
    for (int i = 0; i < CELL_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes.masks[i] == 0, problem.givens[i] != 0);
    }

    // A filled cell counts like a given: 6 in cell 0 leaves cell 1 (same row and block) 5 7 9.
    auto board = problem.givens;
    // Colour 6 was among cell 0's candidates (1567); cell 40 shares no unit with cell 0, so its
    // notes stay the same.
    board[0] = 6;
    const Notes after = candidateNotes(board);
    EXPECT_EQ(text(after, 0), "-");
    EXPECT_EQ(text(after, 1), "579");
    EXPECT_EQ(text(after, 40), "568");

    // A full board has no candidates, and an empty one every colour everywhere.
    EXPECT_EQ(candidateNotes(problem.solution), Notes{});
    // The empty board {} holds no colour anywhere, so each of the 81 cells gets all 9 colours: 729
    // notes.
    EXPECT_EQ(candidateNotes({}).count(), 81 * 9);
}

// The kind of edit a single note written in `cell` makes, just done, with a count of one.
NoteChange added(int cell, int digit) {
    return {NoteChange::Kind::Added, NoteChange::Act::Done, CellIndex{cell}, digit, 1};
}

TEST(NoteHistory, UndoAndRedoWalkTheValues) {
    const Notes a = notesOf({{0, "1"}});
    const Notes b = notesOf({{0, "1"}, {40, "2"}});
    NoteHistory history(a);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());

    // `a` equals the current value, so record returns without adding a step, and there is still
    // nothing to undo.
    history.record(a, added(0, 1));
    EXPECT_FALSE(history.canUndo()) << "an edit that changes nothing is no step";
    history.record(b, added(40, 2));
    EXPECT_EQ(history.current(), b);
    ASSERT_TRUE(history.canUndo());

    NoteChange undone = added(40, 2);
    undone.act = NoteChange::Act::Undone;
    EXPECT_EQ(history.undo(), undone);
    EXPECT_EQ(history.current(), a);
    EXPECT_TRUE(history.canRedo());
    NoteChange redone = added(40, 2);
    redone.act = NoteChange::Act::Redone;
    EXPECT_EQ(history.redo(), redone);
    EXPECT_EQ(history.current(), b);

    // A new edit after an undo forgets what could have been redone.
    history.undo();
    // Recording after the undo cuts the steps back to the current one, so the step holding `b` is
    // lost.
    history.record(notesOf({{0, "13"}}), added(0, 3));
    EXPECT_FALSE(history.canRedo());
    history.undo();
    EXPECT_EQ(history.current(), a);
    EXPECT_FALSE(history.canUndo());
}

// Steps, each the value after an edit: {} → 0:6 → 0:6 1:6 → 0:6 1:6 40:6 → 0:6 1:6 40:6 80:3,
// with the player back at the third. Colour 6 then fills cell 0.
TEST(NoteHistory, AFillCleansEveryValueAndDropsTheStepsItEmptied) {
    struct Case {
        const char* name;
        bool wide;
        // Values left, oldest first, and the index of the current one.
        std::vector<Notes> values;
        std::size_t current;
    };
    const Case cases[] = {
        {"wide: the two steps that only wrote 6 near cell 0 go",
         true,
         {Notes{}, notesOf({{40, "6"}}), notesOf({{40, "6"}, {80, "3"}})},
         0},
        {"narrow: only the step that wrote in cell 0 goes",
         false,
         {Notes{}, notesOf({{1, "6"}}), notesOf({{1, "6"}, {40, "6"}}),
          notesOf({{1, "6"}, {40, "6"}, {80, "3"}})},
         1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        NoteHistory history;
        // The history holds five values ({} and four recorded), and the two undos leave index 2
        // current: 0:6 1:6.
        history.record(notesOf({{0, "6"}}), added(0, 6));
        history.record(notesOf({{0, "6"}, {1, "6"}}), added(1, 6));
        history.record(notesOf({{0, "6"}, {1, "6"}, {40, "6"}}), added(40, 6));
        history.record(notesOf({{0, "6"}, {1, "6"}, {40, "6"}, {80, "3"}}), added(80, 3));
        history.undo();
        history.undo();

        // Wide: cells 0 and 1 lose their 6, so the values become {}, {}, {}, 40:6 and 40:6 80:3.
        // The equal neighbours collapse to three values, and the current value {} maps to index 0.
        // Narrow: only cell 0 is cleared, giving {}, {}, 1:6 and so on. The old index 2 then lands
        // on kept index 1.
        history.cleanAfterFill(CellIndex{0}, 6, row.wide);

        EXPECT_EQ(history.current(), row.values[row.current]);
        int undos = 0;
        // Counts the undos back to the start, then redoes forward and checks each value in turn.
        while (history.canUndo()) {
            history.undo();
            ++undos;
        }
        EXPECT_EQ(undos, static_cast<int>(row.current));
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(history.current(), row.values[i]);
            if (i + 1 < row.values.size()) {
                ASSERT_TRUE(history.canRedo());
                history.redo();
            }
        }
        EXPECT_FALSE(history.canRedo());
    }
}

TEST(NoteHistory, KeepsTheLastTenThousandEdits) {
    NoteHistory history;
    Notes notes;
    // Each toggle changes the notes, so every record adds a step. 10005 records plus the start
    // make 10006 values. The limit keeps 10001 of them, which is 10000 undos.
    for (int i = 0; i < 10005; ++i) {
        notes = withNoteToggled(notes, CellIndex{i % CELL_COUNT}, 1 + i / CELL_COUNT % 9);
        history.record(notes, added(i % CELL_COUNT, 1));
    }
    int undos = 0;
    while (history.canUndo()) {
        history.undo();
        ++undos;
    }
    EXPECT_EQ(undos, 10000);
}

}  // namespace
}  // namespace irodorin
