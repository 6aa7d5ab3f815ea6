// Writes the kept files on a thread of their own, so a slow disk never stops the window.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "kept/records.h"
#include "kept/saved_game.h"

namespace irodorin {

// Owned by the window's keeper. Saves of the game in progress replace one another while they
// wait: only the latest is written. Completions queue up and each is written, in order; the
// callback hears each outcome on the writer's thread. Faults go to standard error, each the
// first time it happens in a row, so a full disk is named once rather than every second.
class KeptWriter {
public:
    using Completed = std::function<void(const RecordsFile::Completed&)>;

    KeptWriter(SavedGameFile savedGame, RecordsFile records, Completed completed);
    // Writes whatever is still waiting, then stops the thread.
    ~KeptWriter();
    KeptWriter(const KeptWriter&) = delete;
    KeptWriter& operator=(const KeptWriter&) = delete;

    void save(SavedGame game);
    void removeSavedGame();
    void complete(Record completion);
    // Returns once everything asked for so far is on the disk.
    void flush();

private:
    void run();
    void report(const std::string& path, const std::string& fault);

    const SavedGameFile m_savedGame;
    const RecordsFile m_records;
    const Completed m_completed;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Outer: whether a change waits; inner: the game to save, or none to remove the file.
    std::optional<std::optional<SavedGame>> m_pendingGame;
    std::deque<Record> m_completions;
    bool m_busy = false;
    bool m_stopping = false;
    std::string m_lastFault;
    std::thread m_thread;
};

}  // namespace irodorin
