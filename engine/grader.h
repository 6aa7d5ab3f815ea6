// Rates a puzzle by the hardest technique a person needs to solve it.
#pragma once

#include <cstdint>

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

// The grade and, where the techniques reach it, the solution, in one pass: what checking and
// making a puzzle need. Every technique is a sound deduction, so a full grid that keeps the rule
// and the givens is the only solution there is.
struct Grading {
    // As grade() gives it when `solved`; Level::Expert otherwise.
    Level level = Level::Expert;
    // True when the techniques filled every cell without breaking the rule: the givens then
    // have exactly one solution, `solution`. False says nothing about how many.
    bool solved = false;
    Grid solution{};
    // Bit t set when Technique t made progress, solved or not.
    std::uint16_t techniques = 0;
};
// With the techniques up to `ceiling` only (those of Level::Hard for Level::Expert), which
// solve exactly the unique puzzles graded `ceiling` or easier, and give up sooner on others.
Grading gradeAndSolve(const Grid& givens, Level ceiling = Level::Hard);

}  // namespace irodorin
