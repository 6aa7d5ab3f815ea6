// Every solve, one line each, kept beside the records so a player can see their times over the
// months: an append-only file of whole lines, compacted now and then by the atomic writer.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kept/records.h"

namespace irodorin {

// One completed game. The problem is named as the records name it: a book key and number, or for
// a puzzle from outside its givens and the name it was played under.
struct Solve {
    // STANDARD_BOOK_KEY, a level key, or OUTSIDE_BOOK_KEY.
    std::string book;
    std::int64_t number = 1;
    std::string givens;
    std::string name;
    std::int16_t seconds = 0;
    // Local date, YYYY-MM-DD, and time of day, HH:MM, of the completion.
    std::string date;
    std::string time;
    std::int16_t mistakes = 0;
    std::int16_t hints = 0;

    bool helped() const { return hints > 0; }

    friend bool operator==(const Solve&, const Solve&) = default;
};

inline constexpr std::string_view SOLVES_FORMAT = "irodorin-solves";
inline constexpr int SOLVES_VERSION = 1;
// The history kept: past it the oldest go when the file is next compacted.
inline constexpr std::size_t SOLVES_KEPT = 100'000;
// A file this large is read and counted (under the lock, on the writer's thread) when a solve is
// appended; a solve of a book takes about 110 bytes, so this is a little past SOLVES_KEPT of them.
inline constexpr std::size_t SOLVES_COMPACT_SIZE = 12 * 1024 * 1024;
// Larger is no history of this game: outside puzzles' lines, the longest, stay far below.
inline constexpr std::size_t SOLVES_FILE_LIMIT = 128 * 1024 * 1024;

// The solve a completion makes, from the record it makes.
Solve solveOf(const Record& completion, std::int16_t seconds, std::int16_t mistakes,
              std::int16_t hints, std::string time);
// The local time of day, HH:MM.
std::string localTimeText(std::time_t when);

// The line a solve is kept as, its newline included.
std::string solveLine(const Solve& solve);
// The first line of the file, which tells it for this game's.
std::string solvesHeader();

struct SolvesRead {
    std::vector<Solve> solves;
    // Lines that were no solve (torn by a crash or a full disk): skipped, the rest kept.
    std::size_t badLines = 0;
    // Not this game's file at all: the whole of it is set aside.
    std::string fault;
};
// A solve as read, its texts pointing into the line it was read from.
struct SolveView {
    std::string_view book;
    std::int64_t number = 1;
    std::string_view givens;
    std::string_view name;
    std::int16_t seconds = 0;
    std::string_view date;
    std::string_view time;
    std::int16_t mistakes = 0;
    std::int16_t hints = 0;

    Solve solve() const;
};

// Reads a history fed a piece at a time, in order, so that no reader needs the whole file in
// memory: each good solve is handed to `each` as it is read (its view valid for that call).
// The first line must be the header, or the whole is another's (fault()); a line that is no
// solve is counted and skipped, and so is a last line without its newline, once finish() says
// the file is at its end.
class SolvesScanner {
public:
    explicit SolvesScanner(std::function<void(const SolveView&)> each);
    ~SolvesScanner();
    void feed(std::string_view piece);
    void finish();

    const std::string& fault() const { return m_fault; }
    std::size_t badLines() const { return m_badLines; }

private:
    // Reads one line's solve with the JSON library's event parser.
    class LineReader;

    void line(std::string_view line);

    std::function<void(const SolveView&)> m_each;
    std::unique_ptr<LineReader> m_reader;
    // The start of a line whose end is in the next piece.
    std::string m_carry;
    bool m_headerRead = false;
    std::string m_fault;
    std::size_t m_badLines = 0;
};

// Reads the whole file's text, as SolvesScanner does; a line that is no solve is skipped.
SolvesRead readSolves(std::string_view text);

// The solves file at one path. Appends take an advisory lock on "<path>.lock" (waited for at most
// `lockWait`), so two copies of the game finishing at once both append whole lines; a line torn
// before is ended first so it costs only itself. A file that is not the game's is set aside (see
// setAside) by the next append, which starts the history again; one that cannot be read for a
// passing reason is left alone and the solve not written.
class SolvesFile {
public:
    explicit SolvesFile(std::string path, std::size_t kept = SOLVES_KEPT,
                        std::size_t compactAt = SOLVES_COMPACT_SIZE,
                        std::chrono::milliseconds lockWait = RECORDS_LOCK_WAIT)
        : m_path(std::move(path)), m_kept(kept), m_compactAt(compactAt), m_lockWait(lockWait) {}

    const std::string& path() const { return m_path; }

    // The solves as the file holds them, oldest first. Torn lines are named on standard error
    // once for this object; a foreign file is named and read as none, left for an append to set
    // aside under the lock.
    std::vector<Solve> load() const;
    // The same, a piece at a time into `scanner`, with no copy of the file or of its solves in
    // memory: how the statistics read a long history. "" or the fault, named as load() names it.
    std::string scan(SolvesScanner& scanner) const;

    // What tells one state of the file from another: the file itself, its size and when it was
    // last written.
    struct Mark {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t written = 0;

        friend bool operator==(const Mark&, const Mark&) = default;
    };
    // None when there is no file, or it cannot be looked at.
    std::optional<Mark> mark() const;

    struct Appended {
        // "" when the solve is on the disk.
        std::string fault;
        // Another copy of the game held the lock all the while: the solve may be tried again.
        bool locked = false;
        // The file just before the line went on and just after, under the lock: none when either
        // is unknown or the file was compacted, new or set aside.
        std::optional<Mark> before;
        std::optional<Mark> after;
    };
    // Appends one solve. The whole file is read only once it has grown past `compactAt` bytes
    // (and then not again in this run until it has grown by a quarter of that), and written
    // whole, keeping the newest `kept`, only when it holds more.
    Appended append(const Solve& solve) const;

private:
    std::string m_path;
    std::size_t m_kept;
    std::size_t m_compactAt;
    std::chrono::milliseconds m_lockWait;
    // The size at which the next append counts the file; only the writer's thread appends.
    mutable std::size_t m_nextCount = 0;
    mutable bool m_tornNamed = false;
};

}  // namespace irodorin
