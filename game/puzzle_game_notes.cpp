// The game's notes: the player's edits, their undo and redo, and what right moves clean.
#include <array>

#include "game/puzzle_game.h"

namespace irodorin {
namespace {

// The edit taken back or made again, with the count it says made true of what did change from
// `before` to `after`: a right move's cleaning may since have taken some of its notes from the
// history. A fill's count is the notes on the board in its filled state.
NoteChange asItHappened(NoteChange change, const Notes& before, const Notes& after) {
    // Clearing rows recount their change as the notes that differ between before and after. For
    // example, a cell that held {1,3} before and {1,3,7} after has an XOR of {7}, which counts as
    // 1, even if the clear once took more.
    switch (change.kind) {
        case NoteChange::Kind::CellCleared:
        case NoteChange::Kind::AllCleared: {
            int changed = 0;
            for (int i = 0; i < CELL_COUNT; ++i) {
                changed += noteCount(static_cast<NoteMask>(before.masks[i] ^ after.masks[i]));
            }
            change.count = changed;
            break;
        }
        case NoteChange::Kind::Filled:
            // Undoing a fill leaves `before` in the filled state, and redoing one leaves `after`
            // there; the count is taken from whichever state that is. Other kinds keep the count
            // they were recorded with.
            change.count = (change.act == NoteChange::Act::Undone ? before : after).count();
            break;
        default:
            break;
    }
    return change;
}

}  // namespace

// underWay() requires a set problem, fewer than ten mistakes and at least one grey cell.
bool PuzzleGame::notesEditable() const { return underWay() && !m_paused; }

// Only cells whose masks differ are sent, so an unchanged board sends the view nothing.
void PuzzleGame::showNotesChangedFrom(const Notes& before) {
    const Notes& now = notes();
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (now.masks[i] != before.masks[i]) m_view.setCellNotes(CellIndex{i}, now.masks[i]);
    }
}

// `before` must be read before record() replaces the current notes, or the comparison would find
// no change.
void PuzzleGame::editNotes(const Notes& edited, const NoteChange& change) {
    const Notes before = notes();
    m_noteHistory.record(edited, change);
    showNotesChangedFrom(before);
    m_view.notesChanged(change);
}

// The digit comes from the solution, because a right move always paints the solution's colour.
// When nothing was cleaned, the view hears no Cleaned change at all.
void PuzzleGame::cleanNotesAfterFill(CellIndex cell) {
    const Notes before = notes();
    const int digit = m_problem.solutionDigit(cell);
    m_noteHistory.cleanAfterFill(cell, digit, m_autoClean);
    const int removed = before.count() - notes().count();
    if (removed == 0) return;
    showNotesChangedFrom(before);
    m_view.notesChanged({NoteChange::Kind::Cleaned, NoteChange::Act::Done, cell, digit, removed});
}

void PuzzleGame::toggleNote(CellIndex cell, int digit) {
    if (!cell.isValid() || digit < 1 || digit > PALETTE_SIZE || !notesEditable() || !isGrey(cell)) {
        return;
    }
    endHint();
    // The kind is chosen before toggling: a note that is already present is the one the toggle
    // removes.
    const auto kind =
        notes().has(cell, digit) ? NoteChange::Kind::Removed : NoteChange::Kind::Added;
    editNotes(withNoteToggled(notes(), cell, digit), {kind, NoteChange::Act::Done, cell, digit, 1});
}

void PuzzleGame::cellRightClicked(CellIndex cell) {
    // START_SELECTED_COLOR has no number: no colour has been chosen yet.
    const auto digit = paletteNumber(m_selectedColor);
    if (digit) toggleNote(cell, *digit);
}

void PuzzleGame::clearCellNotes(CellIndex cell) {
    if (!cell.isValid() || !notesEditable() || !isGrey(cell)) return;
    endHint();
    // The count argument is evaluated before editNotes runs, so it counts the notes that are about
    // to be cleared. The same holds for clearAllNotes below.
    editNotes(withCellCleared(notes(), cell), {NoteChange::Kind::CellCleared, NoteChange::Act::Done,
                                               cell, 0, noteCount(notes().at(cell))});
}

void PuzzleGame::fillCandidates() {
    if (!notesEditable()) return;
    endHint();
    // This replaces every note, including the player's own, with the candidates the current board
    // allows.
    const Notes filled = candidateNotes(boardDigits());
    editNotes(filled,
              {NoteChange::Kind::Filled, NoteChange::Act::Done, CellIndex{0}, 0, filled.count()});
}

void PuzzleGame::clearAllNotes() {
    if (!notesEditable()) return;
    endHint();
    editNotes(Notes{}, {NoteChange::Kind::AllCleared, NoteChange::Act::Done, CellIndex{0}, 0,
                        notes().count()});
}

void PuzzleGame::undo() {
    // canUndo() already includes notesEditable(), so a paused or finished game ignores undo.
    if (!canUndo()) return;
    endHint();
    const Notes before = notes();
    const NoteChange change = m_noteHistory.undo();
    showNotesChangedFrom(before);
    m_view.notesChanged(asItHappened(change, before, notes()));
}

void PuzzleGame::redo() {
    if (!canRedo()) return;
    endHint();
    const Notes before = notes();
    const NoteChange change = m_noteHistory.redo();
    showNotesChangedFrom(before);
    m_view.notesChanged(asItHappened(change, before, notes()));
}

void PuzzleGame::setNoteMode(bool on) {
    // Setting the mode it already has sends nothing to the view.
    if (on == m_noteMode) return;
    m_noteMode = on;
    m_view.setNoteMode(on);
}

std::array<Digit, CELL_COUNT> PuzzleGame::boardDigits() const {
    std::array<Digit, CELL_COUNT> board{};
    for (int i = 0; i < CELL_COUNT; ++i) {
        // Grey cells have no palette number and become 0.
        board[i] = static_cast<Digit>(paletteNumber(m_cellColor[i]).value_or(0));
    }
    return board;
}

}  // namespace irodorin
