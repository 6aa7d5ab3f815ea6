// Writes the kept files on a thread of their own, so a slow disk never stops the window.
#include "kept/kept_writer.h"

#include <cstdio>
#include <utility>

#include "kept/kept_file.h"

namespace irodorin {

// Runs one background thread that does every write and read of the kept files, while the public
// calls only queue work under m_mutex and wake the thread. run takes the waiting work as one
// batch, releases the lock while it touches the disk, and sets m_busy meanwhile, so flush waits
// both for empty queues and for the batch to finish. Completions and solves that meet another
// copy's lock are held and retried with the next save or write, and once more after stopping.
// m_thread is declared last, so it starts only after the files and the callback it uses are set.
KeptWriter::KeptWriter(SavedGameFile savedGame, RecordsFile records, Completed completed,
                       SolvesFile solves)
    : m_savedGame(std::move(savedGame)),
      m_records(std::move(records)),
      m_completed(std::move(completed)),
      m_solves(std::move(solves)),
      m_thread([this] { run(); }) {}

KeptWriter::~KeptWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    // The thread leaves its loop only once every queue is empty, so join waits until all waiting
    // work has been done.
    m_thread.join();
}

void KeptWriter::save(SavedGame game) {
    {
        const std::lock_guard lock(m_mutex);
        m_pendingGame.emplace(std::move(game));
    }
    m_wake.notify_one();
}

void KeptWriter::removeSavedGame() {
    {
        const std::lock_guard lock(m_mutex);
        m_pendingGame.emplace(std::nullopt);
    }
    m_wake.notify_one();
}

void KeptWriter::complete(Record completion) {
    {
        const std::lock_guard lock(m_mutex);
        m_completions.push_back(std::move(completion));
    }
    m_wake.notify_one();
}

void KeptWriter::addSolve(Solve solve) {
    // m_solves is const, so this check needs no lock; with no path, a solve is dropped before it
    // is queued.
    if (m_solves.path().empty()) return;
    {
        const std::lock_guard lock(m_mutex);
        m_newSolves.push_back(std::move(solve));
    }
    m_wake.notify_one();
}

void KeptWriter::loadSolves(SolvesLoaded loaded) {
    {
        const std::lock_guard lock(m_mutex);
        m_solveLoads.push_back(std::move(loaded));
    }
    m_wake.notify_one();
}

void KeptWriter::loadRecords(RecordsLoaded loaded) {
    {
        const std::lock_guard lock(m_mutex);
        m_loads.push_back(std::move(loaded));
    }
    m_wake.notify_one();
}

void KeptWriter::flush() {
    std::unique_lock lock(m_mutex);
    // m_busy covers a batch already taken off the queues but not yet on disk; empty queues alone
    // would let flush return too early.
    m_idle.wait(lock, [this] {
        return !m_busy && !m_pendingGame && m_completions.empty() && m_loads.empty() &&
               m_newSolves.empty() && m_solveLoads.empty();
    });
}

void KeptWriter::report(const std::string& path, const std::string& fault) {
    // An empty fault means success and clears m_lastFault, so the next fault is printed even if it
    // repeats an older one; m_lastFault is shared by all three files.
    if (fault.empty() || fault == m_lastFault) {
        m_lastFault = fault;
        return;
    }
    m_lastFault = fault;
    std::fprintf(stderr, "irodorin: %s: %s\n", path.c_str(), fault.c_str());
}

// The held completions first, in the order they were made; once the lock is found held, the
// rest wait for the next write rather than each waiting out the lock again.
void KeptWriter::writeCompletions(std::deque<Record> completions) {
    bool locked = false;
    for (Record& completion : completions) {
        if (locked) {
            m_held.push_back(std::move(completion));
            continue;
        }
        const RecordsFile::Completed completed = m_records.complete(completion);
        if (completed.locked) {
            // Named once until the lock is had again, however many writes try it meanwhile.
            if (!std::exchange(m_lockNamed, true)) report(m_records.path(), completed.fault);
            locked = true;
            m_held.push_back(std::move(completion));
            continue;
        }
        m_lockNamed = false;
        report(m_records.path(), completed.fault);
        // The callback runs on the writer's thread, once for each completion actually written, and
        // carries its fault if there was one.
        if (m_completed) m_completed(completed);
    }
}

// As writeCompletions: once the lock is found held, the rest wait for the next write.
void KeptWriter::writeSolves(std::deque<Solve> solves) {
    bool locked = false;
    for (Solve& solve : solves) {
        if (locked) {
            m_heldSolves.push_back(std::move(solve));
            continue;
        }
        const SolvesFile::Appended appended = m_solves.append(solve);
        if (appended.locked) {
            if (!std::exchange(m_solvesLockNamed, true)) report(m_solves.path(), appended.fault);
            locked = true;
            m_heldSolves.push_back(std::move(solve));
            continue;
        }
        m_solvesLockNamed = false;
        report(m_solves.path(), appended.fault);
        // The cache grows only when the append began at the state it was read at and reports the
        // state after; otherwise the file may have changed elsewhere, so the cache is dropped and
        // the next load reads the file again.
        if (m_readSolves && appended.before == m_readSolves->mark && appended.after) {
            m_readSolves->points.push_back(pointsOf({solve}).front());
            m_readSolves->mark = *appended.after;
        } else {
            m_readSolves.reset();
        }
    }
}

std::vector<SolvePoint> KeptWriter::solvePoints() {
    const std::optional<SolvesFile::Mark> before = m_solves.mark();
    if (before && m_readSolves && m_readSolves->mark == *before) return m_readSolves->points;
    std::vector<SolvePoint> points = loadPoints(m_solves);
    // Kept only when no other copy of the game changed the file while it was read.
    if (before && m_solves.mark() == before) {
        m_readSolves = ReadSolves{*before, points};
    } else {
        m_readSolves.reset();
    }
    return points;
}

void KeptWriter::run() {
    for (const std::string& path : {m_savedGame.path(), m_records.path(), m_solves.path()}) {
        if (!path.empty()) sweepTemporaries(path);
    }
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] {
            return m_stopping || m_pendingGame.has_value() || !m_completions.empty() ||
                   !m_loads.empty() || !m_newSolves.empty() || !m_solveLoads.empty();
        });
        if (!m_pendingGame && m_completions.empty() && m_loads.empty() && m_newSolves.empty() &&
            m_solveLoads.empty()) {
            break;  // stopping
        }
        m_busy = true;
        // Only the latest save or removal survives here, since each call to save or
        // removeSavedGame overwrites the waiting one.
        std::optional<std::optional<SavedGame>> game = std::exchange(m_pendingGame, std::nullopt);
        std::deque<Record> completions = std::exchange(m_held, {});
        const bool completed = !m_completions.empty();
        // Only one new completion is taken per pass, after the held ones; the wake predicate then
        // finds the rest still queued, so each gets a pass of its own.
        if (completed) {
            completions.push_back(std::move(m_completions.front()));
            m_completions.pop_front();
        }
        std::deque<RecordsLoaded> loads = std::exchange(m_loads, {});
        std::deque<Solve> solves = std::exchange(m_heldSolves, {});
        // All new solves are taken at once and placed after the held ones, so appends keep the
        // order in which they were asked for.
        const bool solved = !m_newSolves.empty();
        for (Solve& solve : m_newSolves) solves.push_back(std::move(solve));
        m_newSolves.clear();
        std::deque<SolvesLoaded> solveLoads = std::exchange(m_solveLoads, {});
        // The disk work runs unlocked, so the window's calls never wait on it.
        lock.unlock();
        if (game) {
            report(m_savedGame.path(), *game ? m_savedGame.save(**game) : m_savedGame.remove());
        }
        // A load alone is no write: it does not wait out the lock again for a held completion.
        if (game || completed) {
            writeCompletions(std::move(completions));
        } else {
            m_held = std::move(completions);
        }
        if (game || solved) {
            writeSolves(std::move(solves));
        } else {
            m_heldSolves = std::move(solves);
        }
        // Loads run after this pass's writes, so a read sees the completions asked for before it.
        for (RecordsLoaded& loaded : loads) loaded(m_records.load());
        for (SolvesLoaded& loaded : solveLoads) loaded(solvePoints());
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    // Reached only once m_stopping is set and every queue is empty; flush callers are released
    // before the last retries.
    m_busy = false;
    m_idle.notify_all();
    lock.unlock();
    // The last chance for times the lock kept out; past it they are lost, and said so.
    writeCompletions(std::exchange(m_held, {}));
    if (!m_held.empty()) {
        std::fprintf(stderr, "irodorin: %s: %zu completed problems could not be recorded\n",
                     m_records.path().c_str(), m_held.size());
    }
    writeSolves(std::exchange(m_heldSolves, {}));
    if (!m_heldSolves.empty()) {
        std::fprintf(stderr, "irodorin: %s: %zu solves could not be kept\n",
                     m_solves.path().c_str(), m_heldSolves.size());
    }
}

}  // namespace irodorin
