// Colours of the game: the palette, the grey of an empty cell, the block lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace irodorin {

// A 24-bit colour, 0xRRGGBB, compared for exact equality.
struct ColorValue {
    std::uint32_t rgb = 0;

    friend constexpr bool operator==(ColorValue, ColorValue) = default;
};

// What cells, overlays and block lines hold before a problem is set: the toolkit's own panel
// colour. It lies outside 24 bits so that it equals no colour the game uses.
inline constexpr ColorValue DEFAULT_PANEL{0x1000000};

inline constexpr int PALETTE_SIZE = 9;
// Swatch 9 is the selected-colour swatch; 0 to 8 are the palette, and digit d stands for d - 1.
inline constexpr int SELECTED_SWATCH = 9;
inline constexpr int SWATCH_COUNT = PALETTE_SIZE + 1;

inline constexpr std::array<ColorValue, PALETTE_SIZE> PALETTE{{
    {0xFF0000},  // red
    {0x0000FF},  // blue
    {0xFFFF00},  // yellow
    {0x008000},  // dark green
    {0x00FFFF},  // cyan
    {0x800000},  // maroon
    {0x00FF00},  // bright green
    {0xFF80FF},  // pink
    {0xFF8000},  // orange
}};

// A palette colour's number, 1 to 9: its place in the palette, the digit that stands for it and
// the key that chooses it. Other colours have none.
constexpr std::optional<int> paletteNumber(ColorValue color) {
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        if (PALETTE[k] == color) return k + 1;
    }
    return std::nullopt;
}

// Equal to no palette colour, so no move is right until a colour has been chosen.
inline constexpr ColorValue START_SELECTED_COLOR{0x00C000};
inline constexpr ColorValue EMPTY_CELL_COLOR{0xC0C0C0};
inline constexpr ColorValue BLOCK_LINE_COLOR{0xC0C0FF};

}  // namespace irodorin
