// The game's window: the board, the palette, the boxes, the buttons and the clock timer.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/bell.h"
#include "desktop/language.h"
#include "engine/problem_code.h"
#include "game/colour_sets.h"
#include "game/game_view.h"
#include "game/puzzle_game.h"
#include "panels/note_dots.h"
#include "panels/number_marks.h"
#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"
#include "window/controls.h"

namespace irodorin {

class BookCommands;
class GameMenu;
class Keeping;
class Settings;
class Shelf;
struct KeptPaths;

// The program's only window. It creates every control in its start state, then its one
// PuzzleGame, and calls start() before it returns, so the window is ready to be shown. It
// hands each event to exactly one game operation and shows what the game tells it; it keeps
// no state of the game. A key makes the operations of the mouse event it stands for. It owns its
// controls through Qt's parent links, and its bell and the game as members.
//
// Beside the design's controls it carries the number marks on the colours and a pause when the
// window is minimised. What a player asks beyond the design is wired in the commands' room: the
// game's menu (GameMenu: the marks, the pause, the books, the last game, the records, F1), the
// books (BookCommands: 問題セット through the shelf, a file opened or dropped, a paste, the
// title) and, given the places of the kept files, the keeping (Keeping). The window makes them
// and answers the menu's marks and pause.
//
// The colour set (「色の組」) is read from the settings as the window starts and chosen from the
// menu; the window repaints and renames what shows the nine, and the game never hears of it.
//
// The notes: the cells and the selected swatch are carried by its NoteDots, which draws them,
// the note look and the picked-out rings; the board's note keys, the cells' right-clicks and
// the menu's 「メモ」 items each go to their game operation, and every note change is read out.
class Form1 : public QWidget, public GameView {
    Q_OBJECT

public:
    // The window reads the player's choice of number marks from `settings` and saves each new
    // choice there; without settings (as in tests) marks start off and nothing is remembered.
    // The settings must outlive the window.
    // Without `kept` (as in tests) nothing is saved or read and the menu offers neither the last
    // game nor the records.
    explicit Form1(Settings* settings = nullptr, QWidget* parent = nullptr,
                   const KeptPaths* kept = nullptr);
    ~Form1() override;

    // Shows or hides number marks for this run only, whatever the settings hold, and saves
    // nothing: what the command line's --marks and --no-marks ask for. A later Ctrl+M or menu
    // choice is the player's again, and is saved.
    void setMarksShown(bool shown);
    // Makes the stored five (no level) or a graded book the book for this run only, whatever
    // the settings hold, and saves nothing: what the command line's --book asks for.
    void setBook(std::optional<Level> level);
    // Reads a puzzle file on the shelf's thread; once read it is the book, or the message says
    // why not and the book stays.
    void openBook(const QString& path);
    // The puzzle of the day of `date` (today's by default), set at once; what --daily asks for.
    void playDaily(std::optional<CalendarDate> date = std::nullopt);
    // For kept games: the current book, and the way back to it with its problem.
    BookId currentBookId() const;
    void restoreBook(const BookId& id, double number, const Problem& problem);

    // Brings back the game of an earlier run, paused, as Ctrl+R does; false when there is none.
    bool resume();
    // Everything kept is on the disk: before the program ends on a signal.
    void flushKept();

    void setCellColor(CellIndex cell, ColorValue color) override;
    void setAnswerColor(CellIndex cell, ColorValue color) override;
    void setAnswersShown(bool shown) override;
    void setLineColor(ColorValue color) override;
    void setSelectedColor(ColorValue color) override;
    void setMistakesText(std::string_view text) override;
    void setTimeText(std::string_view text) override;
    void setMessage(std::string_view text) override;
    void setGameMessage(const GameMessage& message) override;
    std::string problemNumberText() const override;
    void setProblemNumberText(std::string_view text) override;
    // Hides QObject::startTimer(int): the window never starts a QObject timer of its own, and
    // Timer1 is the clock timer the game means.
    void startTimer() override;
    void stopTimer() override;
    void beep() override;
    void setPaused(bool paused) override;
    void setCellNotes(CellIndex cell, NoteMask notes) override;
    void notesChanged(const NoteChange& change) override;
    void setNoteMode(bool on) override;
    void setHintMarks(const HintMarks& marks) override;
    void setHintText(const HintPlan& plan, int level) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectEvents();
    // The player's choice, from Ctrl+M or the menu: shown, and saved.
    void chooseMarks(bool shown);
    // A game operation has run: the keeping decides whether to save.
    void played();
    void togglePause();
    // A cell's description holds its answer while the answer squares are shown.
    void describeAnswer(CellIndex cell);
    // The notes' keys, mouse and menu items, each to its game operation.
    void connectNoteEvents();
    // A cell filled by a click is read out as one filled from the keyboard is.
    void clickCell(CellIndex cell);
    // The player's choices from the menu: applied, and saved.
    void chooseLanguage(LanguageChoice choice);
    void chooseAutoClean(bool on);
    void choosePickOut(bool on);
    // The colour picked out follows the selected colour while the player asks for it.
    void updatePickedOut();
    // 「色の組」: the board, the palette and their names in the set, at once; saved, and read out.
    void chooseColourSet(ColourSetId set);
    void showColours(ColourSetId set);
    // H, 「ヒント」 and Esc.
    void connectHint();
    void askHint();
    // The message label in its own font again, once no hint's words are in it.
    void endHintText();
    // The rules' message in the game's language.
    QString gameMessageText(const GameMessage& message) const;
    // Every text of the window again, after the language changed.
    void retranslate();
    // The words of the hint level shown, made afresh in the language of the moment.
    void showHintWords(bool announce);

    // A child of the window, built before the game, which finds its problems there.
    Shelf* const m_shelf;
    Settings* const m_settings;
    // Before the controls, which it paints.
    NumberMarks m_marks;
    // Before the controls, which it paints; it draws digits with the marks.
    NoteDots m_noteDots{m_marks};
    // 「選んだ色を強調」: whether the selected colour is picked out on the board.
    bool m_pickOut = false;
    // The suggestion of number marks with the distinct colours is made once a run.
    bool m_marksSuggested = false;
    // The cell a click is being judged on, whose fill is read out as a key's is.
    std::optional<CellIndex> m_clickedCell;
    const Controls m_controls;
    Bell m_bell;
    // Built after the controls, so nothing the game tells the window can find one missing.
    PuzzleGame m_game;
    // The window's children, made after the game they serve.
    BookCommands* m_books = nullptr;
    GameMenu* m_menu = nullptr;
    // None without places to keep in.
    Keeping* m_keeping = nullptr;
    // While a hint's words are in the message label: what it showed before, its own font, and
    // the words, which may be made smaller to fit.
    bool m_hintTextShown = false;
    QString m_messageBeforeHint;
    QFont m_messageFont;
    QString m_hintText;
    // The rules' message the label shows, worded again when the language changes; none once
    // something else is written there.
    std::optional<GameMessage> m_gameMessage;
    // The hint level whose words are shown, kept to word it again when the language changes.
    HintPlan m_hintPlan;
    int m_hintLevel = 0;
};

}  // namespace irodorin
