// The next step a person would take on a board in play, described for a hint.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/grid.h"
#include "puzzle/book_id.h"

namespace irodorin {

// A cell's candidates: bit d-1 stands for digit d. One mask per cell in CellIndex order.
using Candidates = std::array<std::uint16_t, CELL_COUNT>;

// The grader's techniques, easiest first: the order in which the grader tries them, and the
// order of the levels. Beyond is no technique: no named technique applies, and the step fills
// one cell from the solution.
enum class Technique : std::uint8_t {
    NakedSingle,
    HiddenSingle,
    Pointing,
    Claiming,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    XWing,
    Swordfish,
    XYWing,
    XYZWing,
    Beyond,
};
inline constexpr int TECHNIQUE_COUNT = 13;

// The level that first uses a technique; Level::Expert for Beyond.
constexpr Level techniqueLevel(Technique technique) {
    if (technique <= Technique::HiddenSingle) return Level::Easy;
    if (technique <= Technique::HiddenTriple) return Level::Medium;
    return technique <= Technique::XYZWing ? Level::Hard : Level::Expert;
}

// Units are numbered 0 to 8 for the rows from the top, 9 to 17 for the columns from the left
// and 18 to 26 for the blocks in reading order.
inline constexpr int NO_UNIT = -1;
inline constexpr int NO_CELL = -1;

// One step, as the hint shows it level by level.
struct Step {
    Technique technique = Technique::Beyond;
    // Where to look: a cell for a naked single, the pivot of an XY- or XYZ-wing and a cell filled
    // beyond the techniques; else NO_CELL and one unit (the unit of a hidden single, of a pair or
    // triple, the block of a pointing, the line of a claiming) or, for an X-wing or swordfish,
    // its two or three base lines; unused places hold NO_UNIT.
    int focusCell = NO_CELL;
    std::array<int, 3> focusUnits{NO_UNIT, NO_UNIT, NO_UNIT};
    // The cells that prove the step: for a naked single the filled cells of its row, column and
    // block; for a hidden single the cells holding the digit that keep it out of the unit's
    // other open cells; for locked candidates and fish the places of the digit in the focus
    // units; for pairs and triples their cells; for a wing its pivot and pincers.
    std::bitset<CELL_COUNT> proof;
    // The digits involved as a mask: the subset's digits, the wing's digits, the placed or
    // removed digit.
    std::uint16_t digits = 0;
    // What the step removes from each cell's candidates; all zero for a placement.
    Candidates eliminations{};
    // The cell a placement fills and its digit; NO_CELL and 0 for a removal.
    int placeCell = NO_CELL;
    Digit placeDigit = 0;
};

// For every empty cell, the digits no filled cell of its row, column or block holds; 0 for a
// filled cell. Works from the board alone.
Candidates boardCandidates(const Grid& values);

// The step the grader would take first on this board: `values` holds the filled cells (0 for
// empty), and each empty cell's candidates are `candidates` limited to boardCandidates(values).
// Nothing when the board is full or no technique makes progress. A sound step when every cell's
// candidates hold its solution's digit. Pure; no allocation on the heap.
std::optional<Step> nextStep(const Grid& values, const Candidates& candidates);

// When no technique applies: the empty cell with the fewest candidates (the first in reading
// order among equals) filled from `solution`. Nothing when the board is full.
std::optional<Step> stepBeyondTechniques(const Grid& values, const Candidates& candidates,
                                         const Grid& solution);

}  // namespace irodorin
