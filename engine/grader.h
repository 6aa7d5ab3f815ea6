// Rates a puzzle by the hardest technique a person needs to solve it.
#pragma once

#include "engine/grid.h"
#include "puzzle/book_id.h"

namespace irodorin {

// The level of givens that have exactly one solution: the easiest level whose techniques
// solve it, or Level::Expert when none does. Undefined for givens without exactly one solution.
Level grade(const Grid& givens);

// The givens with every cell filled that the techniques of `level` reach (those of Level::Hard
// for Level::Expert); 0 where they do not. For givens with exactly one solution every filled
// cell holds that solution's digit.
Grid fillByTechniques(const Grid& givens, Level level);

}  // namespace irodorin
