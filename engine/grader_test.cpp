#include "engine/grader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/solver.h"
#include "engine/step.h"

namespace irodorin {
namespace {

struct TechniqueCase {
    const char* name;
    const char* givens;
    Level level;
    // The technique the puzzle was picked for; Beyond for none.
    Technique technique;
};

// Each puzzle was picked because solving it by the grader's techniques takes, besides singles,
// the named technique and (for the harder ones) only techniques of easier levels; the test
// below shows the technique is used and the level under it falls short.
constexpr TechniqueCase TECHNIQUES[] = {
    {"singles", "530070000600195000098000060800060003400803001700020006060000280000419005000080079",
     Level::Easy, Technique::NakedSingle},
    {"hidden single",
     "008000500010007006020860010200908000601305907000106003080012090100500070002000300",
     Level::Easy, Technique::HiddenSingle},
    {"pointing",
     "030000006080060400100054007005080009090000030700010800200540001001030040300000060",
     Level::Medium, Technique::Pointing},
    // Pointings are looked for first, so a claiming needs a puzzle where none is there instead.
    {"claiming",
     "013008700007300100600700003040060000082403590000070010400007005008004900009500640",
     Level::Medium, Technique::Claiming},
    {"naked pair",
     "200106500400900003003008900700000100061090750009000002007500400800009007002807005",
     Level::Medium, Technique::NakedPair},
    {"hidden pair",
     "560004070000009016000070300250000100100040008006000039005060000630800000010700024",
     Level::Medium, Technique::HiddenPair},
    {"naked triple",
     "000090030000758602000003008710904065600000009540301027400200000201437000070010000",
     Level::Medium, Technique::NakedTriple},
    // Hidden triples are rare alone: a triple in a unit of six or fewer open cells is also a
    // naked subset, found first. This one needs claiming as well.
    {"hidden triple",
     "400700038000405010020300000800000004004501800600000001000007060040903000590002007",
     Level::Medium, Technique::HiddenTriple},
    {"X-wing", "000260040000003060054900003006700002800050001700004800300001950080400000060092000",
     Level::Hard, Technique::XWing},
    {"swordfish",
     "300000800690008400008903002500004000013000690000300004100805900004700018009000006",
     Level::Hard, Technique::Swordfish},
    {"XY-wing", "060390000500002340004080010070000003005803100200000060090050400058600001000048070",
     Level::Hard, Technique::XYWing},
    {"XYZ-wing",
     "030540709000001058700000000003209000040080020000406300000000007490300000802014030",
     Level::Hard, Technique::XYZWing},
    {"beyond the techniques",
     "000007030006920800080060700124000300000000000009000471002090040007038600030600000",
     Level::Expert, Technique::Beyond},
};

bool complete(const Grid& grid) {
    return std::none_of(grid.begin(), grid.end(), [](Digit digit) { return digit == 0; });
}

bool agrees(const Grid& partial, const Grid& solution) {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (partial[cell] != 0 && partial[cell] != solution[cell]) return false;
    }
    return true;
}

TEST(Grade, EachTechniqueRaisesThePuzzleToItsLevel) {
    for (const TechniqueCase& row : TECHNIQUES) {
        SCOPED_TRACE(row.name);
        const Grid givens = gridFromText(row.givens).value();
        const Solutions solutions = solve(givens);
        ASSERT_EQ(solutions.count, 1);
        EXPECT_EQ(grade(givens), row.level);
        if (row.technique != Technique::Beyond) {
            EXPECT_TRUE(gradeAndSolve(givens).techniques >> static_cast<int>(row.technique) & 1U)
                << "the technique was not used";
        }
        const Level reach = std::min(row.level, Level::Hard);
        if (row.level != Level::Expert) {
            EXPECT_EQ(fillByTechniques(givens, reach), solutions.first);
        }
        if (row.level != Level::Easy) {
            const Level below = static_cast<Level>(static_cast<int>(row.level) - 1);
            const Grid partial = fillByTechniques(givens, below);
            EXPECT_FALSE(complete(partial)) << levelKey(below) << " solves it";
            EXPECT_TRUE(agrees(partial, solutions.first)) << gridText(partial);
        }
    }
}

TEST(GradeAndSolve, SolvesWhatTheTechniquesReach) {
    for (const TechniqueCase& row : TECHNIQUES) {
        SCOPED_TRACE(row.name);
        const Grid givens = gridFromText(row.givens).value();
        const Grading grading = gradeAndSolve(givens);
        EXPECT_EQ(grading.level, row.level);
        EXPECT_EQ(grading.solved, row.level != Level::Expert);
        EXPECT_EQ(grading.solution, grading.solved ? solve(givens).first : Grid{});
        // A ceiling below the puzzle's level gives up; at or above it, it solves.
        for (const Level ceiling : LEVELS) {
            EXPECT_EQ(gradeAndSolve(givens, ceiling).solved, ceiling >= row.level && grading.solved)
                << levelKey(ceiling);
        }
    }
}

TEST(GradeAndSolve, ClaimsNoSolutionItCannotProve) {
    constexpr std::string_view SOLUTION =
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    struct Case {
        const char* name;
        std::string text;
        Digit changed;
    };
    const Case cases[] = {
        {"empty grid, many solutions", std::string(CELL_COUNT, '0'), 0},
        {"full grid breaking the rule", std::string(SOLUTION), 3},
        // The grader ignores a digit out of range and would solve the rest.
        {"a digit out of range", std::string(SOLUTION), 10},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Grid givens = gridFromText(row.text).value();
        if (row.changed != 0) givens[0] = row.changed;
        const Grading grading = gradeAndSolve(givens);
        EXPECT_FALSE(grading.solved);
        EXPECT_EQ(grading.level, Level::Expert);
    }
}

TEST(Grade, AFullGridIsEasy) {
    const Grid full = gridFromText(
                          "534678912672195348198342567859761423426853791713924856961537284287419635"
                          "345286179")
                          .value();
    EXPECT_EQ(grade(full), Level::Easy);
    EXPECT_EQ(fillByTechniques(full, Level::Easy), full);
}

}  // namespace
}  // namespace irodorin
