// The stored problems are sound puzzles, and a problem number finds exactly its problem.
#include "puzzle/puzzle_book.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace irodorin {
namespace {

using Grid = std::array<Digit, CELL_COUNT>;

// Counts the completions of a grid by the placement rules, stopping at `limit`. It always
// fills the cell with the fewest candidates, so even a sparse grid is solved in milliseconds.
class Solver {
public:
    // Records every nonzero digit in the row, column and block masks before any search; cells
    // holding 0 stay empty and are what countCompletions fills.
    explicit Solver(const Grid& grid) : m_grid(grid) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (m_grid[i] != 0) place(CellIndex{i}, m_grid[i]);
        }
    }

    // A depth-first search that always branches on the empty cell with the fewest candidates.
    // bestCount starts at 10, above the nine a cell can have, so the first empty cell always
    // becomes best. A cell with no candidates has count 0 and cannot be beaten, so it stays best;
    // the digit loop then tries nothing and this branch returns 0.
    int countCompletions(int limit) {
        int best = -1;
        unsigned bestCandidates = 0;
        int bestCount = 10;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (m_grid[i] != 0) continue;
            const unsigned candidates = candidatesOf(CellIndex{i});
            const int count = std::popcount(candidates);
            if (count < bestCount) {
                best = i;
                bestCandidates = candidates;
                bestCount = count;
            }
        }
        // No empty cell is left, so the grid is one completion: it is counted once and kept. After
        // a search that found exactly one completion, the kept grid is that one.
        if (best < 0) {
            m_completion = m_grid;
            return 1;
        }
        int found = 0;
        // Passing limit - found caps the whole search. With limit 2, once the first digit's branch
        // has found 1, the next branch may find at most 1 more, and the loop stops at 2; this is
        // how the empty grid returns 2 rather than counting every filled board.
        for (Digit digit = 1; digit <= 9 && found < limit; ++digit) {
            if ((bestCandidates & bit(digit)) == 0) continue;
            place(CellIndex{best}, digit);
            found += countCompletions(limit - found);
            // Undoes the placement so the masks are as they were before the next digit is tried.
            // Clearing the bits is exact because the digit was a candidate, so no other cell of
            // that row, column or block holds it.
            remove(CellIndex{best}, digit);
        }
        return found;
    }

    // The last completion found.
    const Grid& completion() const { return m_completion; }

private:
    // Digits 1 to 9 use bits 1 to 9 and bit 0 stays unused, so 0x3FE is the mask of all nine
    // digits.
    static unsigned bit(Digit digit) { return 1u << digit; }

    unsigned candidatesOf(CellIndex cell) const {
        const unsigned used =
            m_rowUsed[cell.row()] | m_columnUsed[cell.column()] | m_blockUsed[cell.block()];
        // The complement, kept to bits 1 to 9: a digit is a candidate when none of the cell's row,
        // column or block has used it.
        return ~used & 0x3FEu;
    }
    void place(CellIndex cell, Digit digit) {
        m_grid[cell.value] = digit;
        m_rowUsed[cell.row()] |= bit(digit);
        m_columnUsed[cell.column()] |= bit(digit);
        m_blockUsed[cell.block()] |= bit(digit);
    }
    void remove(CellIndex cell, Digit digit) {
        m_grid[cell.value] = 0;
        m_rowUsed[cell.row()] &= ~bit(digit);
        m_columnUsed[cell.column()] &= ~bit(digit);
        m_blockUsed[cell.block()] &= ~bit(digit);
    }

    Grid m_grid;
    Grid m_completion{};
    std::array<unsigned, BOARD_SIZE> m_rowUsed{};
    std::array<unsigned, BOARD_SIZE> m_columnUsed{};
    std::array<unsigned, BOARD_SIZE> m_blockUsed{};
};

TEST(Solver, CountsCompletionsOfSmallCases) {
    // The solver is the judge of the data below, so it must itself tell one completion from
    // several, and a grid that has none.
    const Problem& first = PuzzleBook().problems()[0];
    Grid oneHole = first.solution;
    // Cell 40 is the centre. With only that cell empty, its row leaves a single digit, so there is
    // exactly one completion.
    oneHole[40] = 0;
    EXPECT_EQ(Solver(oneHole).countCompletions(2), 1);

    // Rows 4 and 5 hold 1 6 in columns 2 and 9 and 6 1 below them; with those four cells
    // empty, the two digits may swap.
    Grid twoWays = first.solution;
    for (const int cell : {28, 35, 37, 44}) twoWays[cell] = 0;
    EXPECT_EQ(Solver(twoWays).countCompletions(2), 2);
    // With limit 1 the search stops after the first of the two completions, and the empty grid
    // likewise reports 2, the limit, rather than its full count.
    EXPECT_EQ(Solver(twoWays).countCompletions(1), 1);
    EXPECT_EQ(Solver(Grid{}).countCompletions(2), 2);

    Grid clash = first.solution;
    clash[0] = 0;
    clash[1] = 6;  // the 6 of cell 0 moved beside it: cell 0 has no digit left
    EXPECT_EQ(Solver(clash).countCompletions(2), 0);
}

TEST(PuzzleBook, GivensAreSolutionDigits) {
    const PuzzleBook book;
    for (std::size_t p = 0; p < book.problems().size(); ++p) {
        const Problem& problem = book.problems()[p];
        for (int i = 0; i < CELL_COUNT; ++i) {
            SCOPED_TRACE("problem " + std::to_string(p + 1) + ", cell " + std::to_string(i));
            const CellIndex cell{i};
            EXPECT_GE(problem.solutionDigit(cell), 1);
            EXPECT_LE(problem.solutionDigit(cell), 9);
            if (problem.givenDigit(cell) != 0) {
                EXPECT_EQ(problem.givenDigit(cell), problem.solutionDigit(cell));
            }
        }
    }
}

TEST(PuzzleBook, GivenCounts) {
    const PuzzleBook book;
    // ASSERT rather than EXPECT: with a book of other than five problems, the loop below could
    // index past its end.
    ASSERT_EQ(book.problems().size(), 5u);
    const std::array<int, 5> expected{22, 26, 24, 26, 25};
    for (std::size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        int givens = 0;
        for (const Digit digit : book.problems()[p].givens) givens += digit != 0 ? 1 : 0;
        EXPECT_EQ(givens, expected[p]);
    }
}

TEST(PuzzleBook, SolutionsAreValidGrids) {
    const PuzzleBook book;
    for (std::size_t p = 0; p < book.problems().size(); ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        std::array<unsigned, BOARD_SIZE> rows{};
        std::array<unsigned, BOARD_SIZE> columns{};
        std::array<unsigned, BOARD_SIZE> blocks{};
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CellIndex cell{i};
            const unsigned bit = 1u << book.problems()[p].solutionDigit(cell);
            rows[cell.row()] |= bit;
            columns[cell.column()] |= bit;
            blocks[cell.block()] |= bit;
        }
        for (int k = 0; k < BOARD_SIZE; ++k) {
            SCOPED_TRACE("row, column and block " + std::to_string(k));
            // Nine cells that set bits only among 1 to 9 give 0x3FE only when all nine digits
            // appear, so each digit appears exactly once. A 0 digit would set bit 0 and fail the
            // equality.
            EXPECT_EQ(rows[k], 0x3FEu);
            EXPECT_EQ(columns[k], 0x3FEu);
            EXPECT_EQ(blocks[k], 0x3FEu);
        }
    }
}

TEST(PuzzleBook, GivensHaveExactlyTheStoredSolution) {
    const PuzzleBook book;
    for (std::size_t p = 0; p < book.problems().size(); ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        const Problem& problem = book.problems()[p];
        Solver solver(problem.givens);
        // A limit of 2 is enough to tell one completion from several. ASSERT stops the test before
        // completion() is compared, because after a search with several completions it would hold
        // only the last one found.
        ASSERT_EQ(solver.countCompletions(2), 1);
        EXPECT_EQ(solver.completion(), problem.solution);
    }
}

TEST(PuzzleBook, RowsAsTabled) {
    // One row of each problem as printed, to catch a grid that is valid but not the one meant.
    struct Row {
        int problem;
        int row;
        std::array<Digit, 9> solution;
        std::array<Digit, 9> givens;
    };
    const Row rows[] = {
        {1, 1, {6, 9, 2, 4, 3, 8, 1, 5, 7}, {0, 0, 2, 4, 3, 0, 0, 0, 0}},
        {1, 9, {9, 4, 6, 7, 2, 3, 8, 1, 5}, {9, 4, 0, 7, 0, 0, 0, 0, 0}},
        {2, 5, {6, 2, 7, 8, 4, 5, 1, 3, 9}, {0, 2, 0, 8, 0, 0, 1, 3, 0}},
        {3, 7, {9, 5, 7, 6, 1, 3, 2, 8, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {4, 6, {6, 4, 1, 7, 5, 3, 2, 9, 8}, {6, 4, 1, 0, 0, 3, 0, 9, 0}},
        {5, 9, {8, 9, 1, 4, 7, 3, 5, 6, 2}, {0, 0, 1, 0, 7, 0, 0, 6, 0}},
    };
    const PuzzleBook book;
    for (const Row& row : rows) {
        SCOPED_TRACE("problem " + std::to_string(row.problem) + ", row " + std::to_string(row.row));
        const Problem& problem = book.problems()[row.problem - 1];
        for (int column = 0; column < BOARD_SIZE; ++column) {
            // Rows in the table count from 1, so row 9, column 0 becomes cell 72.
            const CellIndex cell{(row.row - 1) * BOARD_SIZE + column};
            EXPECT_EQ(problem.solutionDigit(cell), row.solution[column]) << "column " << column;
            EXPECT_EQ(problem.givenDigit(cell), row.givens[column]) << "column " << column;
        }
    }
}

TEST(PuzzleBook, FindTakesOnlyExactProblemNumbers) {
    struct Case {
        const char* name;
        double number;
        int problem;  // 0 for none
    };
    // The nextafter cases are the doubles next to 1 and 5, so a find that rounded or truncated
    // would match them and fail.
    const Case cases[] = {
        {"1", 1, 1},
        {"2", 2, 2},
        {"3", 3, 3},
        {"4", 4, 4},
        {"5", 5, 5},
        {"1.0", 1.0, 1},
        {"0", 0, 0},
        {"minus 0", -0.0, 0},
        {"6", 6, 0},
        {"100", 100, 0},
        {"2.5", 2.5, 0},
        {"-1", -1, 0},
        {"just above 1", std::nextafter(1.0, 2.0), 0},
        {"just below 5", std::nextafter(5.0, 0.0), 0},
        {"nan", std::numeric_limits<double>::quiet_NaN(), 0},
        {"infinity", std::numeric_limits<double>::infinity(), 0},
    };
    const PuzzleBook book;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The expected pointer is into the same book's span, so equality shows that find returns
        // the stored problem itself.
        const Problem* expected = row.problem == 0 ? nullptr : &book.problems()[row.problem - 1];
        EXPECT_EQ(book.find(row.number), expected);
    }
}

TEST(PuzzleBook, OtherProblemsAreNumberedFromOne) {
    // Problems 5 and 1 are copied into a local array in that order. The book only views the array,
    // so find must return addresses inside it, numbered by position rather than by the problems'
    // stored numbers.
    const std::array<Problem, 2> problems{PuzzleBook().problems()[4], PuzzleBook().problems()[0]};
    const PuzzleBook book(problems);
    EXPECT_EQ(book.find(1), &problems[0]);
    EXPECT_EQ(book.find(2), &problems[1]);
    EXPECT_EQ(book.find(3), nullptr);
}

}  // namespace
}  // namespace irodorin
