// Writes the kept files on a thread of their own, so a slow disk never stops the window.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kept/records.h"
#include "kept/saved_game.h"
#include "kept/solve_figures.h"
#include "kept/solves.h"

namespace irodorin {

// Owned by the window's keeper. Saves of the game in progress replace one another while they
// wait: only the latest is written. Completions queue up and each is written, in order; the
// callback hears each outcome on the writer's thread. A completion that finds the records held
// by another copy of the game past the lock's wait is kept, and tried again with the next write
// and once more when the writer stops. Reads of the records come after the writes asked for
// before them. Faults go to standard error, each the first time it happens in a row, so a full
// disk is named once rather than every second. When its thread starts it sweeps away the
// temporary files a killed write left beside the files. Each solve is appended to the history
// after the completion it belongs to; one the history's lock kept out waits, as a completion
// does, for the next write.
class KeptWriter {
public:
    using Completed = std::function<void(const RecordsFile::Completed&)>;
    using RecordsLoaded = std::function<void(std::vector<Record>)>;
    using SolvesLoaded = std::function<void(std::vector<SolvePoint>)>;

    // A history with no path keeps no solves.
    KeptWriter(SavedGameFile savedGame, RecordsFile records, Completed completed,
               SolvesFile solves = SolvesFile(""));
    // Writes whatever is still waiting, then stops the thread.
    ~KeptWriter();
    KeptWriter(const KeptWriter&) = delete;
    KeptWriter& operator=(const KeptWriter&) = delete;

    void save(SavedGame game);
    void removeSavedGame();
    void complete(Record completion);
    void addSolve(Solve solve);
    // Reads the records on the writer's thread and hands them to `loaded` there.
    void loadRecords(RecordsLoaded loaded);
    // Reads the history of solves, as the statistics take it, on the writer's thread, after the
    // solves asked for before: from the file the first time, and later only once something
    // other than this writer has changed it.
    void loadSolves(SolvesLoaded loaded);
    // Returns once everything asked for so far is on the disk.
    void flush();

private:
    void run();
    void report(const std::string& path, const std::string& fault);
    void writeCompletions(std::deque<Record> completions);
    void writeSolves(std::deque<Solve> solves);
    std::vector<SolvePoint> solvePoints();

    const SavedGameFile m_savedGame;
    const RecordsFile m_records;
    const Completed m_completed;
    const SolvesFile m_solves;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Outer: whether a change waits; inner: the game to save, or none to remove the file.
    std::optional<std::optional<SavedGame>> m_pendingGame;
    std::deque<Record> m_completions;
    std::deque<RecordsLoaded> m_loads;
    std::deque<Solve> m_newSolves;
    std::deque<SolvesLoaded> m_solveLoads;
    // Completions the lock kept out; only the writer's thread touches them.
    std::deque<Record> m_held;
    // The lock's fault has been named since a completion was last written.
    bool m_lockNamed = false;
    // Solves the history's lock kept out, and whether that has been named; the writer's thread's.
    std::deque<Solve> m_heldSolves;
    bool m_solvesLockNamed = false;
    // The history as last read, with this writer's appends since, and the state of the file it
    // stands for: the statistics read the file again only once another has changed it. The
    // writer's thread's.
    struct ReadSolves {
        SolvesFile::Mark mark;
        std::vector<SolvePoint> points;
    };
    std::optional<ReadSolves> m_readSolves;
    bool m_busy = false;
    bool m_stopping = false;
    std::string m_lastFault;
    std::thread m_thread;
};

}  // namespace irodorin
