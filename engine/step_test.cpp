/*
 * Tests the hint's step-finder and boardCandidates by playing puzzles as a player who writes down
 * every candidate would. Play keeps the values and notes and applies each step's placement and
 * eliminations; nextStep is then asked again. Before each move, faultAgainst checks the step
 * against the solution from solve. The table cases play until a chosen technique comes next and
 * compare every Step field. The last test plays 200 generated problems per level to the end and
 * compares the techniques used with the grader's record.
 */
#include "engine/step.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/generator.h"
#include "engine/grader.h"
#include "engine/solver.h"
#include "engine/units.h"

namespace irodorin {
namespace {

// A board as a player keeps it who writes every candidate and takes each step as the hint does.
struct Play {
    Grid values{};
    Candidates candidates{};

    explicit Play(const Grid& givens) : values(givens), candidates(boardCandidates(givens)) {}

    // A placement fills the cell and clears its digit from every peer's notes. Eliminations then
    // apply to all cells, so a step with both is handled.
    void take(const Step& step) {
        if (step.placeCell != NO_CELL) {
            values[step.placeCell] = step.placeDigit;
            candidates[step.placeCell] = 0;
            for (const std::uint8_t peer : detail::UNITS.peers[step.placeCell]) {
                candidates[peer] &= static_cast<std::uint16_t>(~(1U << (step.placeDigit - 1)));
            }
        }
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            candidates[cell] &= static_cast<std::uint16_t>(~step.eliminations[cell]);
        }
    }
};

// Empty when the step keeps every cell's solution digit; else what it gets wrong.
std::string faultAgainst(const Step& step, const Grid& solution) {
    if (step.placeCell != NO_CELL && solution[step.placeCell] != step.placeDigit) {
        return "places " + std::to_string(step.placeDigit) + " in " +
               std::to_string(step.placeCell);
    }
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        // Shifts by the solution digit less one, so the solution must be full, every digit 1 to 9.
        // A set bit means the step removed the right answer.
        if (step.eliminations[cell] >> (solution[cell] - 1) & 1U) {
            return "removes the solution from " + std::to_string(cell);
        }
    }
    return {};
}

std::vector<int> cellsOf(const std::bitset<CELL_COUNT>& cells) {
    std::vector<int> list;
    // Lists cells in ascending order, so a proof compares as a sorted list.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (cells.test(cell)) list.push_back(cell);
    }
    return list;
}

std::vector<std::pair<int, int>> eliminationsOf(const Step& step) {
    std::vector<std::pair<int, int>> list;
    // Pairs each cell with its nonzero removal mask, so {24, 0x2} removes digit 2 from cell 24.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (step.eliminations[cell] != 0) list.emplace_back(cell, step.eliminations[cell]);
    }
    return list;
}

// Holds the Step expected when the technique first comes next; masks use bit d-1 for digit d.
struct StepCase {
    const char* name;
    const char* givens;
    Technique technique;
    int focusCell;
    std::array<int, 3> focusUnits;
    std::vector<int> proof;
    int digits;
    std::vector<std::pair<int, int>> eliminations;
    int placeCell;
    Digit placeDigit;
};

constexpr std::array<int, 3> NO_UNITS{NO_UNIT, NO_UNIT, NO_UNIT};

// Each puzzle is played from its givens, step by step, until the technique is the next step;
// the expected steps were checked by hand against the board at that point.
const StepCase STEP_CASES[] = {
    {"naked single: r5c5 has only 水色 left; its filled peers prove it",
     "530070000600195000098000060800060003400803001700020006060000280000419005000080079",
     Technique::NakedSingle,
     40,
     NO_UNITS,
     {4, 13, 31, 36, 39, 41, 44, 49, 67, 76},
     0x10,
     {},
     40,
     5},
    {"hidden single: 赤 fits only r1c6 of row 1; the 赤 cells seeing the row's other gaps",
     "008000500010007006020860010200908000601305907000106003080012090100500070002000300",
     Technique::HiddenSingle,
     NO_CELL,
     {0, NO_UNIT, NO_UNIT},
     {10, 25, 48, 58, 63},
     0x1,
     {},
     5,
     1},
    {"pointing: 青 of the top-left block lies in row 3 only, so it leaves r3c7",
     "030000006080060400100054007005080009090000030700010800200540001001030040300000060",
     Technique::Pointing,
     NO_CELL,
     {18, NO_UNIT, NO_UNIT},
     {19, 20},
     0x2,
     {{24, 0x2}},
     NO_CELL,
     0},
    {"claiming: 水色 of column 3 lies in the middle-left block only",
     "013008700007300100600700003040060000082403590000070010400007005008004900009500640",
     Technique::Claiming,
     NO_CELL,
     {11, NO_UNIT, NO_UNIT},
     {29, 47},
     0x10,
     {{27, 0x10}, {45, 0x10}, {46, 0x10}},
     NO_CELL,
     0},
    {"naked pair: r3c1 and r3c9 hold 赤 and 茶 only",
     "200106500400900003003008900700000100061090750009000002007500400800009007002807005",
     Technique::NakedPair,
     NO_CELL,
     {2, NO_UNIT, NO_UNIT},
     {18, 26},
     0x21,
     {{19, 0x1}},
     NO_CELL,
     0},
    {"hidden pair: 赤 and 青 of row 3 only in r3c3 and r3c4",
     "560004070000009016000070300250000100100040008006000039005060000630800000010700024",
     Technique::HiddenPair,
     NO_CELL,
     {2, NO_UNIT, NO_UNIT},
     {20, 21},
     0x3,
     {{20, 0x180}, {21, 0x20}},
     NO_CELL,
     0},
    {"naked triple: three cells of the top-left block hold 赤, 黄 and オレンジ only",
     "000090030000758602000003008710904065600000009540301027400200000201437000070010000",
     Technique::NakedTriple,
     NO_CELL,
     {18, NO_UNIT, NO_UNIT},
     {9, 10, 18},
     0x105,
     {{0, 0x1}, {11, 0x4}, {19, 0x100}},
     NO_CELL,
     0},
    {"hidden triple: 緑, 水色 and オレンジ of row 7 only in three cells",
     "400700038000405010020300000800000004004501800600000001000007060040903000590002007",
     Technique::HiddenTriple,
     NO_CELL,
     {6, NO_UNIT, NO_UNIT},
     {58, 60, 62},
     0x118,
     {{58, 0x80}, {60, 0x7}, {62, 0x6}},
     NO_CELL,
     0},
    {"X-wing: 茶 in rows 6 and 7 only in columns 4 and 9",
     "000260040000003060054900003006700002800050001700004800300001950080400000060092000",
     Technique::XWing,
     NO_CELL,
     {5, 6, NO_UNIT},
     {48, 53, 57, 62},
     0x20,
     {{39, 0x20}, {71, 0x20}},
     NO_CELL,
     0},
    {"swordfish: 水色 in columns 3, 4 and 9 only in rows 1, 2 and 5",
     "300000800690008400008903002500004000013000690000300004100805900004700018009000006",
     Technique::Swordfish,
     NO_CELL,
     {11, 12, 17},
     {2, 3, 11, 12, 17, 39, 44},
     0x10,
     {{4, 0x10}, {7, 0x10}, {13, 0x10}, {16, 0x10}},
     NO_CELL,
     0},
    {"XY-wing: pivot r4c6 {茶, オレンジ}, pincers r4c7 and r5c5 sharing 青",
     "060390000500002340004080010070000003005803100200000060090050400058600001000048070",
     Technique::XYWing,
     32,
     NO_UNITS,
     {32, 33, 40},
     0x122,
     {{31, 0x2}, {43, 0x2}},
     NO_CELL,
     0},
    {"XYZ-wing: pivot r1c1 with r1c8 and r2c2, all three may be 茶",
     "030540709000001058700000000003209000040080020000406300000000007490300000802014030",
     Technique::XYZWing,
     0,
     NO_UNITS,
     {0, 7, 10},
     0x23,
     {{2, 0x20}},
     NO_CELL,
     0},
};

TEST(NextStep, EachTechniqueOnABoardWhereItComesNext) {
    for (const StepCase& row : STEP_CASES) {
        SCOPED_TRACE(row.name);
        const Grid givens = gridFromText(row.givens).value();
        const Grid solution = solve(givens).first;
        Play play(givens);
        std::optional<Step> step = nextStep(play.values, play.candidates);
        // Every step before the wanted one is checked and taken. The cap of 729 steps stops a
        // puzzle that never reaches the technique, and that case fails the technique assertion
        // below.
        for (int taken = 0; step && step->technique != row.technique && taken < CELL_COUNT * 9;
             ++taken) {
            ASSERT_EQ(faultAgainst(*step, solution), "");
            play.take(*step);
            step = nextStep(play.values, play.candidates);
        }
        ASSERT_TRUE(step.has_value());
        ASSERT_EQ(step->technique, row.technique);
        EXPECT_EQ(step->focusCell, row.focusCell);
        EXPECT_EQ(step->focusUnits, row.focusUnits);
        EXPECT_EQ(cellsOf(step->proof), row.proof);
        EXPECT_EQ(step->digits, row.digits);
        EXPECT_EQ(eliminationsOf(*step), row.eliminations);
        EXPECT_EQ(step->placeCell, row.placeCell);
        EXPECT_EQ(step->placeDigit, row.placeDigit);
        // The expected step itself must also keep the solution.
        EXPECT_EQ(faultAgainst(*step, solution), "");
    }
}

constexpr const char* SINGLES =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

TEST(BoardCandidates, LeavesWhatTheRowColumnAndBlockDoNotHold) {
    const Candidates candidates = boardCandidates(gridFromText(SINGLES).value());
    EXPECT_EQ(candidates[0], 0);       // a given
    EXPECT_EQ(candidates[2], 0x00B);   // 1, 2, 4: row 5 3 7, column 8, block 6 9 8
    EXPECT_EQ(candidates[40], 0x010);  // 5 alone
    EXPECT_EQ(boardCandidates(Grid{})[80], 0x1FF);
}

TEST(NextStep, WorksFromThePlayersNotesWithinWhatTheBoardAllows) {
    // On an empty board nothing is known; one cell's notes narrowed to a single colour place it.
    Candidates notes{};
    notes.fill(0x1FF);
    // With every note open on an empty board, no technique makes progress.
    EXPECT_FALSE(nextStep(Grid{}, notes).has_value());
    // Mask 0x010 is digit 5, which makes cell 40 a naked single. No cell is filled, so its proof
    // is empty.
    notes[40] = 0x010;
    std::optional<Step> step = nextStep(Grid{}, notes);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->technique, Technique::NakedSingle);
    EXPECT_EQ(step->placeCell, 40);
    EXPECT_EQ(step->placeDigit, 5);
    EXPECT_TRUE(step->proof.none());

    // Notes allowing more than the board does are cut to what it allows.
    Grid values = gridFromText(std::string("123456780") + std::string(72, '0')).value();
    notes.fill(0x1FF);
    step = nextStep(values, notes);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->placeCell, 8);
    EXPECT_EQ(step->placeDigit, 9);
    EXPECT_EQ(cellsOf(step->proof), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // A full board has no empty cell and so no step.
    EXPECT_FALSE(nextStep(solve(gridFromText(SINGLES).value()).first, notes).has_value())
        << "a full board";
}

TEST(StepBeyondTechniques, FillsTheCellWithFewestCandidatesFromTheSolution) {
    const Grid givens = gridFromText(SINGLES).value();
    const Grid solution = solve(givens).first;
    Candidates notes = boardCandidates(givens);
    // r5c5 is the first cell left with one candidate.
    std::optional<Step> step = stepBeyondTechniques(givens, notes, solution);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->technique, Technique::Beyond);
    EXPECT_EQ(step->focusCell, 40);
    EXPECT_EQ(step->placeCell, 40);
    EXPECT_EQ(step->placeDigit, 5);
    // Notes narrowing r1c3 to its colour make a tie, which the first cell wins.
    notes[2] = 0x008;
    step = stepBeyondTechniques(givens, notes, solution);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->placeCell, 2);
    EXPECT_EQ(step->placeDigit, 4);
    // The solved board has no empty cell to fill.
    EXPECT_FALSE(stepBeyondTechniques(solution, notes, solution).has_value());
}

// Every step the hint would take through problems 1 to 200 of every book, and the techniques it
// uses agree with the grader: the step-finder is the grader stopped after one step, so playing
// its steps reaches the same boards, singles taken one at a time instead of all at once.
TEST(NextStep, EveryStepThroughTheBooksKeepsTheSolution) {
    constexpr std::uint32_t PROBLEMS = 200;
    for (const Level level : LEVELS) {
        for (std::uint32_t number = 1; number <= PROBLEMS; ++number) {
            SCOPED_TRACE(std::string(levelKey(level)) + " " + std::to_string(number));
            // Each problem is generated, graded and then played to the end with hints, falling
            // back to stepBeyondTechniques when no technique applies.
            const Problem problem = generate(level, number);
            const Grading grading = gradeAndSolve(problem.givens);
            Play play(problem.givens);
            std::uint16_t used = 0;
            bool beyond = false;
            // Plays at most 810 steps, ten per cell, and stops early once even the fallback finds
            // no empty cell.
            for (int taken = 0; taken < CELL_COUNT * 10; ++taken) {
                std::optional<Step> step = nextStep(play.values, play.candidates);
                if (!step) {
                    step = stepBeyondTechniques(play.values, play.candidates, problem.solution);
                    if (!step) break;
                    beyond = true;
                } else if (!beyond) {
                    used =
                        static_cast<std::uint16_t>(used | 1U << static_cast<int>(step->technique));
                }
                ASSERT_EQ(faultAgainst(*step, problem.solution), "");
                play.take(*step);
            }
            EXPECT_EQ(play.values, problem.solution);
            // Only Expert problems may need a fallback step, matching techniqueLevel's Expert for
            // Beyond.
            EXPECT_EQ(beyond, level == Level::Expert);
            // Hidden singles the grader takes in a sweep may be naked by the time the hint looks.
            constexpr std::uint16_t SINGLES_MASK = 0x3;
            // Bit i of each mask stands for Technique value i. With bits 0 and 1 cleared, every
            // technique above the singles must match exactly.
            EXPECT_EQ(used & ~SINGLES_MASK, grading.techniques & ~SINGLES_MASK);
        }
    }
}

}  // namespace
}  // namespace irodorin
