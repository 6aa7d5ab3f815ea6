// Keeps the game in progress and the best times between runs: when to save, what, and bringing
// a saved game back.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kept/records.h"
#include "kept/saved_game.h"
#include "kept/solve_figures.h"
#include "kept/solves.h"

class QTimer;

namespace irodorin {

class GameView;
class KeptWriter;
class PuzzleGame;

// Where the kept files go. Empty paths keep nothing.
struct KeptPaths {
    std::string savedGame;
    std::string records;
    // Every solve, one line each; none kept when empty.
    std::string solves;

    // After the XDG variables and the home folder.
    static KeptPaths fromEnvironment();
};

inline constexpr std::string_view RESUME_HINT =
    QT_TRANSLATE_NOOP("Keeping", "前回の続きがあります（Ctrl+R）");

// Made by the window, after its game, for its whole life. The window tells it of every change
// to the game (gameChanged) and of each problem set (problemSet); it decides what to write:
// a game under way is saved at most once a second, by a writer thread, so the window never
// waits on the disk; a game that ends removes the saved file, and a completed one goes into
// the records. flush() (on close, at the end of the session, on a signal) returns once all is
// on the disk.
//
// At start only a stat() looks for a saved game; only when one is there is it read and checked
// (a bad one is set aside). The records are read only for a completion or the records table.
class Keeper : public QObject {
    Q_OBJECT

public:
    // What the keeper asks of the window about books.
    struct Books {
        std::function<BookId()> current;
        // The last argument: whether the problem was the puzzle of the day.
        std::function<void(const BookId&, double, const Problem&, bool)> restore;
        // Whether the problem set now is the puzzle of the day.
        std::function<bool()> daily;
    };

    Keeper(const KeptPaths& paths, PuzzleGame& game, GameView& view, Books books, QObject* parent);
    ~Keeper() override;

    // A valid saved game from an earlier run waits to be resumed.
    bool canResume() const { return m_resumable.has_value(); }
    // Brings back the game the file holds now (another copy of the game may have changed or
    // removed it since the start), paused; false when there is none.
    bool resume();

    void problemSet();
    void gameChanged();
    // Saves a change still held back by the throttle, and waits until all is on the disk.
    void flush();

    // Hands `shown` the records as the file holds them once the completions still being written
    // are in; read off the window's thread, and handed over in it.
    void records(std::function<void(std::vector<Record>)> shown);
    // The same for the history of solves, oldest first, as the statistics take it.
    void solves(std::function<void(std::vector<SolvePoint>)> shown);

signals:
    void resumableChanged(bool resumable);
    // A completion beat the earlier best time of its problem; the text says so for a screen
    // reader.
    void newBest(const QString& text);

private:
    void saveNow();
    void noteBoard();
    void forgetResumable();
    KeptWriter& writer();

    PuzzleGame& m_game;
    GameView& m_view;
    const Books m_books;
    const KeptPaths m_paths;
    std::optional<SavedGame> m_resumable;
    // A bad saved-game file could not be moved aside: it is neither written over nor removed.
    bool m_badFileStays = false;

    // The book and number box text of the problem on the board, taken when it was set.
    BookId m_book;
    std::string m_number;
    bool m_daily = false;
    std::optional<Problem> m_problem;
    bool m_wasUnderWay = false;
    // A change of the game under way waits for the throttle: the game as it then stood.
    std::optional<SavedGame> m_unsaved;

    QElapsedTimer m_sinceSave;
    QTimer* m_throttle = nullptr;
    std::unique_ptr<KeptWriter> m_writer;
};

}  // namespace irodorin
