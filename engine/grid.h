// A puzzle grid as the engine reads and writes it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/puzzle_book.h"

namespace irodorin {

// 81 digits in CellIndex order, row by row: 1 to 9, or 0 for a cell that starts empty.
using Grid = std::array<Digit, CELL_COUNT>;

// The grid as 81 characters, '0' for an empty cell, the form the kept files and tests use.
std::string gridText(const Grid& grid);
// The inverse of gridText, also taking '.' for an empty cell; anything else is no grid.
std::optional<Grid> gridFromText(std::string_view text);

}  // namespace irodorin
