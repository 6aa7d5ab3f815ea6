// The hint as rules: what a hint is about, and what each of its four levels marks and says.
#include "game/hint.h"

namespace irodorin {
namespace {

// The engine's view of the player's notes: a cell without notes has every colour the board
// allows, so that a player who keeps no notes gets the steps of a board written full.
Candidates candidatesOf(const Grid& cells, const Notes& notes) {
    Candidates candidates{};
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (cells[i] == 0) candidates[i] = notes.masks[i] != 0 ? notes.masks[i] : ALL_NOTES;
    }
    return candidates;
}

HintMarks focusOf(const HintPlan& plan) {
    HintMarks marks;
    if (plan.missingNote) {
        marks.focusCells.set(static_cast<std::size_t>(plan.missingNote->cell));
        return marks;
    }
    if (plan.step.focusCell != NO_CELL) {
        marks.focusCells.set(static_cast<std::size_t>(plan.step.focusCell));
    } else {
        for (const int unit : plan.step.focusUnits) {
            if (unit != NO_UNIT) marks.focusUnits.set(static_cast<std::size_t>(unit));
        }
    }
    return marks;
}

}  // namespace

std::optional<MissingNote> findMissingNote(const Grid& solution, const Grid& values,
                                           const Candidates& notes) {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = solution[cell];
        if (values[cell] != 0 || notes[cell] == 0 || digit < 1 || digit > 9) continue;
        if (!(notes[cell] >> (digit - 1) & 1U)) return MissingNote{cell, digit};
    }
    return std::nullopt;
}

HintPlan planHint(const Grid& solution, const Grid& cells, const Notes& notes) {
    HintPlan plan;
    Candidates written{};
    for (int i = 0; i < CELL_COUNT; ++i) written[i] = notes.masks[i];
    plan.missingNote = findMissingNote(solution, cells, written);
    if (plan.missingNote) return plan;
    const Candidates candidates = candidatesOf(cells, notes);
    std::optional<Step> step = nextStep(cells, candidates);
    if (!step) step = stepBeyondTechniques(cells, candidates, solution);
    if (step) plan.step = *step;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (plan.step.eliminations[i] != 0 && notes.masks[i] == 0) plan.needsNotes = true;
    }
    return plan;
}

HintMarks hintMarks(const HintPlan& plan, int level) {
    HintMarks marks = focusOf(plan);
    if (level < 3) return marks;
    if (plan.missingNote) {
        marks.missing.masks[static_cast<std::size_t>(plan.missingNote->cell)] =
            noteBit(plan.missingNote->digit);
        return marks;
    }
    const Step& step = plan.step;
    marks.proofCells = step.proof;
    if (step.focusCell != NO_CELL) marks.proofCells.reset(static_cast<std::size_t>(step.focusCell));
    marks.placeCell = step.placeCell;
    marks.placeDigit = step.placeDigit;
    if (level < HINT_LEVELS) {
        for (int i = 0; i < CELL_COUNT; ++i) marks.struck.masks[i] = step.eliminations[i];
    } else {
        marks.placed = step.placeCell != NO_CELL;
    }
    return marks;
}

Notes withCandidatesWhereNone(const Notes& notes, const Grid& cells) {
    const Notes candidates = candidateNotes(cells);
    Notes written = notes;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (written.masks[i] == 0) written.masks[i] = candidates.masks[i];
    }
    return written;
}

std::string hintCountText(int hints) {
    return hints > 0 ? "（ヒント" + std::to_string(hints) + "回）" : std::string();
}

}  // namespace irodorin
