// Candidate notes: the colours a player has marked as still possible in the board's empty cells.
#include "game/notes.h"

#include <bit>

namespace irodorin {

// Counts the set bits of the mask, so a cell with notes 1, 2 and 9 (0x103) gives 3.
int noteCount(NoteMask mask) { return std::popcount(static_cast<unsigned>(mask)); }

int Notes::count() const {
    int total = 0;
    for (const NoteMask mask : masks) total += noteCount(mask);
    return total;
}

Notes withNoteToggled(Notes notes, CellIndex cell, int digit) {
    notes.masks[cell.value] ^= noteBit(digit);
    return notes;
}

Notes withCellCleared(Notes notes, CellIndex cell) {
    notes.masks[cell.value] = 0;
    return notes;
}

// With `wide`, the colour's bit goes from every cell that shares a row, column or block with
// `cell`; `cell` counts as seeing itself, but it is cleared whole afterwards anyway. Without
// `wide`, only `cell` changes.
Notes cleanedAfterFill(Notes notes, CellIndex cell, int digit, bool wide) {
    if (wide) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (seeEachOther(CellIndex{i}, cell))
                notes.masks[i] &= static_cast<NoteMask>(~noteBit(digit));
        }
    }
    return withCellCleared(notes, cell);
}

// Two passes: the first gathers, for each row, column and block, the colours already placed in it;
// the second gives each empty cell every colour outside the union of its three sets.
Notes candidateNotes(const std::array<Digit, CELL_COUNT>& board) {
    std::array<NoteMask, BOARD_SIZE> rows{};
    std::array<NoteMask, BOARD_SIZE> columns{};
    std::array<NoteMask, BOARD_SIZE> blocks{};
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        if (board[i] == 0) continue;
        rows[cell.row()] |= noteBit(board[i]);
        columns[cell.column()] |= noteBit(board[i]);
        blocks[cell.block()] |= noteBit(board[i]);
    }
    Notes notes;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        if (board[i] != 0) continue;
        const NoteMask placed = rows[cell.row()] | columns[cell.column()] | blocks[cell.block()];
        // For example, if a cell's row holds 1 and 2 and its block holds 3, the union is 0x7, and
        // the cell gets 0x1FF & ~0x7: colours 4 to 9. Filled cells keep the 0 the Notes value
        // starts with.
        notes.masks[i] = ALL_NOTES & ~placed;
    }
    return notes;
}

}  // namespace irodorin
