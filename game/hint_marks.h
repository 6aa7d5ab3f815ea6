// What the board shows of a hint, as the game tells the window.
#pragma once

#include <bitset>

#include "game/notes.h"
#include "puzzle/cell_index.h"

namespace irodorin {

inline constexpr int HINT_LEVELS = 4;
inline constexpr int UNIT_COUNT_ON_BOARD = 27;

// What the board shows of a hint: rings and outlines over the cells, never a fill. Units are
// numbered as in Step: 0 to 8 the rows, 9 to 17 the columns, 18 to 26 the blocks.
struct HintMarks {
    // Where to look: cells ringed one by one, and units outlined whole.
    std::bitset<CELL_COUNT> focusCells;
    std::bitset<UNIT_COUNT_ON_BOARD> focusUnits;
    // The cells that prove the step.
    std::bitset<CELL_COUNT> proofCells;
    // Notes struck through where they stand in their cells: what the step removes.
    Notes struck;
    // Places in their cells where a note belongs and is missing.
    Notes missing;
    // The cell a placement fills (-1 for none), ringed in the colour it takes (placeDigit); once
    // the hint has filled it, `placed` marks it as a move the hint gave.
    int placeCell = -1;
    int placeDigit = 0;
    bool placed = false;

    bool empty() const { return *this == HintMarks{}; }
    friend bool operator==(const HintMarks&, const HintMarks&) = default;
};

}  // namespace irodorin
