// Problems for the game's tests that are one or two moves from their end.
#pragma once

#include <initializer_list>
#include <string_view>

#include "puzzle/puzzle_book.h"

namespace irodorin {

// The solution of stored problem 1. Row 5 reads 4 6 8 3 5 7 2 9 1: cell 36 is dark green
// (digit 4) and the centre cell 40 is cyan (digit 5); cell 0 is maroon (digit 6).
inline constexpr std::string_view SOLUTION =
    "692438157"
    "174596382"
    "385172964"
    "519284736"
    "468357291"
    "237961548"
    "823615479"
    "751849623"
    "946723815";

// That solution with only `cells` left empty, so that completion is reached in a test or two.
constexpr Problem withEmptyCells(std::initializer_list<int> cells) {
    Problem problem = Problem::fromDigits(SOLUTION, SOLUTION);
    for (const int cell : cells) problem.givens[cell] = 0;
    return problem;
}

}  // namespace irodorin
