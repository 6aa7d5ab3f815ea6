// A board cell's number, 0 to 80, row by row from the top left.
#pragma once

namespace irodorin {

inline constexpr int BOARD_SIZE = 9;
inline constexpr int CELL_COUNT = BOARD_SIZE * BOARD_SIZE;

// Cells, answer overlays and puzzle grids all share this numbering, so it is the one
// place that knows how a number maps to a row, a column and a 3 x 3 block.
struct CellIndex {
    int value = 0;

    constexpr explicit CellIndex(int index) : value(index) {}

    constexpr int row() const { return value / BOARD_SIZE; }
    constexpr int column() const { return value % BOARD_SIZE; }
    // Blocks are numbered like cells: 0 to 8, row by row.
    constexpr int block() const { return row() / 3 * 3 + column() / 3; }
    constexpr bool isValid() const { return value >= 0 && value < CELL_COUNT; }

    friend constexpr bool operator==(CellIndex, CellIndex) = default;
};

}  // namespace irodorin
