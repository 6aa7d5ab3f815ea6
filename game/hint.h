// The hint as rules: what a hint is about, and what each of its four levels marks and says.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>

#include "engine/step.h"
#include "game/hint_marks.h"
#include "game/notes.h"

namespace irodorin {

// An empty cell whose notes leave out its colour in the solution.
struct MissingNote {
    int cell = NO_CELL;
    Digit digit = 0;
};
// The first such cell in reading order among the cells with notes; nothing when there is none.
std::optional<MissingNote> findMissingNote(const Grid& solution, const Grid& values,
                                           const Candidates& notes);

// What one hint is about, found when it is asked for and kept for its deeper levels: the first
// cell whose notes leave out its colour, or else the grader's next step (a cell filled from the
// solution when no technique applies).
struct HintPlan {
    std::optional<MissingNote> missingNote;
    Step step;
    // The step removes notes from a cell the player has written none in: level 4 writes the
    // candidates first.
    bool needsNotes = false;

    // What the proof names beside the step, found on the board and the notes it was found on.
    // A naked single: the colours its row, column and block hold (0, 1, 2), each colour only in
    // the first of them that holds it.
    std::array<NoteMask, 3> unitColours{};
    // A naked single the board alone leaves open to more colours: the cell's notes make it, and
    // the step's proof holds, instead of every filled cell around it, one cell for each colour
    // of those notes that the board rules out.
    bool notesMakeSingle = false;
    NoteMask singleNotes = 0;
    // A hidden single: the other open cells of its unit whose notes alone leave its colour out.
    std::bitset<CELL_COUNT> noteCells;
    // The units whose other cells (outside the proof) lose exactly the step's removals, the
    // removed colours wherever they stand: the line of a pointing, the block of a claiming,
    // the unit of a naked subset, the cover lines of a fish. NO_UNIT when the removals are not
    // such a set, and in unused places.
    std::array<int, 3> removalUnits{NO_UNIT, NO_UNIT, NO_UNIT};
};

// `cells` holds the board's filled cells (0 for grey), `notes` the player's notes. A cell
// without notes counts with every colour its row, column and block allow, as a board written
// with 「候補をすべて書き込む」 does. Only for a board with a grey cell left.
HintPlan planHint(const Grid& solution, const Grid& cells, const Notes& notes);

// The marks of level 1 to 3 of a hint, and those left after level 4 has made its move.
HintMarks hintMarks(const HintPlan& plan, int level);
// The empty cells `notes` gives none, given their candidates from the board; the other cells'
// notes as they were. On a board without notes it is what 「候補をすべて書き込む」 writes.
Notes withCandidatesWhereNone(const Notes& notes, const Grid& cells);

// After the completion message: 「（ヒント2回）」 for a helped game, nothing for another.
std::string hintCountText(int hints);

}  // namespace irodorin
