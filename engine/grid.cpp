// The 81-character text form of a grid.
#include "engine/grid.h"

namespace irodorin {

std::string gridText(const Grid& grid) {
    std::string text(CELL_COUNT, '0');
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Digit digit = grid[i];
        // A digit out of range has no character of its own; '?' keeps the text 81 long and
        // makes it no grid for gridFromText.
        text[i] = digit >= 0 && digit <= 9 ? static_cast<char>('0' + digit) : '?';
    }
    return text;
}

std::optional<Grid> gridFromText(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(CELL_COUNT)) return std::nullopt;
    Grid grid{};
    for (int i = 0; i < CELL_COUNT; ++i) {
        const char c = text[i];
        if (c == '.') {
            grid[i] = 0;
        } else if (c >= '0' && c <= '9') {
            grid[i] = static_cast<Digit>(c - '0');
        } else {
            return std::nullopt;
        }
    }
    return grid;
}

}  // namespace irodorin
