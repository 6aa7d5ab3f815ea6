// The game's window: the board, the palette, the boxes, the buttons and the clock timer.
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "books/shelf.h"
#include "game/game_view.h"
#include "game/puzzle_game.h"
#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"
#include "window/bell.h"
#include "window/layout.h"
#include "window/number_marks.h"

class QAction;
class QActionGroup;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace irodorin {

class Announcer;
class Board;
class HelpDialog;
class BoardAccessibility;
class Keeper;
class Panel;
class RecordsDialog;
class Settings;
struct KeptPaths;

// The faces every text of the window asks for, at the toolkit's default size. The program makes
// it the application's font as well, so that what Qt itself lays out (an empty text box, a text
// box's menu) finds Japanese glyphs too and no second face is loaded.
QFont windowFont();

// The program's only window. It creates every control in its start state, then its one
// PuzzleGame, and calls start() before it returns, so the window is ready to be shown. It
// hands each event to exactly one game operation and shows what the game tells it; it keeps
// no state of the game. A key makes the operations of the mouse event it stands for. It owns its
// controls through Qt's parent links, and its bell and the game as members.
//
// Beside the design's controls it carries what a player may ask for: number marks on the
// colours (Ctrl+M, or the context menu that a right-click on the window's background or a label
// opens, which also pauses), the list of keys (F1), and a pause when the window is minimised.
// The same menu chooses the book the problem number is read in (its shelf): the stored five, a
// graded level, a puzzle file (Ctrl+O, the command line or a file dropped on the window) or a
// puzzle pasted from the clipboard (Ctrl+V). For a book other than the stored five, 問題セット
// waits for the shelf's thread before it tells the game, and the title names the book.
// Given the places of the kept files, it keeps the game in progress and the best times through
// its Keeper, and offers the last game (Ctrl+R) and the records (Ctrl+T).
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
    std::string problemNumberText() const override;
    void setProblemNumberText(std::string_view text) override;
    // Hides QObject::startTimer(int): the window never starts a QObject timer of its own, and
    // Timer1 is the clock timer the game means.
    void startTimer() override;
    void stopTimer() override;
    void beep() override;
    void setPaused(bool paused) override;
    // No key or menu item edits notes yet, so there are none to show.
    void setCellNotes(CellIndex, NoteMask) override {}
    void notesChanged(const NoteChange&) override {}
    void setNoteMode(bool) override {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Plain pointers: each control is owned by its Qt parent.
    struct Controls {
        std::array<QWidget*, ONE_OFF_COUNT> oneOff{};
        std::array<Panel*, CELL_COUNT> cells{};
        std::array<Panel*, CELL_COUNT> answers{};
        std::array<Panel*, 2 * LINE_COUNT> lines{};
        std::array<Panel*, SWATCH_COUNT> swatches{};
        Board* board = nullptr;
        BoardAccessibility* boardAccessibility = nullptr;
        QLineEdit* problemNumber = nullptr;
        QLineEdit* mistakes = nullptr;
        QLineEdit* time = nullptr;
        QLabel* message = nullptr;
        QTimer* timer = nullptr;
        Announcer* announcer = nullptr;
    };

    static Controls createControls(Form1& form);
    void connectEvents();
    // The player's choice, from Ctrl+M or the menu: shown, and saved.
    void chooseMarks(bool shown);
    void openMenu(QPoint at);
    // 問題セット, from the button or Enter in the number box.
    void askProblem();
    // The player's choice from the menu: made, announced and saved.
    void chooseBook(std::optional<Level> level);
    void showOpenDialog();
    void showTitle();
    void showHelp();
    void showRecords();
    // A game operation has run: the keeper decides whether to save.
    void played();
    void setProblem();
    void togglePause();
    void startKeeping(const KeptPaths& paths);
    // A cell's description holds its answer while the answer squares are shown.
    void describeAnswer(CellIndex cell);

    // A child of the window, built before the game, which finds its problems there.
    Shelf* const m_shelf;
    Settings* const m_settings;
    // Before the controls, which it paints.
    NumberMarks m_marks;
    const Controls m_controls;
    Bell m_bell;
    // Holds Ctrl+M for the whole window; the menu shows the same item.
    QAction* m_marksAction = nullptr;
    // Built on first use, so that starting pays nothing for them.
    QMenu* m_menu = nullptr;
    QAction* m_pauseAction = nullptr;
    // Hold Ctrl+O and Ctrl+V for the whole window; the menu shows them.
    QAction* m_openAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QActionGroup* m_bookActions = nullptr;
    QPointer<QFileDialog> m_openDialog;
    HelpDialog* m_help = nullptr;
    RecordsDialog* m_records = nullptr;
    // Built after the controls, so nothing the game tells the window can find one missing.
    PuzzleGame m_game;
    // After the game it keeps; none without places to keep in.
    Keeper* m_keeper = nullptr;
    QAction* m_resumeAction = nullptr;
    QAction* m_recordsAction = nullptr;
};

}  // namespace irodorin
