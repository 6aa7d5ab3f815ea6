// Counts and finds the solutions of a grid under the placement rule.
#pragma once

#include "engine/grid.h"

namespace irodorin {

struct Solutions {
    // 0, or the number found, which stops at the limit asked for: with the default limit of 2,
    // 2 means "two or more".
    int count = 0;
    // The first solution found, complete, when count > 0; all zeros otherwise.
    Grid first{};
};

// Solves `givens` (0 for an empty cell). Givens that break the rule (a digit twice in a row,
// column or block) or digits outside 0 to 9 have no solution. Pure, no allocation on the heap.
Solutions solve(const Grid& givens, int limit = 2);

}  // namespace irodorin
