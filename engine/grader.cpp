// Solves as a person does, one technique at a time, easiest first, and remembers the hardest
// technique it needed.
//
// Levels, each adding techniques to the one before:
//   Easy (やさしい):        naked single; hidden single in a row, column or block.
//   Medium (ふつう):        locked candidates (pointing and claiming); naked pairs and triples;
//                           hidden pairs and triples.
//   Hard (むずかしい):      X-wing; swordfish; XY-wing; XYZ-wing.
//   Expert (とてもむずかしい): one solution, but the techniques above do not reach it.
// After any progress the search starts again from the easiest technique, so a harder one is
// used only where no easier one helps. The hint's step-finder is the same search stopped after
// its first step, with that step described: there are not two solvers.
#include "engine/grader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/step.h"
#include "engine/technique_board.h"
#include "engine/units.h"

namespace irodorin {

namespace {

using detail::digitBit;
using detail::TechniqueBoard;
using detail::UNIT_COUNT;
using detail::UNITS;

// Applies the techniques up to `ceiling`, easiest first, until the board is solved or none helps;
// returns the hardest level used, or Level::Expert when the board is left unsolved, and adds the
// techniques used to `techniques` as bits.
Level run(TechniqueBoard<false>& board, Level ceiling, std::uint16_t& techniques) {
    Level hardest = Level::Easy;
    while (!board.solved()) {
        const std::optional<Technique> used = board.step(ceiling);
        if (!used) return Level::Expert;
        techniques = static_cast<std::uint16_t>(techniques | 1U << static_cast<int>(*used));
        hardest = std::max(hardest, techniqueLevel(*used));
    }
    return hardest;
}

}  // namespace

Level grade(const Grid& givens) {
    TechniqueBoard<false> board(givens);
    std::uint16_t techniques = 0;
    return run(board, Level::Hard, techniques);
}

Grading gradeAndSolve(const Grid& givens, Level ceiling) {
    TechniqueBoard<false> board(givens);
    Grading result;
    const Level level = run(board, ceiling, result.techniques);
    if (level == Level::Expert) return result;
    result.solution = board.values();
    std::array<unsigned, UNIT_COUNT> digits{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = result.solution[cell];
        if (givens[cell] != 0 && givens[cell] != digit) return result;
        for (const std::uint8_t unit : UNITS.unitsOf[cell]) digits[unit] |= digitBit(digit);
    }
    for (const unsigned unit : digits) {
        if (unit != detail::ALL_DIGITS) return result;
    }
    result.level = level;
    result.solved = true;
    return result;
}

Grid fillByTechniques(const Grid& givens, Level level) {
    TechniqueBoard<false> board(givens);
    std::uint16_t techniques = 0;
    run(board, level, techniques);
    return board.values();
}

}  // namespace irodorin
