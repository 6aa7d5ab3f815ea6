// What the game asks of the window.
#pragma once

#include <string>
#include <string_view>

#include "game/color_value.h"
#include "game/game_message.h"
#include "game/hint.h"
#include "game/hint_marks.h"
#include "game/notes.h"
#include "puzzle/cell_index.h"

namespace irodorin {

// Implemented by the window; called only by PuzzleGame. Calls arrive in the order the rules
// make them, one operation at a time, and each changes exactly the one thing it names.
// Texts are UTF-8.
class GameView {
public:
    virtual ~GameView() = default;

    virtual void setCellColor(CellIndex cell, ColorValue color) = 0;
    virtual void setAnswerColor(CellIndex cell, ColorValue color) = 0;
    // All 81 answer overlays are always shown or hidden together.
    virtual void setAnswersShown(bool shown) = 0;
    // All eight block lines share one colour.
    virtual void setLineColor(ColorValue color) = 0;
    virtual void setSelectedColor(ColorValue color) = 0;
    virtual void setMistakesText(std::string_view text) = 0;
    virtual void setTimeText(std::string_view text) = 0;
    virtual void setMessage(std::string_view text) = 0;
    // A message of the rules, which a view in another language words in its own; by default it
    // is the design's sentence, through setMessage.
    virtual void setGameMessage(const GameMessage& message) { setMessage(designText(message)); }
    // The player may type into the problem-number box, so the game reads it afresh each time.
    virtual std::string problemNumberText() const = 0;
    virtual void setProblemNumberText(std::string_view text) = 0;
    // Runs the clock timer with a period of one second; each period ends in PuzzleGame::tick().
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual void beep() = 0;
    // While paused, one cover hides the whole board (cells, answers, block lines) so that a
    // stopped clock cannot be used to study it.
    virtual void setPaused(bool paused) = 0;
    // The notes an empty cell shows, bit d - 1 for colour d; 0 shows none, as a cell shows before
    // its first note. Told only for a cell whose notes change.
    virtual void setCellNotes(CellIndex cell, NoteMask notes) = 0;
    // What a note edit, an undo, a redo or a right move's cleaning did, once, after the
    // setCellNotes of the cells it changed. Setting a problem or restoring a game changes notes
    // without it.
    virtual void notesChanged(const NoteChange& change) = 0;
    // While note mode is on, a click on an empty cell writes or removes the selected colour's
    // note instead of being judged.
    virtual void setNoteMode(bool on) = 0;
    // A hint's marks over the board, each level's replacing the last; empty marks take them
    // away. Told only while a hint is asked for or ends.
    virtual void setHintMarks(const HintMarks& marks) = 0;
    // Level 1 to 4 of the hint `plan`: the window makes its words, shows them in the message
    // label and reads them out. Level 0 when the hint ends: the label shows again what it showed
    // before, unless something else has been written there since. A hint's move changes notes
    // without notesChanged(), except for the notes it writes as the player could (a missing note,
    // the candidates): its words say what it did.
    virtual void setHintText(const HintPlan& plan, int level) = 0;

protected:
    GameView() = default;
    GameView(const GameView&) = default;
    GameView& operator=(const GameView&) = default;
};

}  // namespace irodorin
