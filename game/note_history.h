// The notes' undo and redo: the values the notes took through the player's edits.
#pragma once

#include <cstddef>
#include <deque>

#include "game/notes.h"

namespace irodorin {

// The edits that can be taken back; older ones are forgotten, a few megabytes at most.
inline constexpr std::size_t NOTE_HISTORY_LIMIT = 10000;

// Owned by PuzzleGame, which starts it afresh with each problem set and each game restored.
// Each step is the whole board of notes after one edit, with the edit that made it, so undo
// and redo go to a value kept, never to one worked out backwards. A right move is not an edit
// and is never undone; its cleaning is applied to every value kept, so that no undo or redo
// brings back a note it took away, and a step it leaves equal to the one before is dropped.
class NoteHistory {
public:
    explicit NoteHistory(const Notes& start = {});

    const Notes& current() const { return m_steps[m_at].notes; }
    bool canUndo() const { return m_at > 0; }
    bool canRedo() const { return m_at + 1 < m_steps.size(); }

    // Makes `notes` the current value, forgetting every step that could have been redone. An
    // edit that changes nothing is no step.
    void record(const Notes& notes, const NoteChange& edit);
    // Goes back one step and returns the edit taken back. Only when canUndo().
    NoteChange undo();
    // Goes forward one step and returns the edit made again. Only when canRedo().
    NoteChange redo();
    // A right move filled `cell` with `digit`: see cleanedAfterFill.
    void cleanAfterFill(CellIndex cell, int digit, bool wide);
    // A hint's move took `removed` out of the notes: final, as a right move's cleaning is.
    void removeEverywhere(const Notes& removed);

private:
    // Makes every value kept `change(value)`, dropping a step left equal to the one before.
    template <typename Change>
    void changeEveryValue(Change change);

    struct Step {
        Notes notes;
        NoteChange edit;
    };

    std::deque<Step> m_steps;
    std::size_t m_at = 0;
};

}  // namespace irodorin
