// The game kept between runs, as the window offers it: the hint of a game left unfinished,
// bringing it back, saving as it is played and at the end, and the table of best times.
#pragma once

#include <QObject>
#include <memory>

class QLabel;
class QWidget;

namespace irodorin {

class Announcer;
class BookCommands;
class GameView;
class Keeper;
class PuzzleGame;
class RecordsDialog;
struct KeptPaths;

// Made by the window after its game has started, only where there are places to keep in; the
// window deletes it before its game and controls go. It owns the Keeper and wires it to the
// window: each problem the books set, the window's close and the desktop session's end (which
// flush what is kept), the hint in the message label, and a new best time read out. The window
// tells it of every game operation (gameChanged); the menu's items call resume() and
// showRecords().
class Keeping : public QObject {
    Q_OBJECT

public:
    Keeping(QWidget& window, const KeptPaths& paths, PuzzleGame& game, GameView& view,
            BookCommands& books, QLabel& message, Announcer& announcer);
    ~Keeping() override;

    Keeper& keeper() { return *m_keeper; }
    // Brings back the game of an earlier run, paused, as Ctrl+R does; false when there is none.
    bool resume();
    void gameChanged();
    // Everything kept is on the disk: before the program ends on a signal.
    void flush();
    void showRecords();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QLabel& m_message;
    std::unique_ptr<Keeper> m_keeper;
    RecordsDialog* m_records = nullptr;
};

}  // namespace irodorin
