/*
 * Checks the generator against what its header promises. Problems 1 to 100 of each level are made
 * once for the suite, then tested for one solution, 180-degree symmetry, an exact grade,
 * technique-filled cells that agree with the solution, and no repeats within a level. Another test
 * pins the first problem of each level, and a hash of all hundred givens per level, to stored
 * values, so any change in the stream, the removal order or the grader fails it. The last two
 * tests check that making a problem twice gives the same grid, and that the book's last number
 * still yields a problem.
 */
#include "engine/generator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/grader.h"
#include "engine/solver.h"

namespace irodorin {
namespace {

// The stored digests in ProblemsNeverChange cover exactly this many problems per level, so
// changing this number changes every digest.
constexpr int PROBLEMS_PER_LEVEL = 100;

// Problems 1 to 100 of every level, made once for the whole suite: making them is the slow part.
class GeneratedBook : public testing::Test {
protected:
    // Runs once before the fixture's first test. Problem number n lands at index n - 1, which is
    // why the tests take front() as problem 1.
    static void SetUpTestSuite() {
        for (const Level level : LEVELS) {
            auto& problems = s_problems[static_cast<int>(level)];
            for (int number = 1; number <= PROBLEMS_PER_LEVEL; ++number) {
                problems.push_back(generate(level, static_cast<std::uint32_t>(number)));
            }
        }
    }

    static const std::vector<Problem>& problems(Level level) {
        return s_problems[static_cast<int>(level)];
    }

private:
    // Indexed by the Level's integer value, so every level in LEVELS must be below LEVEL_COUNT.
    static inline std::array<std::vector<Problem>, LEVEL_COUNT> s_problems;
};

// True when every filled cell of `partial` holds the solution's digit. Empty cells are not
// checked, so an all-empty grid agrees with any solution.
bool agrees(const Grid& partial, const Grid& solution) {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (partial[cell] != 0 && partial[cell] != solution[cell]) return false;
    }
    return true;
}

TEST_F(GeneratedBook, EveryProblemIsUniqueSymmetricAndOfItsLevel) {
    for (const Level level : LEVELS) {
        std::set<std::string> seen;
        for (int index = 0; index < PROBLEMS_PER_LEVEL; ++index) {
            const Problem& problem = problems(level)[index];
            SCOPED_TRACE(std::string(levelKey(level)) + " " + std::to_string(index + 1));
            const Solutions solutions = solve(problem.givens);
            ASSERT_EQ(solutions.count, 1);
            EXPECT_EQ(solutions.first, problem.solution);
            EXPECT_TRUE(agrees(problem.givens, problem.solution));
            for (int cell = 0; cell < CELL_COUNT; ++cell) {
                // Cell i and cell 80 - i must be both empty or both given, because the generator
                // removes them as a pair.
                EXPECT_EQ(problem.givens[cell] == 0, problem.givens[CELL_COUNT - 1 - cell] == 0)
                    << cell;
            }
            EXPECT_EQ(grade(problem.givens), level);
            // Whatever the techniques fill in must be the solution, at every level.
            for (const Level reach : LEVELS) {
                EXPECT_TRUE(agrees(fillByTechniques(problem.givens, reach), problem.solution))
                    << levelKey(reach);
            }
            // Givens are kept as text so the std::set can order them, and repeats are sought only
            // within one level.
            EXPECT_TRUE(seen.insert(gridText(problem.givens)).second) << "a repeat";
        }
    }
}

// 64-bit FNV-1a over the givens of problems 1 to 100, one grid text after another.
std::uint64_t digest(const std::vector<Problem>& problems) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const Problem& problem : problems) {
        // The hash runs over the 81-character text, not the Digit values, so a change to
        // gridText's form also changes the digest.
        for (const char c : gridText(problem.givens)) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
    }
    return hash;
}

// The published problems: a change that alters any of them fails here.
TEST_F(GeneratedBook, ProblemsNeverChange) {
    struct Published {
        Level level;
        const char* givens;
        const char* solution;
        std::uint64_t digest;
    };
    const Published published[] = {
        {Level::Easy,
         "008000500010007006020860010200908000601305907000106003080012090100500070002000300",
         "768491532913257846524863719237948165641325987859176423385712694196534278472689351",
         0xF68AE7EEDB8837C6ULL},
        {Level::Medium,
         "700009530059000000038007000000005200040812060005600000000500970000000120082900006",
         "726189534459263817138457692861735249943812765275694381614528973597346128382971456",
         0x38BD17AE5DCC3F43ULL},
        {Level::Hard,
         "007006000800030010060045007000200095016508240420001000600950070030010009000400300",
         "397126584854739612261845937783264195916578243425391768642953871538617429179482356",
         0xC74E00D5B895BBF1ULL},
        {Level::Expert,
         "000007030006920800080060700124000300000000000009000471002090040007038600030600000",
         "295847136716923854483165792124579368378416925659382471862791543547238619931654287",
         0x6FFA4384EEFB97C6ULL},
    };
    for (const Published& row : published) {
        SCOPED_TRACE(levelKey(row.level));
        const Problem& first = problems(row.level).front();
        EXPECT_EQ(gridText(first.givens), row.givens);
        EXPECT_EQ(gridText(first.solution), row.solution);
        // On failure the actual digest is printed in hex, the same form the table holds.
        EXPECT_EQ(digest(problems(row.level)), row.digest)
            << std::hex << digest(problems(row.level));
    }
}

TEST_F(GeneratedBook, TheSameNumberGivesTheSameProblem) {
    for (const Level level : LEVELS) {
        SCOPED_TRACE(levelKey(level));
        // This generate() call shares nothing with SetUpTestSuite's calls, because generate builds
        // its stream from the level and the number alone.
        const Problem again = generate(level, 1);
        EXPECT_EQ(again.givens, problems(level).front().givens);
        EXPECT_EQ(again.solution, problems(level).front().solution);
    }
}

TEST(Generate, TheLastNumberOfTheBookIsAProblemToo) {
    // The largest number still fits in the seed's low 32 bits, below the level that generate
    // shifts into the bits above.
    const Problem problem = generate(Level::Expert, GRADED_BOOK_SIZE);
    EXPECT_EQ(solve(problem.givens).count, 1);
    EXPECT_EQ(grade(problem.givens), Level::Expert);
}

}  // namespace
}  // namespace irodorin
