// The colour set the window shows and names the nine colours in.
#include "desktop/shown_colours.h"

namespace irodorin {
namespace {

// The run's one choice; see the header for why it is not a member of the window.
ColourSetId g_shownSet = ColourSetId::Design;

}  // namespace

void showColourSet(ColourSetId set) { g_shownSet = set; }

ColourSetId shownColourSet() { return g_shownSet; }

const SetColour& shownSetColour(int digit) {
    return colourSet(g_shownSet).colours[static_cast<std::size_t>(digit - 1)];
}

ColorValue shownColour(ColorValue color) {
    if (g_shownSet == ColourSetId::Design) return color;
    if (const auto number = paletteNumber(color)) return shownSetColour(*number).value;
    return color == START_SELECTED_COLOR ? EMPTY_CELL_COLOR : color;
}

bool showsNoColourYet(ColorValue color) {
    return g_shownSet != ColourSetId::Design && color == START_SELECTED_COLOR;
}

}  // namespace irodorin
