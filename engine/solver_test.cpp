/*
 * Tests the solver's solution count and first solution, and tests the round trip between grid and
 * text. Each case is a grid parsed from text with single cells overwritten. A count above zero is
 * checked by solves, a brute-force rule check that does not use the solver; a count of zero must
 * leave the first solution all zeros.
 */
#include "engine/solver.h"

#include <gtest/gtest.h>

#include <string>

namespace irodorin {
namespace {

// A well-known puzzle and its one solution.
constexpr std::string_view CLASSIC =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr std::string_view CLASSIC_SOLUTION =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// value() throws if the text is not a grid, so a bad constant fails the test at once.
Grid grid(std::string_view text) { return gridFromText(text).value(); }

Grid withCells(std::string_view text, std::initializer_list<std::pair<int, int>> cells) {
    Grid result = grid(text);
    for (const auto& [cell, digit] : cells) result[cell] = static_cast<Digit>(digit);
    return result;
}

// True when `solution` is complete, follows the rule and keeps every given.
bool solves(const Grid& solution, const Grid& givens) {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (solution[cell] < 1 || solution[cell] > 9) return false;
        if (givens[cell] != 0 && givens[cell] != solution[cell]) return false;
        // Compares each cell with all 81 others, 6561 pairs, and counts a pair only when the two
        // cells differ and share a row, column or block.
        for (int other = 0; other < CELL_COUNT; ++other) {
            const CellIndex a(cell);
            const CellIndex b(other);
            const bool peer = cell != other && (a.row() == b.row() || a.column() == b.column() ||
                                                a.block() == b.block());
            if (peer && solution[cell] == solution[other]) return false;
        }
    }
    return true;
}

struct CountCase {
    const char* name;
    Grid givens;
    int limit;
    int count;
};

TEST(Solve, CountsSolutionsUpToTheLimit) {
    // The solution with a rectangle of 6 and 7 over two blocks (rows 1 and 4, columns 4 and 5)
    // taken out: the two digits can swap, and nothing else can change.
    const Grid twoWays = withCells(CLASSIC_SOLUTION, {{3, 0}, {4, 0}, {30, 0}, {31, 0}});
    // Row 1 holds 1 to 8, so its last cell must be 9, which column 9 already has below.
    const Grid noWay =
        withCells(std::string(CELL_COUNT, '0'),
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {17, 9}});
    const Grid empty{};
    // The limit caps the count. twoWays has exactly two solutions, so limit 100 still gives 2
    // while limit 1 stops at 1. The empty grid has many, so its count equals the limit. Limit 0
    // and the digits 10 and -1 give 0.
    const CountCase cases[] = {
        {"classic puzzle", grid(CLASSIC), 2, 1},
        {"full grid", grid(CLASSIC_SOLUTION), 2, 1},
        {"two ways, limit 2", twoWays, 2, 2},
        {"two ways, counted exactly", twoWays, 100, 2},
        {"two ways, limit 1", twoWays, 1, 1},
        {"empty grid", empty, 2, 2},
        {"empty grid, limit 1", empty, 1, 1},
        {"no way", noWay, 2, 0},
        {"limit 0", grid(CLASSIC), 0, 0},
        {"two 5s in a row", withCells(CLASSIC, {{8, 5}}), 2, 0},
        {"two 5s in a column", withCells(CLASSIC, {{72, 5}}), 2, 0},
        {"two 5s in a block", withCells(CLASSIC, {{20, 5}}), 2, 0},
        {"full grid breaking the rule", withCells(CLASSIC_SOLUTION, {{0, 3}}), 2, 0},
        {"digit 10", withCells(CLASSIC, {{2, 10}}), 2, 0},
        {"digit -1", withCells(CLASSIC, {{2, -1}}), 2, 0},
    };
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Solutions solutions = solve(row.givens, row.limit);
        EXPECT_EQ(solutions.count, row.count);
        if (solutions.count > 0) {
            EXPECT_TRUE(solves(solutions.first, row.givens)) << gridText(solutions.first);
        } else {
            EXPECT_EQ(solutions.first, Grid{});
        }
    }
}

TEST(Solve, FindsTheOneSolution) {
    const Solutions solutions = solve(grid(CLASSIC));
    EXPECT_EQ(gridText(solutions.first), CLASSIC_SOLUTION);
}

TEST(GridText, RoundTripsAndRejectsWhatIsNoGrid) {
    EXPECT_EQ(gridText(grid(CLASSIC)), CLASSIC);
    EXPECT_EQ(gridFromText(std::string(CELL_COUNT, '.')), Grid{});
    // An out-of-range digit is written as '?', so cell 0 set to 12 gives "?30".
    EXPECT_EQ(gridText(withCells(CLASSIC, {{0, 12}})).substr(0, 3), "?30");
    // The empty text, a text too short, a letter in place of a digit and 82 characters all fail to
    // parse.
    const char* bad[] = {
        "", "53",
        "x30070000600195000098000060800060003400803001700020006060000280000419005000080079",
        "5300700006001950000980000608000600034008030017000200060600002800004190050000800790"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(gridFromText(text).has_value());
    }
}

}  // namespace
}  // namespace irodorin
