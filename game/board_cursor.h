// Where the keyboard's cursor goes on the board.
#pragma once

#include "puzzle/cell_index.h"

namespace irodorin {

enum class CursorMove { Left, Right, Up, Down, RowStart, RowEnd };

// One cell at a time, stopping at the board's edges; RowStart and RowEnd go to the first and
// last cell of the cursor's row.
constexpr CellIndex moveCursor(CellIndex from, CursorMove move) {
    int row = from.row();
    int column = from.column();
    switch (move) {
        case CursorMove::Left:
            if (column > 0) --column;
            break;
        case CursorMove::Right:
            if (column < BOARD_SIZE - 1) ++column;
            break;
        case CursorMove::Up:
            if (row > 0) --row;
            break;
        case CursorMove::Down:
            if (row < BOARD_SIZE - 1) ++row;
            break;
        case CursorMove::RowStart:
            column = 0;
            break;
        case CursorMove::RowEnd:
            column = BOARD_SIZE - 1;
            break;
    }
    return CellIndex{row * BOARD_SIZE + column};
}

}  // namespace irodorin
