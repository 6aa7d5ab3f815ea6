// The notes' undo and redo: the values the notes took through the player's edits.
#include "game/note_history.h"

namespace irodorin {

NoteHistory::NoteHistory(const Notes& start) { m_steps.push_back({start, {}}); }

void NoteHistory::record(const Notes& notes, const NoteChange& edit) {
    if (notes == current()) return;
    m_steps.resize(m_at + 1);
    m_steps.push_back({notes, edit});
    if (m_steps.size() > NOTE_HISTORY_LIMIT + 1) m_steps.pop_front();
    m_at = m_steps.size() - 1;
}

NoteChange NoteHistory::undo() {
    NoteChange edit = m_steps[m_at].edit;
    --m_at;
    edit.act = NoteChange::Act::Undone;
    return edit;
}

NoteChange NoteHistory::redo() {
    ++m_at;
    NoteChange edit = m_steps[m_at].edit;
    edit.act = NoteChange::Act::Redone;
    return edit;
}

void NoteHistory::cleanAfterFill(CellIndex cell, int digit, bool wide) {
    changeEveryValue(
        [&](const Notes& notes) { return cleanedAfterFill(notes, cell, digit, wide); });
}

void NoteHistory::removeEverywhere(const Notes& removed) {
    changeEveryValue([&](Notes notes) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            notes.masks[i] = static_cast<NoteMask>(notes.masks[i] & ~removed.masks[i]);
        }
        return notes;
    });
}

template <typename Change>
void NoteHistory::changeEveryValue(Change change) {
    std::deque<Step> kept;
    std::size_t at = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step step{change(m_steps[i].notes), m_steps[i].edit};
        if (kept.empty() || !(step.notes == kept.back().notes)) kept.push_back(step);
        // The current value stays current; if its step is dropped, the equal one before it is.
        if (i == m_at) at = kept.size() - 1;
    }
    m_steps = std::move(kept);
    m_at = at;
}

}  // namespace irodorin
