// Makes a graded problem from its level and number alone: a random full grid, then clues taken
// away in symmetric pairs for as long as the puzzle keeps one solution and stays within the
// level, until one lands exactly on the level.
#include "engine/generator.h"

#include "engine/grader.h"
#include "engine/random_stream.h"
#include "engine/solver.h"
#include "engine/units.h"

namespace irodorin {

namespace {

using detail::digitBit;
using detail::Mask;
using detail::RandomStream;

// Cells i and 80 - i go together; the centre, 40, goes alone.
inline constexpr int PAIR_COUNT = CELL_COUNT / 2 + 1;
// Removal orders tried on one full grid before a new grid is drawn.
inline constexpr int ORDERS_PER_GRID = 4;

// Fills `grid` from cell `cell` on, trying the digits of each cell in a random order.
// Backtracks; a full grid always exists from an empty board, so the top call succeeds.
bool fill(Grid& grid, std::array<Mask, detail::UNIT_COUNT>& used, int cell, RandomStream& stream) {
    if (cell == CELL_COUNT) return true;
    const auto& units = detail::UNITS.unitsOf[cell];
    const Mask taken = static_cast<Mask>(used[units[0]] | used[units[1]] | used[units[2]]);
    int digits[9];
    int count = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (!(taken & digitBit(digit))) digits[count++] = digit;
    }
    stream.shuffle(digits, static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const Mask bit = digitBit(digits[i]);
        grid[cell] = static_cast<Digit>(digits[i]);
        for (const std::uint8_t unit : units) used[unit] = static_cast<Mask>(used[unit] | bit);
        if (fill(grid, used, cell + 1, stream)) return true;
        for (const std::uint8_t unit : units) used[unit] = static_cast<Mask>(used[unit] & ~bit);
    }
    grid[cell] = 0;
    return false;
}

Grid fullGrid(RandomStream& stream) {
    Grid grid{};
    std::array<Mask, detail::UNIT_COUNT> used{};
    fill(grid, used, 0, stream);
    return grid;
}

// Whether the givens have one solution and grade at most `level`. Singles alone answer both at
// once for the easiest level, as they solve exactly its unique puzzles, and give up at once on
// others; the harder techniques take longer to give up on a puzzle of many solutions than the
// solver takes to find two.
bool withinLevel(const Grid& givens, Level level) {
    if (level == Level::Easy) return gradeAndSolve(givens, Level::Easy).solved;
    if (solve(givens, 2).count != 1) return false;
    // Every unique puzzle is within the hardest level.
    return level == Level::Expert || grade(givens) <= level;
}

}  // namespace

Problem generate(Level level, std::uint32_t number) {
    // A fixed tag keeps these streams apart from any other use of the same seeding.
    constexpr std::uint64_t TAG = 0x49524F444F52494EULL;
    RandomStream stream(TAG ^ (static_cast<std::uint64_t>(level) << 32) ^ number);
    for (;;) {
        Problem problem;
        problem.solution = fullGrid(stream);
        for (int order = 0; order < ORDERS_PER_GRID; ++order) {
            int pairs[PAIR_COUNT];
            for (int i = 0; i < PAIR_COUNT; ++i) pairs[i] = i;
            stream.shuffle(pairs);
            Grid givens = problem.solution;
            for (const int pair : pairs) {
                const int mirror = CELL_COUNT - 1 - pair;
                givens[pair] = 0;
                givens[mirror] = 0;
                if (!withinLevel(givens, level)) {
                    givens[pair] = problem.solution[pair];
                    givens[mirror] = problem.solution[mirror];
                }
            }
            if (grade(givens) == level) {
                problem.givens = givens;
                return problem;
            }
        }
    }
}

}  // namespace irodorin
