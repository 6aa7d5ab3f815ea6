// The one game on the window and every rule of play.
#pragma once

#include <array>
#include <cstdint>

#include "game/color_value.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/game_view.h"
#include "game/hint.h"
#include "game/note_history.h"
#include "game/notes.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

inline constexpr std::int16_t MISTAKE_LIMIT = 10;

inline constexpr std::string_view START_MESSAGE = "お手つきは１０回までです。";
inline constexpr std::string_view LIMIT_MESSAGE = "お手つきを１０回したのでやり直しです。";
inline constexpr std::string_view SOLVED_MESSAGE_BEFORE_TIME = "正解です。時間は";
inline constexpr std::string_view SOLVED_MESSAGE_AFTER_TIME = "でした。";

// Owned by the window for its whole life. The window calls exactly one operation per event;
// each runs to its end and tells the view every change the player must see, in order. The
// game draws nothing and keeps no copy of the boxes it writes; it reads the problem-number box
// from the view each time it needs the number.
class PuzzleGame {
public:
    PuzzleGame(const Book& book, GameView& view);
    PuzzleGame(const PuzzleGame&) = delete;
    PuzzleGame& operator=(const PuzzleGame&) = delete;

    // The window has been created and is not yet shown.
    void start();
    void setProblem();
    void toggleAnswers();
    void stepProblemUp();
    void stepProblemDown();
    // A mouse button went down on swatch 0 to 9.
    void swatchPressed(int swatch);
    // A click on swatch 0 to 9; the colour taken is that of the swatch last pressed.
    void swatchClicked(int swatch);
    void cellClicked(CellIndex cell);
    // Key 1 to 9 chooses that palette colour exactly as a press and a click on its swatch do.
    // Like every key on the board, it does nothing while the board is hidden by a pause.
    void colorKey(int number);
    // The clock timer's period has elapsed.
    void tick();
    // The player stops a running clock, hiding the board, or lets it go on from where it stood.
    // Without a running clock (before a problem, after ten mistakes or completion) it does nothing.
    void togglePause();
    // The window was minimised: a running clock pauses, and only the player resumes it.
    void pause();
    // Brings back a game as state() took it, paused: the board stays covered and the clock
    // stopped at the saved seconds until the player resumes. The view hears every change in the
    // order setProblem() makes them, then the pause. The state must be one state() gave.
    void restore(const GameState& state);

    // Notes are never judged: no edit beeps, counts a mistake or fills a cell. The edits below
    // work only while a game is under way and not paused, and only on grey cells. Each tells the
    // view setCellNotes() for every cell it changed, then notesChanged(), and is one step for
    // undo(); one that changes nothing (clearing a cell with no notes) is heard but is no step.
    // Ctrl with a digit: colour `digit` (1 to 9) in `cell`, added or removed.
    void toggleNote(CellIndex cell, int digit);
    // The selected colour's note, added or removed; nothing before a colour is chosen.
    void cellRightClicked(CellIndex cell);
    void clearCellNotes(CellIndex cell);
    // Every empty cell's notes become the colours its row, column and block do not hold yet.
    void fillCandidates();
    void clearAllNotes();
    // Take back the last note edit and make it again. A judged move is final: its cleaning is
    // never taken back, and an edit it made pointless is no longer a step.
    void undo();
    void redo();
    // While on, cellClicked() on an empty cell does what cellRightClicked() does, and judges no
    // cell. It belongs to the run, not to a game: setting a problem or restoring leaves it.
    void setNoteMode(bool on);
    // Whether a right move takes its colour's notes from its row, column and block as well as
    // its own cell's notes. On unless the window's settings say otherwise.
    void setAutoClean(bool on) { m_autoClean = on; }

    // H or 「ヒント」: a hint about the board as it stands, one level deeper for the same step
    // (level 1 where, 2 what, 3 the proof, 4 the move made), or a new one at level 1 after
    // level 4. Each new one counts. Only while notes may change: a game under way, not paused.
    // Esc (endHint), a judged move, a note edit, a new problem or a restored game ends it and
    // takes its marks and words away; nothing else does.
    void hint();
    void endHint();
    bool canHint() const { return notesEditable(); }
    // 0 while no hint is shown.
    int hintLevel() const { return m_hintLevel; }
    std::int16_t hintCount() const { return m_hintCount; }

    // A game worth keeping: a problem on the board, fewer than ten mistakes and a grey cell left.
    bool underWay() const;
    // A problem on the board and no grey cell left.
    bool solved() const;
    // The game as it stands; meaningful only while a problem is set.
    GameState state() const;

    ColorValue cellColor(CellIndex cell) const { return m_cellColor[cell.value]; }
    ColorValue answerColor(CellIndex cell) const { return m_answerColor[cell.value]; }
    bool answersShown() const { return m_answersShown; }
    ColorValue lineColor() const { return m_lineColor; }
    int selectedSwatch() const { return m_selectedSwatch; }
    ColorValue selectedColor() const { return m_selectedColor; }
    std::int16_t mistakeCount() const { return m_mistakeCount; }
    std::int16_t emptyCount() const { return m_emptyCount; }
    const GameClock& clock() const { return m_clock; }
    // Block lines take their colour only when a problem is found, so they tell whether one is.
    bool problemIsSet() const { return m_lineColor != DEFAULT_PANEL; }
    bool clockRunning() const { return m_clockRunning; }
    bool paused() const { return m_paused; }
    // Whether togglePause() does anything: it resumes a paused game or pauses a running clock.
    bool canTogglePause() const { return m_paused || (m_clockRunning && problemIsSet()); }

    ColorValue swatchColor(int swatch) const;

    const Notes& notes() const { return m_noteHistory.current(); }
    NoteMask cellNotes(CellIndex cell) const { return notes().at(cell); }
    bool noteMode() const { return m_noteMode; }
    bool autoClean() const { return m_autoClean; }
    // Whether notes may change now: a game under way, not paused.
    bool notesEditable() const;
    bool canUndo() const { return notesEditable() && m_noteHistory.canUndo(); }
    bool canRedo() const { return notesEditable() && m_noteHistory.canRedo(); }

private:
    void startClock();
    void stopClock();
    void resume();
    int greyCount() const;
    bool isGrey(CellIndex cell) const { return m_cellColor[cell.value] == EMPTY_CELL_COLOR; }
    // Makes `notes` the notes shown and a step for undo, and tells the view.
    void editNotes(const Notes& notes, const NoteChange& change);
    // Tells the view every cell whose notes are no longer those of `before`.
    void showNotesChangedFrom(const Notes& before);
    void cleanNotesAfterFill(CellIndex cell);
    // The right move's fill: the cell takes its colour, and notes are cleaned.
    void fillRight(CellIndex cell, ColorValue color);
    // The board is full: the completion message, the clock stopped, the bell.
    void finishIfComplete();
    void makeHintMove();
    std::array<Digit, CELL_COUNT> boardDigits() const;

    const Book& m_book;
    GameView& m_view;

    std::array<ColorValue, CELL_COUNT> m_cellColor;
    std::array<ColorValue, CELL_COUNT> m_answerColor;
    bool m_answersShown = true;
    ColorValue m_lineColor = DEFAULT_PANEL;
    // The last problem found, which the board shows while a problem is set.
    Problem m_problem;
    std::int16_t m_selectedSwatch = 0;
    ColorValue m_selectedColor = START_SELECTED_COLOR;
    std::int16_t m_mistakeCount = 0;
    std::int16_t m_emptyCount = 0;
    GameClock m_clock;
    // Mirrors the view's timer: whether a game is under way whose time still counts.
    bool m_clockRunning = false;
    bool m_paused = false;
    // Its current value is the notes the board shows.
    NoteHistory m_noteHistory;
    bool m_noteMode = false;
    bool m_autoClean = true;
    // The hint shown, at m_hintLevel (0 for none).
    HintPlan m_hintPlan;
    int m_hintLevel = 0;
    std::int16_t m_hintCount = 0;
};

}  // namespace irodorin
