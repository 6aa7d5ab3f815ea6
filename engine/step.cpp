// The hint's step: the grader's own search stopped after its first progress, or a cell filled
// from the solution when no technique applies.
#include "engine/step.h"

#include <array>
#include <optional>

#include "engine/technique_board.h"
#include "engine/units.h"

namespace irodorin {

namespace {

using detail::bitCount;
using detail::digitBit;
using detail::Mask;
using detail::TechniqueBoard;
using detail::UNIT_COUNT;
using detail::UNITS;

}  // namespace

// Works in two passes. First each row, column and block collects the digits its filled cells hold;
// then each empty cell gets ALL_DIGITS minus what its three units hold. Values outside 1 to 9 are
// skipped in the first pass and count as empty in the second.
Candidates boardCandidates(const Grid& values) {
    std::array<unsigned, UNIT_COUNT> placed{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (values[cell] < 1 || values[cell] > 9) continue;
        for (const std::uint8_t unit : UNITS.unitsOf[cell]) placed[unit] |= digitBit(values[cell]);
    }
    Candidates result{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (values[cell] >= 1 && values[cell] <= 9) continue;
        const auto& units = UNITS.unitsOf[cell];
        const unsigned taken = placed[units[0]] | placed[units[1]] | placed[units[2]];
        result[cell] = static_cast<Mask>(detail::ALL_DIGITS & ~taken);
    }
    return result;
}

std::optional<Step> nextStep(const Grid& values, const Candidates& candidates) {
    Step step;
    // The board writes the details of what it finds into step. Searching up to Level::Hard reaches
    // the hardest named techniques in techniqueLevel.
    TechniqueBoard<true> board(values, candidates, &step);
    const std::optional<Technique> used = board.step(Level::Hard);
    if (!used) return std::nullopt;
    step.technique = *used;
    return step;
}

std::optional<Step> stepBeyondTechniques(const Grid& values, const Candidates& candidates,
                                         const Grid& solution) {
    const Candidates allowed = boardCandidates(values);
    int best = NO_CELL;
    int fewest = BOARD_SIZE + 1;
    // Only empty cells compete, each counting the notes the board still allows. The strict
    // comparison keeps the first cell in reading order on a tie, and a cell with no note left
    // counts 0 and wins.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const int count = bitCount(candidates[cell] & allowed[cell]);
        if ((values[cell] < 1 || values[cell] > 9) && count < fewest) {
            best = cell;
            fewest = count;
        }
    }
    if (best == NO_CELL) return std::nullopt;
    Step step;
    step.focusCell = best;
    step.placeCell = best;
    step.placeDigit = solution[best];
    // A solution digit outside 1 to 9 leaves the digit mask at 0.
    if (solution[best] >= 1 && solution[best] <= 9) step.digits = digitBit(solution[best]);
    return step;
}

}  // namespace irodorin
