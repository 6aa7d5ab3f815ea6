// The game's hint: its levels, and the move it makes at the last of them.
#include <cstdint>

#include "game/puzzle_game.h"

namespace irodorin {

void PuzzleGame::hint() {
    if (!canHint()) return;
    if (m_hintLevel == 0 || m_hintLevel == HINT_LEVELS) {
        m_hintPlan = planHint(m_problem.solution, boardDigits(), notes());
        m_hintLevel = 1;
        if (m_hintCount < INT16_MAX) ++m_hintCount;
    } else {
        ++m_hintLevel;
    }
    if (m_hintLevel == HINT_LEVELS) {
        makeHintMove();
        if (solved()) {
            endHint();
            finishIfComplete();
            return;
        }
    }
    m_view.setHintMarks(hintMarks(m_hintPlan, m_hintLevel));
    m_view.setHintText(m_hintPlan, m_hintLevel);
}

void PuzzleGame::endHint() {
    if (m_hintLevel == 0) return;
    m_hintLevel = 0;
    m_view.setHintMarks({});
    m_view.setHintText(HintPlan{}, 0);
}

// What the player could have written is written as their own edits would be, and can be taken
// back; the step itself, like a right move, is final.
void PuzzleGame::makeHintMove() {
    if (const auto& missing = m_hintPlan.missingNote) {
        const CellIndex cell{missing->cell};
        editNotes(withNoteToggled(notes(), cell, missing->digit),
                  {NoteChange::Kind::Added, NoteChange::Act::Done, cell, missing->digit, 1});
        return;
    }
    const Step& step = m_hintPlan.step;
    if (m_hintPlan.needsNotes) {
        const Notes written = withCandidatesWhereNone(notes(), boardDigits());
        editNotes(written, {NoteChange::Kind::Filled, NoteChange::Act::Done, CellIndex{0}, 0,
                            written.count()});
    }
    if (step.placeCell != NO_CELL) {
        fillRight(CellIndex{step.placeCell}, PALETTE[step.placeDigit - 1]);
        return;
    }
    Notes removed;
    for (int i = 0; i < CELL_COUNT; ++i) removed.masks[i] = step.eliminations[i];
    const Notes before = notes();
    m_noteHistory.removeEverywhere(removed);
    showNotesChangedFrom(before);
}

}  // namespace irodorin
