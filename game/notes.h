// Candidate notes: the colours a player has marked as still possible in the board's empty cells.
#pragma once

#include <array>
#include <cstdint>

#include "puzzle/cell_index.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

// One cell's notes: bit d - 1 stands for the palette colour numbered d (1 to 9).
using NoteMask = std::uint16_t;
inline constexpr NoteMask ALL_NOTES = 0x1FF;

constexpr NoteMask noteBit(int digit) { return static_cast<NoteMask>(1u << (digit - 1)); }

// How many notes a mask holds.
int noteCount(NoteMask mask);

// The notes of the whole board as a plain value: PuzzleGame holds one, its undo history holds
// earlier ones, and the saved game keeps one. Nothing here knows which cells are empty; the
// game keeps notes to its grey cells, and the saved game's reader checks it.
struct Notes {
    std::array<NoteMask, CELL_COUNT> masks{};

    NoteMask at(CellIndex cell) const { return masks[cell.value]; }
    bool has(CellIndex cell, int digit) const { return (at(cell) & noteBit(digit)) != 0; }
    // Notes on the whole board.
    int count() const;

    friend bool operator==(const Notes&, const Notes&) = default;
};

// What a note command did, or what a right move's cleaning took away, for the window to
// announce; the cells it changed have already been told one by one.
struct NoteChange {
    enum class Kind : std::uint8_t {
        // Colour `digit` written in `cell`.
        Added,
        // Colour `digit` taken from `cell`.
        Removed,
        // `count` notes taken from `cell`.
        CellCleared,
        // Every empty cell given its candidates: `count` notes on the board after it.
        Filled,
        // `count` notes taken from the board.
        AllCleared,
        // A right move filled `cell` with `digit` and took `count` notes away.
        Cleaned,
    };
    // Whether the edit was just made, or taken back or made again from the history.
    enum class Act : std::uint8_t { Done, Undone, Redone };

    Kind kind = Kind::Added;
    Act act = Act::Done;
    CellIndex cell{0};
    int digit = 0;
    int count = 0;

    friend bool operator==(const NoteChange&, const NoteChange&) = default;
};

// Whether two cells share a row, a column or a block: a colour placed in one is ruled out of
// the other.
constexpr bool seeEachOther(CellIndex a, CellIndex b) {
    return a.row() == b.row() || a.column() == b.column() || a.block() == b.block();
}

// `notes` with colour `digit` (1 to 9) added to `cell`, or taken away if it was there.
Notes withNoteToggled(Notes notes, CellIndex cell, int digit);
// `notes` with every note of `cell` taken away.
Notes withCellCleared(Notes notes, CellIndex cell);
// What a right move that fills `cell` with `digit` leaves: none in that cell, and with `wide`,
// none of that colour in its row, column or block either.
Notes cleanedAfterFill(Notes notes, CellIndex cell, int digit, bool wide);
// Every empty cell (0 on `board`, which holds the palette digit of each other cell) with the
// colours its row, column and block do not hold yet; no note elsewhere. It reads the board
// alone, never the solution, so it tells the player nothing the board does not.
Notes candidateNotes(const std::array<Digit, CELL_COUNT>& board);

}  // namespace irodorin
