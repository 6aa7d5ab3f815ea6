// The colour set the window shows and names the nine colours in.
#pragma once

#include "game/color_value.h"
#include "game/colour_sets.h"

namespace irodorin {

// The game's state holds the design's palette whatever the player sees; the window shows and
// names digit d as the d-th colour of the set chosen here. There is one window in a run, so the
// choice is the run's: the window sets it from the settings as it starts and from its menu, and
// repaints and renames what shows the nine. Everything that paints or names one of the nine asks
// through the functions below, which are the only readers of the choice.
void showColourSet(ColourSetId set);
ColourSetId shownColourSet();

// Digit d (1 to 9) in the shown set: its colour and its names.
const SetColour& shownSetColour(int digit);

// What the window shows for a colour of the game's state: a palette colour as the shown set's
// colour of its digit; the selected swatch's start colour, under a set other than the design's,
// as the grey of an empty cell (that start colour runs into one of the other set's colours under
// a deficiency), marked by showsNoColourYet; every other colour as itself.
ColorValue shownColour(ColorValue color);

// Whether a swatch holding `color` marks it as no colour chosen yet, beside its colour: true only
// for the start colour under a set other than the design's, so the design's look is untouched.
bool showsNoColourYet(ColorValue color);

}  // namespace irodorin
