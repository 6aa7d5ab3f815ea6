// Keeps the game in progress and the best times between runs: when to save, what, and bringing
// a saved game back.
#include "commands/keeper.h"

#include <QMetaObject>
#include <QTimer>
#include <ctime>
#include <utility>

#include "game/game_clock.h"
#include "game/problem_number.h"
#include "game/puzzle_game.h"
#include "kept/kept_paths.h"
#include "kept/kept_writer.h"

namespace irodorin {
namespace {

// At most one save a second: a kill or a power cut loses no more than that.
constexpr int SAVE_INTERVAL_MS = 1000;

bool sameProblem(const Problem& a, const Problem& b) {
    return a.solution == b.solution && a.givens == b.givens;
}

// A judged move fills a cell or counts a mistake; a note or a hint asked for is the player's
// work on the problem too. Until the first of them, the clock's ticks, the pause and the answers
// change nothing worth keeping, and the saved game of the one before stays.
bool played(const GameState& state) {
    return state.mistakes > 0 || state.cells != state.problem.givens || state.hints > 0 ||
           state.notes != Notes{};
}

}  // namespace

KeptPaths KeptPaths::fromEnvironment() { return {savedGamePath(), recordsPath(), solvesPath()}; }

Keeper::Keeper(const KeptPaths& paths, PuzzleGame& game, GameView& view, Books books,
               QObject* parent)
    : QObject(parent), m_game(game), m_view(view), m_books(std::move(books)), m_paths(paths) {
    const SavedGameFile saved(paths.savedGame);
    if (!paths.savedGame.empty() && saved.exists()) m_resumable = saved.load(&m_badFileStays);
    m_throttle = new QTimer(this);
    m_throttle->setSingleShot(true);
    connect(m_throttle, &QTimer::timeout, this, &Keeper::saveNow);
}

// Started on the first write, so that a start without a game to keep starts no thread.
KeptWriter& Keeper::writer() {
    if (m_writer != nullptr) return *m_writer;
    // The writer's thread reports a completion; the window hears of it in its own thread.
    m_writer = std::make_unique<KeptWriter>(
        SavedGameFile(m_paths.savedGame), RecordsFile(m_paths.records),
        [this](const RecordsFile::Completed& completed) {
            if (!completed.fault.empty() || !completed.merged.newBest()) return;
            const QString time =
                QString::fromStdString(formatTimeText(*completed.merged.previousBest));
            QMetaObject::invokeMethod(
                this,
                [this, time] {
                    emit newBest(tr("新記録です。これまでの記録は%1でした。").arg(time));
                },
                Qt::QueuedConnection);
        },
        SolvesFile(m_paths.solves));
    return *m_writer;
}

Keeper::~Keeper() {
    // A change held back by the throttle is kept too: the window may go without a close.
    if (m_unsaved) saveNow();
    // Written out and joined before the members the callback might touch go.
    m_writer.reset();
}

void Keeper::forgetResumable() {
    if (!m_resumable) return;
    m_resumable.reset();
    emit resumableChanged(false);
}

bool Keeper::resume() {
    if (!m_resumable) return false;
    // Another copy of the game may have brought this game back since the start and played it
    // on, or to its end: what comes back is what the file holds now, if anything.
    const std::optional<SavedGame> now = SavedGameFile(m_paths.savedGame).load(&m_badFileStays);
    forgetResumable();
    if (!now) return false;
    const SavedGame& saved = *now;
    if (m_books.restore) {
        m_books.restore(saved.book, parseProblemValue(saved.problemNumber).value_or(0),
                        saved.state.problem, saved.daily);
    }
    m_view.setProblemNumberText(saved.problemNumber);
    m_game.restore(saved.state);
    m_book = saved.book;
    m_number = saved.problemNumber;
    m_daily = saved.daily;
    m_problem = saved.state.problem;
    m_wasUnderWay = m_game.underWay();
    return true;
}

// A problem set from a number the book has no problem for leaves the board as it was, so the
// board tells whether the book and number changed.
void Keeper::noteBoard() {
    if (!m_game.problemIsSet()) return;
    const GameState state = m_game.state();
    if (m_problem && sameProblem(*m_problem, state.problem)) return;
    m_problem = state.problem;
    m_book = m_books.current ? m_books.current() : BookId{};
    m_number = m_view.problemNumberText();
    m_daily = m_books.daily && m_books.daily();
}

void Keeper::problemSet() {
    noteBoard();
    m_wasUnderWay = m_game.underWay();
}

void Keeper::gameChanged() {
    noteBoard();
    if (m_game.underWay()) {
        m_wasUnderWay = true;
        const GameState state = m_game.state();
        if (!played(state)) return;
        m_unsaved = SavedGame{m_book, m_number, state, m_daily};
        const qint64 since = m_sinceSave.isValid() ? m_sinceSave.elapsed() : SAVE_INTERVAL_MS;
        if (since >= SAVE_INTERVAL_MS) {
            saveNow();
        } else if (!m_throttle->isActive()) {
            m_throttle->start(static_cast<int>(SAVE_INTERVAL_MS - since));
        }
        return;
    }
    if (!m_wasUnderWay) return;
    // The game has just ended: there is nothing left to resume.
    m_wasUnderWay = false;
    m_throttle->stop();
    m_unsaved.reset();
    forgetResumable();
    if (!m_badFileStays) writer().removeSavedGame();
    // Without a home there may be a place for the game but none for the records.
    if (m_game.solved() && m_problem && !m_paths.records.empty()) {
        // One reading of the clock, so that a solve at midnight is dated on the day of its time.
        const std::time_t now = std::time(nullptr);
        Record completion = recordOf(m_book, recordNumber(m_book, m_number), *m_problem,
                                     m_game.clock().seconds(), localDateText(now));
        const Solve solve = solveOf(completion, m_game.clock().seconds(), m_game.state().mistakes,
                                    m_game.hintCount(), localTimeText(now));
        // A helped game is recorded apart: its time is never a best.
        if (m_game.hintCount() > 0) {
            completion.helped = 1;
            completion.bestSeconds = 0;
            completion.date.clear();
        }
        writer().complete(completion);
        writer().addSolve(solve);
    }
}

// Writes the game as it stood at its last change: a problem set since, not yet played, must not
// take the place of the last move of the game before it.
void Keeper::saveNow() {
    m_throttle->stop();
    std::optional<SavedGame> game = std::exchange(m_unsaved, std::nullopt);
    if (!game || m_badFileStays) return;
    // What the file held from an earlier run is gone once this game is written over it.
    forgetResumable();
    writer().save(std::move(*game));
    m_sinceSave.start();
}

void Keeper::flush() {
    if (m_unsaved) saveNow();
    if (m_writer != nullptr) m_writer->flush();
}

void Keeper::records(std::function<void(std::vector<Record>)> shown) {
    if (m_paths.records.empty()) {
        shown({});
        return;
    }
    // On the writer's thread, after the completions before it, so a records file as large as
    // it may grow, or one another copy of the game holds locked, never stops the window.
    writer().loadRecords([this, shown = std::move(shown)](std::vector<Record> records) mutable {
        QMetaObject::invokeMethod(
            this,
            [shown = std::move(shown), records = std::move(records)]() mutable {
                shown(std::move(records));
            },
            Qt::QueuedConnection);
    });
}

void Keeper::solves(std::function<void(std::vector<SolvePoint>)> shown) {
    if (m_paths.solves.empty()) {
        shown({});
        return;
    }
    writer().loadSolves([this, shown = std::move(shown)](std::vector<SolvePoint> solves) mutable {
        QMetaObject::invokeMethod(
            this,
            [shown = std::move(shown), solves = std::move(solves)]() mutable {
                shown(std::move(solves));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace irodorin
