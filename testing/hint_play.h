// The random player's hints: each press of H, and the move the fourth level makes, checked
// against the model of the board and the notes: members of RandomPlay, included by
// random_play.h.
#pragma once

#include "testing/random_play.h"

namespace irodorin::random_play {

// The completion message, with the hints of a helped game counted after it.
template <typename Source>
std::string RandomPlay<Source>::completionMessage() const {
    std::string message = "正解です。時間は" + m_game->clock().text() + "でした。";
    if (m_hints > 0) message += "（ヒント" + std::to_string(m_hints) + "回）";
    return message;
}

// H goes one level deeper, or starts a new hint after the fourth level or when none shows; only
// while notes may change. Levels 1 to 3 only mark and say; the fourth makes its move.
template <typename Source>
void RandomPlay<Source>::hint() {
    const RecordingView::Picture before = picture();
    const Notes notesBefore = m_game->notes();
    const int levelBefore = m_game->hintLevel();
    const bool allowed = notesEditable();
    // The fourth level of a placement in the last grey cell completes the board.
    const HintPlan& shown = before.hintPlan;
    if (allowed && levelBefore == HINT_LEVELS - 1 && !shown.missingNote &&
        shown.step.placeCell != NO_CELL && greyCount() == 1) {
        m_stopped = true;
    }
    run("hint", [&] { m_game->hint(); });
    if (!allowed) {
        if (!m_lastLog.empty()) fail("a hint that may not be given wrote to the window");
        if (m_game->hintLevel() != levelBefore) fail("a refused hint changed its level");
        return;
    }
    const bool fresh = levelBefore == 0 || levelBefore == HINT_LEVELS;
    if (fresh) ++m_hints;
    if (m_game->hintCount() != m_hints || m_game->state().hints != m_hints) {
        fail("the state counts " + std::to_string(m_game->state().hints) + " hints of " +
             std::to_string(m_hints));
    }
    const int level = fresh ? 1 : levelBefore + 1;
    if (level < HINT_LEVELS) {
        if (m_game->hintLevel() != level) fail("the hint is at level " + std::to_string(level));
        if (picture().cells != before.cells || !(m_game->notes() == notesBefore)) {
            fail("a hint's level " + std::to_string(level) + " changed the board");
        }
        if (level == HINT_LEVELS - 1) checkSingleProof(picture().hintPlan);
        return;
    }
    // The plan of level 3, since a move that completes the board ends the hint.
    checkHintMove(shown, before, notesBefore);
}

// A single's proof proves it on the board as it stands with the player's notes: for a naked
// single, each other colour is held by a proof cell around it, or (when the notes make the
// single) missing from its notes; for a hidden single, each other open cell of its unit sees a
// proof cell holding the colour, or is one whose notes leave it out.
template <typename Source>
void RandomPlay<Source>::checkSingleProof(const HintPlan& plan) {
    if (plan.missingNote) return;
    const Step& step = plan.step;
    const auto holds = [&](int cell, int digit) {
        return paletteNumber(picture().cells[cell]) == std::optional<int>(digit);
    };
    const auto provedBy = [&](int cell, int digit, const auto& where) {
        for (int proof = 0; proof < CELL_COUNT; ++proof) {
            if (step.proof.test(static_cast<std::size_t>(proof)) && holds(proof, digit) &&
                where(CellIndex{proof}, CellIndex{cell})) {
                return true;
            }
        }
        return false;
    };
    const auto sees = [](CellIndex a, CellIndex b) { return a != b && seeEachOther(a, b); };
    if (step.technique == Technique::NakedSingle) {
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if (digit == step.placeDigit || provedBy(step.placeCell, digit, sees)) continue;
            if (plan.notesMakeSingle && (plan.singleNotes & noteBit(digit)) == 0) continue;
            fail("a naked single's proof leaves colour " + std::to_string(digit) + " open");
        }
    } else if (step.technique == Technique::HiddenSingle) {
        const int unit = step.focusUnits[0];
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CellIndex cell{i};
            const bool inUnit = unit < BOARD_SIZE       ? cell.row() == unit
                                : unit < 2 * BOARD_SIZE ? cell.column() == unit - BOARD_SIZE
                                                        : cell.block() == unit - 2 * BOARD_SIZE;
            if (!inUnit || i == step.placeCell || picture().cells[i] != EMPTY_CELL_COLOR) continue;
            if (provedBy(i, step.placeDigit, sees) ||
                plan.noteCells.test(static_cast<std::size_t>(i))) {
                continue;
            }
            fail("a hidden single's proof leaves cell " + std::to_string(i) + " open");
        }
    }
}

// The fourth level: a missing note put back, or the candidates written where the player has
// none, as the player's own edits; then the step. A placement is the cell's solution, judged
// right; a removal never takes a cell's solution, and like a right move's cleaning it is
// final: no undo brings back what it removed.
template <typename Source>
void RandomPlay<Source>::checkHintMove(const HintPlan& plan, const RecordingView::Picture& before,
                                       const Notes& notesBefore) {
    ++m_hintMoves;
    if (m_game->mistakeCount() != m_mistakes || picture().mistakesText != before.mistakesText) {
        fail("a hint counted a mistake");
    }
    if (const auto& missing = plan.missingNote) {
        Notes expected = notesBefore;
        expected.masks[missing->cell] |= noteBit(missing->digit);
        if (missing->digit != m_problem->solution[missing->cell]) {
            fail("the hint put back a colour that is not the cell's");
        }
        if (!(m_game->notes() == expected)) fail("the hint's note is not the one missing");
        if (!(m_seen.back() == expected)) m_seen.push_back(expected);
        return;
    }
    Notes written = notesBefore;
    if (plan.needsNotes) {
        const Notes candidates = candidatesOnThePicture();
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (written.masks[i] == 0) written.masks[i] = candidates.masks[i];
        }
        if (!(m_seen.back() == written)) m_seen.push_back(written);
    }
    const Step& step = plan.step;
    if (step.placeCell != NO_CELL) {
        const CellIndex cell{step.placeCell};
        const int digit = m_problem->solutionDigit(cell);
        if (step.placeDigit != digit || before.cells[cell.value] != EMPTY_CELL_COLOR ||
            picture().cells[cell.value] != PALETTE[digit - 1]) {
            fail("the hint filled cell " + std::to_string(cell.value) + " wrongly");
        }
        if (!(m_game->notes() == cleaned(written, cell, digit, m_autoClean))) {
            fail("the hint's fill cleaned the wrong notes");
        }
        for (Notes& seen : m_seen) seen = cleaned(seen, cell, digit, m_autoClean);
        if (greyCount() == 0) {
            if (!m_stopped) fail("the hint completed the board unforeseen");
            ++m_completions;
            if (picture().message != completionMessage()) {
                fail("completion message " + picture().message);
            }
            if (picture().beeps != before.beeps + 1) fail("a hint's completion did not beep");
        }
        return;
    }
    Notes expected = written;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (step.eliminations[i] & noteBit(m_problem->solution[i])) {
            fail("the hint removed cell " + std::to_string(i) + "'s own colour");
        }
        expected.masks[i] &= static_cast<NoteMask>(~step.eliminations[i]);
    }
    if (!(m_game->notes() == expected)) fail("the hint removed other notes than its step's");
    if (picture().cells != before.cells) fail("a hint's removal changed a cell");
    for (Notes& seen : m_seen) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            seen.masks[i] &= static_cast<NoteMask>(~step.eliminations[i]);
        }
    }
    ++m_hintRemovals;
}

}  // namespace irodorin::random_play
