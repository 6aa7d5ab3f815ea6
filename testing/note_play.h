// The random player's note operations, their undo and redo, and the cleaning right moves do,
// checked against the model of the notes: members of RandomPlay, included by random_play.h.
#pragma once

#include "testing/random_play.h"

namespace irodorin::random_play {

template <typename Source>
CellIndex RandomPlay<Source>::anyCellMostlyGrey() {
    std::vector<int> grey;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (picture().cells[i] == EMPTY_CELL_COLOR) grey.push_back(i);
    }
    if (grey.empty() || chance(15)) return CellIndex{pick(CELL_COUNT)};
    return CellIndex{grey[pick(static_cast<int>(grey.size()))]};
}

template <typename Source>
int RandomPlay<Source>::greyCount() const {
    return static_cast<int>(
        std::count(picture().cells.begin(), picture().cells.end(), EMPTY_CELL_COLOR));
}

// A game under way and not paused: the only time notes may change.
template <typename Source>
bool RandomPlay<Source>::notesEditable() const {
    return m_problem != nullptr && !m_paused && m_mistakes < MISTAKE_LIMIT && greyCount() > 0;
}

template <typename Source>
bool RandomPlay<Source>::seeEachOther(CellIndex a, CellIndex b) {
    return a.row() == b.row() || a.column() == b.column() || a.block() == b.block();
}

// What a right move leaves of `notes`: see the README's rule.
template <typename Source>
Notes RandomPlay<Source>::cleaned(Notes notes, CellIndex cell, int digit, bool wide) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (i == cell.value) {
            notes.masks[i] = 0;
        } else if (wide && seeEachOther(CellIndex{i}, cell)) {
            notes.masks[i] &= static_cast<NoteMask>(~(1u << (digit - 1)));
        }
    }
    return notes;
}

// The lines that tell the view how the notes went from `before` to the game's notes now.
template <typename Source>
std::vector<std::string> RandomPlay<Source>::noteLines(const Notes& before) const {
    std::vector<std::string> lines;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const NoteMask now = m_game->notes().masks[i];
        if (now != before.masks[i]) {
            lines.push_back("setCellNotes " + std::to_string(i) + " " +
                            RecordingView::notesText(now));
        }
    }
    return lines;
}

// A note edit that may not happen leaves everything as it was and tells the view nothing.
template <typename Source>
bool RandomPlay<Source>::refused(bool allowed, const Notes& before) {
    if (allowed) return false;
    if (!m_lastLog.empty()) fail("a note edit that may not happen wrote to the window");
    if (!(m_game->notes() == before)) fail("a note edit that may not happen changed notes");
    return true;
}

// An edit happened: the notes are `expected`, the view heard each changed cell and then
// `change`, and the value joins those undo may bring back.
template <typename Source>
void RandomPlay<Source>::edited(const Notes& before, const Notes& expected,
                                const std::string& change) {
    if (!(m_game->notes() == expected)) fail("the notes are not those the edit makes");
    std::vector<std::string> lines = noteLines(before);
    lines.push_back("notesChanged " + change);
    if (m_lastLog != lines) fail("the edit made " + std::to_string(m_lastLog.size()) + " calls");
    if (!(m_seen.back() == expected)) m_seen.push_back(expected);
    ++m_noteEdits;
}

// Ctrl with a digit, a right-click, or a click in note mode: a note of colour `digit` (0 for
// none chosen) added or removed, never judged.
template <typename Source>
template <typename Operation>
void RandomPlay<Source>::toggleNote(const std::string& name, CellIndex cell, int digit,
                                    Operation operation) {
    const Notes before = m_game->notes();
    const bool allowed = notesEditable() && cell.isValid() && digit >= 1 && digit <= PALETTE_SIZE &&
                         picture().cells[cell.value] == EMPTY_CELL_COLOR;
    run(name, operation);
    if (refused(allowed, before)) return;
    Notes expected = before;
    expected.masks[cell.value] ^= static_cast<NoteMask>(1u << (digit - 1));
    const bool added = (expected.masks[cell.value] & (1u << (digit - 1))) != 0;
    edited(before, expected,
           std::string(added ? "added " : "removed ") + std::to_string(cell.value) + " " +
               std::to_string(digit));
}

template <typename Source>
void RandomPlay<Source>::setNoteMode(bool on) {
    const bool changes = on != m_noteMode;
    m_noteMode = on;
    run(on ? "setNoteMode true" : "setNoteMode false", [&] { m_game->setNoteMode(on); });
    if (m_lastLog != (changes
                          ? std::vector<std::string>{on ? "setNoteMode true" : "setNoteMode false"}
                          : std::vector<std::string>{})) {
        fail("note mode made " + std::to_string(m_lastLog.size()) + " calls");
    }
}

template <typename Source>
void RandomPlay<Source>::clearCell(CellIndex cell) {
    const Notes before = m_game->notes();
    const bool allowed = notesEditable() && picture().cells[cell.value] == EMPTY_CELL_COLOR;
    run("clearCellNotes " + std::to_string(cell.value), [&] { m_game->clearCellNotes(cell); });
    if (refused(allowed, before)) return;
    Notes expected = before;
    expected.masks[cell.value] = 0;
    edited(before, expected,
           "cellCleared " + std::to_string(cell.value) + " " +
               std::to_string(before.count() - expected.count()));
}

// Each grey cell's candidates, worked out from the picture: every colour that no cell it
// sees shows.
template <typename Source>
Notes RandomPlay<Source>::candidatesOnThePicture() const {
    Notes notes;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (picture().cells[i] != EMPTY_CELL_COLOR) continue;
        NoteMask mask = ALL_NOTES;
        for (int j = 0; j < CELL_COUNT; ++j) {
            const auto digit = paletteNumber(picture().cells[j]);
            if (digit && seeEachOther(CellIndex{i}, CellIndex{j})) {
                mask &= static_cast<NoteMask>(~(1u << (*digit - 1)));
            }
        }
        notes.masks[i] = mask;
    }
    return notes;
}

template <typename Source>
void RandomPlay<Source>::fillCandidates() {
    const Notes before = m_game->notes();
    const bool allowed = notesEditable();
    run("fillCandidates", [&] { m_game->fillCandidates(); });
    if (refused(allowed, before)) return;
    const Notes expected = candidatesOnThePicture();
    edited(before, expected, "filled " + std::to_string(expected.count()));
}

template <typename Source>
void RandomPlay<Source>::clearAll() {
    const Notes before = m_game->notes();
    const bool allowed = notesEditable();
    run("clearAllNotes", [&] { m_game->clearAllNotes(); });
    if (refused(allowed, before)) return;
    edited(before, Notes{}, "allCleared " + std::to_string(before.count()));
}

// One undo or redo. Either it does nothing, or it changes some notes, tells the view each
// changed cell and then what it took back or made again, and brings back a value the board
// has shown, as right moves since have cleaned it.
template <typename Source>
void RandomPlay<Source>::undoOrRedo(bool redo) {
    const Notes before = m_game->notes();
    const bool able = redo ? m_game->canRedo() : m_game->canUndo();
    if (able && !notesEditable()) fail("undo or redo offered while notes may not change");
    run(redo ? "redo" : "undo", [&] { redo ? m_game->redo() : m_game->undo(); });
    if (refused(able, before)) return;
    std::vector<std::string> lines = noteLines(before);
    if (lines.empty()) fail("an undo or redo that changed nothing");
    const std::string act = redo ? "notesChanged redone " : "notesChanged undone ";
    if (m_lastLog.size() != lines.size() + 1 ||
        !std::equal(lines.begin(), lines.end(), m_lastLog.begin()) ||
        !m_lastLog.back().starts_with(act)) {
        fail("the undo or redo made " + std::to_string(m_lastLog.size()) + " calls");
    }
    if (std::find(m_seen.begin(), m_seen.end(), m_game->notes()) == m_seen.end()) {
        fail("undo or redo brought back notes the board never showed, or a cleaned note");
    }
    if (!(redo ? m_game->canUndo() : m_game->canRedo())) {
        fail(redo ? "a redo cannot be undone" : "an undo cannot be redone");
    }
    ++(redo ? m_redos : m_undos);
}

// Several undos, then as many redos: the notes are back where they were.
template <typename Source>
void RandomPlay<Source>::undoAndRedo(int count) {
    const Notes start = m_game->notes();
    int undone = 0;
    for (int i = 0; i < count && m_game->canUndo(); ++i, ++undone) undoOrRedo(false);
    for (int i = 0; i < undone; ++i) undoOrRedo(true);
    if (!(m_game->notes() == start)) fail("undos and as many redos changed the notes");
}

// A right move takes its cell's notes, and with auto-clean its colour's notes from the
// cells that see it, and says so once; a wrong one takes none. Neither is a step for undo:
// every value undo may bring back is cleaned the same way.
template <typename Source>
void RandomPlay<Source>::checkCleaning(CellIndex cell, bool right, const Notes& before) {
    if (!right) {
        if (!(m_game->notes() == before)) fail("a click that filled nothing changed notes");
        return;
    }
    const int digit = m_problem->solutionDigit(cell);
    const Notes expected = cleaned(before, cell, digit, m_autoClean);
    if (!(m_game->notes() == expected)) fail("the right move cleaned the wrong notes");
    const int removed = before.count() - expected.count();
    const auto said = std::count_if(m_lastLog.begin(), m_lastLog.end(), [](const auto& line) {
        return line.starts_with("notesChanged");
    });
    const std::string line = "notesChanged cleaned " + std::to_string(cell.value) + " " +
                             std::to_string(digit) + " " + std::to_string(removed);
    if (said != (removed > 0 ? 1 : 0) ||
        (removed > 0 && std::find(m_lastLog.begin(), m_lastLog.end(), line) == m_lastLog.end())) {
        fail("the cleaning was told as " + std::to_string(said) + " changes");
    }
    if (removed > noteCount(before.masks[cell.value])) ++m_wideCleanings;
    for (Notes& seen : m_seen) seen = cleaned(seen, cell, digit, m_autoClean);
}

// Notes stand only in grey cells, the view shows the game's, and the modes are the model's.
template <typename Source>
void RandomPlay<Source>::checkNotes() {
    for (int i = 0; i < CELL_COUNT; ++i) {
        const NoteMask mask = m_game->notes().masks[i];
        if (picture().notes[i] != mask) {
            fail("cell " + std::to_string(i) + " shows notes " +
                 RecordingView::notesText(picture().notes[i]) + " but the game holds " +
                 RecordingView::notesText(mask));
        }
        if (mask > ALL_NOTES || (mask != 0 && picture().cells[i] != EMPTY_CELL_COLOR)) {
            fail("cell " + std::to_string(i) + " holds notes " + std::to_string(mask));
        }
    }
    if (m_game->noteMode() != m_noteMode || picture().noteMode != m_noteMode) {
        fail("note mode differs");
    }
    if (m_game->autoClean() != m_autoClean) fail("auto-clean differs");
    if ((m_game->canUndo() || m_game->canRedo()) && !notesEditable()) {
        fail("undo offered while notes may not change");
    }
}

}  // namespace irodorin::random_play
