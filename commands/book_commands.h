// The books as the window offers them: 問題セット, the book chosen, a file opened, dropped or
// pasted, and the title that names the book.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "engine/problem_code.h"
#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"

class QFileDialog;
class QWidget;

namespace irodorin {

class Announcer;
class PrintDialog;
class GameView;
class PuzzleGame;
class Settings;
class Shelf;

// 「今日の問題 2027年1月4日」 in the game's language: how the title and the page name a puzzle
// of the day.
QString dailyTitle(CalendarDate date);

// Made by the window with its game, for its whole life; the window's child. It asks the shelf
// for the problem in the number box and sets it in the game once the shelf has it, so that a
// graded or file book waits for the shelf's thread while the stored five set at once. It shows
// what the shelf reports (a file read or refused, a puzzle pasted) through the game's view and
// names the book in the window's title. A file dropped on the window opens as the book: it
// watches the window's drag and drop events for that. It calls nothing but the shelf and the
// game's setProblem(), and tells whoever keeps the game of each problem set (problemSet).
class BookCommands : public QObject {
    Q_OBJECT

public:
    // The title is `caption` followed by the book's name. Without settings (as in tests) the
    // book starts as the stored five and no choice is saved. The settings must outlive it.
    BookCommands(QWidget& window, const QString& caption, Shelf& shelf, PuzzleGame& game,
                 GameView& view, Announcer& announcer, Settings* settings);

    // 問題セット, from the button or Enter in the number box.
    void askProblem();
    // The stored five (no level) or a graded book for this run only: nothing is saved.
    void setBook(std::optional<Level> level);
    // The player's choice from the menu: made, announced and saved.
    void chooseBook(std::optional<Level> level);
    // Reads a puzzle file on the shelf's thread; once read it is the book, or the message says
    // why not and the book stays.
    void openBook(const QString& path);
    void showOpenDialog();
    // The first puzzle on the clipboard, played at once as problem 1 of a book of its own; or a
    // problem's code, alone or beside its givens, set as that book's problem as if chosen from
    // the menu and typed. A code that names no problem, or givens that are not its problem's,
    // are refused with a message naming the code, and the game under way goes on.
    void paste();
    // The puzzle in play on the clipboard: its givens, and its code when it is a numbered
    // problem of the stored five or a graded book.
    void copyProblem();
    // 「印刷…」: the book in play and the number in the box to start with.
    void showPrintDialog();
    // The puzzle of `date` (today's by default), set at once in its book for this run, as if
    // its book and number were chosen and 問題セット pressed; nothing is saved.
    void playDaily(std::optional<CalendarDate> date = std::nullopt);

    // For kept games: the current book, and the way back to it with its problem.
    BookId currentBookId() const;
    // The window's caption in a new language: the title follows at once.
    void setCaption(const QString& caption);
    // `daily`: the problem was set as a puzzle of the day, and is named by its date again.
    void restoreBook(const BookId& id, double number, const Problem& problem, bool daily = false);
    // The graded level the book was chosen as; none for the stored five, a file or a paste.
    std::optional<Level> gradedLevel() const;
    // The date whose puzzle is in play, if the game under way is a puzzle of the day.
    std::optional<CalendarDate> dailyDate() const;

signals:
    // The game has just set a problem.
    void problemSet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setProblem();
    void showTitle();
    // The numbered problem in play, if it is one of the stored five or of a graded book.
    std::optional<NumberedProblem> numberedInPlay() const;
    void pasteCode(const PastedCode& pasted);
    // The open dialog's title and filters in the language of the moment.
    void nameOpenDialog();

    QWidget& m_window;
    QString m_caption;
    Shelf& m_shelf;
    PuzzleGame& m_game;
    GameView& m_view;
    Announcer& m_announcer;
    Settings* const m_settings;
    QPointer<QFileDialog> m_openDialog;
    QPointer<PrintDialog> m_printDialog;
    // The number of the problem set last, as the box read then: with a graded book, it tells
    // whether the game under way is a puzzle of the day.
    std::optional<double> m_setNumber;
    // The date whose puzzle was asked for last; it names the game while that puzzle is in play.
    std::optional<CalendarDate> m_daily;
};

}  // namespace irodorin
