// Writes the kept files on a thread of their own, so a slow disk never stops the window.
#include "kept/kept_writer.h"

#include <cstdio>
#include <utility>

namespace irodorin {

KeptWriter::KeptWriter(SavedGameFile savedGame, RecordsFile records, Completed completed)
    : m_savedGame(std::move(savedGame)),
      m_records(std::move(records)),
      m_completed(std::move(completed)),
      m_thread([this] { run(); }) {}

KeptWriter::~KeptWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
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

void KeptWriter::flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && !m_pendingGame && m_completions.empty(); });
}

void KeptWriter::report(const std::string& path, const std::string& fault) {
    if (fault.empty() || fault == m_lastFault) {
        m_lastFault = fault;
        return;
    }
    m_lastFault = fault;
    std::fprintf(stderr, "irodorin: %s: %s\n", path.c_str(), fault.c_str());
}

void KeptWriter::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] {
            return m_stopping || m_pendingGame.has_value() || !m_completions.empty();
        });
        if (!m_pendingGame && m_completions.empty()) break;  // stopping, nothing left
        m_busy = true;
        std::optional<std::optional<SavedGame>> game = std::exchange(m_pendingGame, std::nullopt);
        std::optional<Record> completion;
        if (!m_completions.empty()) {
            completion = std::move(m_completions.front());
            m_completions.pop_front();
        }
        lock.unlock();
        if (game) {
            report(m_savedGame.path(), *game ? m_savedGame.save(**game) : m_savedGame.remove());
        }
        if (completion) {
            const RecordsFile::Completed completed = m_records.complete(*completion);
            report(m_records.path(), completed.fault);
            if (m_completed) m_completed(completed);
        }
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

}  // namespace irodorin
