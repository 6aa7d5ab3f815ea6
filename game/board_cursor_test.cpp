// The keyboard cursor's moves on the board.
#include "game/board_cursor.h"

#include <gtest/gtest.h>

namespace irodorin {
namespace {

// Cells are numbered row by row, nine to a row, as the Up and Down rows show (40 goes to 31 and to
// 49). So 40 is row 4, column 4, and RowStart takes it to 36. Cells 8 and 72 sit at row ends,
// where Right and Left must stay put rather than step into the neighbouring row.
TEST(MoveCursor, OneCellAtATimeStoppingAtTheEdges) {
    const struct {
        const char* name;
        int from;
        CursorMove move;
        int to;
    } rows[] = {
        {"right", 40, CursorMove::Right, 41},
        {"left", 40, CursorMove::Left, 39},
        {"up", 40, CursorMove::Up, 31},
        {"down", 40, CursorMove::Down, 49},
        {"right across a block line", 2, CursorMove::Right, 3},
        {"left at the left edge", 9, CursorMove::Left, 9},
        {"right at the right edge", 17, CursorMove::Right, 17},
        {"up at the top", 4, CursorMove::Up, 4},
        {"down at the bottom", 76, CursorMove::Down, 76},
        {"right does not wrap to the next row", 8, CursorMove::Right, 8},
        {"left does not wrap to the row above", 72, CursorMove::Left, 72},
        {"row start", 40, CursorMove::RowStart, 36},
        {"row end", 40, CursorMove::RowEnd, 44},
        {"row start at the start", 0, CursorMove::RowStart, 0},
        {"row end on the last row", 73, CursorMove::RowEnd, 80},
    };
    // SCOPED_TRACE tags each failure with its row's name, and EXPECT_EQ lets the loop go on
    // through the remaining rows.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(moveCursor(CellIndex{row.from}, row.move).value, row.to);
    }
}

}  // namespace
}  // namespace irodorin
