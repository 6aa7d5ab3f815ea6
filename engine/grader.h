// Rates a puzzle by the hardest technique a person needs to solve it.
#pragma once

#include "engine/grid.h"
#include "puzzle/book_id.h"

namespace irodorin {

// The level of givens that have exactly one solution: the easiest level whose techniques
// solve it, or Level::Expert when none does. Undefined for givens without exactly one solution.
Level grade(const Grid& givens);

}  // namespace irodorin
