// The colour sets a player may see the nine in: each a table of nine colours with their names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/color_value.h"

namespace irodorin {

// Digit d is always the d-th colour of whichever set is shown: the rules, the kept games and the
// hints hold the design's PALETTE, and a set only changes how the window shows and names it.
enum class ColourSetId { Design, Distinct };

struct SetColour {
    ColorValue value;
    // The name in the game's own language, the source of its translations, and its English.
    std::string_view japanese;
    std::string_view english;
};

struct ColourSet {
    ColourSetId id;
    // The word the settings file keeps, the same in every language.
    std::string_view key;
    std::array<SetColour, PALETTE_SIZE> colours;
};

inline constexpr ColourSet DESIGN_COLOURS{ColourSetId::Design,
                                          "design",
                                          {{{PALETTE[0], "赤", "red"},
                                            {PALETTE[1], "青", "blue"},
                                            {PALETTE[2], "黄", "yellow"},
                                            {PALETTE[3], "緑", "green"},
                                            {PALETTE[4], "水色", "light blue"},
                                            {PALETTE[5], "茶", "brown"},
                                            {PALETTE[6], "黄緑", "yellow-green"},
                                            {PALETTE[7], "ピンク", "pink"},
                                            {PALETTE[8], "オレンジ", "orange"}}}};

// Nine colours that stay apart under normal vision and the three full colour-vision deficiencies
// as the tests model them, and apart from the grey of an empty cell, the block lines and black.
inline constexpr ColourSet DISTINCT_COLOURS{ColourSetId::Distinct,
                                            "distinct",
                                            {{{{0x970000}, "えんじ", "maroon"},
                                              {{0x0000FF}, "青", "blue"},
                                              {{0xFFF529}, "黄", "yellow"},
                                              {{0x1E6C55}, "深緑", "dark green"},
                                              {{0xA881FF}, "藤色", "lavender"},
                                              {{0x5C3A67}, "紫", "aubergine"},
                                              {{0x67A481}, "緑", "jade"},
                                              {{0xADFFC9}, "薄緑", "pale mint"},
                                              {{0xDB6917}, "オレンジ", "orange"}}}};

inline constexpr std::array<const ColourSet*, 2> COLOUR_SETS{&DESIGN_COLOURS, &DISTINCT_COLOURS};

constexpr const ColourSet& colourSet(ColourSetId id) {
    return id == ColourSetId::Distinct ? DISTINCT_COLOURS : DESIGN_COLOURS;
}

// The set a settings word names; none for any other word.
constexpr std::optional<ColourSetId> colourSetFromKey(std::string_view key) {
    for (const ColourSet* set : COLOUR_SETS) {
        if (set->key == key) return set->id;
    }
    return std::nullopt;
}

}  // namespace irodorin
