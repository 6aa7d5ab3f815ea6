// Makes the problems of the graded books, the same on every machine and in every version.
#pragma once

#include <cstdint>

#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

// Every whole number from 1 to this is a problem of every level.
inline constexpr std::uint32_t GRADED_BOOK_SIZE = 1'000'000;

// Problem `number` (1 to GRADED_BOOK_SIZE) of `level`: givens in 180-degree rotational
// symmetry with exactly one solution, graded exactly `level`. Always returns; never gives up.
Problem generate(Level level, std::uint32_t number);

}  // namespace irodorin
