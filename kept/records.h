// The best times: one record for each problem solved, kept between runs and between copies of
// the game running at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

// A problem of the standard or a graded book is known by its book and number; a puzzle from
// outside (a file, the clipboard) by its 81 givens, since its file may change or go.
struct Record {
    // STANDARD_BOOK_KEY, a level key, or OUTSIDE_BOOK_KEY.
    std::string book;
    std::int64_t number = 0;
    // Outside puzzles only: their givens, and the name the player knows them by.
    std::string givens;
    std::string name;
    std::int16_t bestSeconds = 0;
    // The local date the best time was made, YYYY-MM-DD.
    std::string date;
    std::int64_t solves = 0;
    // Of the solves, those of games in which a hint was asked for. Their times never count, so
    // a problem solved only with help has no best time and no date.
    std::int64_t helped = 0;

    bool hasBest() const { return solves > helped; }

    friend bool operator==(const Record&, const Record&) = default;
};

inline constexpr std::string_view OUTSIDE_BOOK_KEY = "outside";
// How long a completion waits for another copy of the game to let go of the records.
inline constexpr std::chrono::milliseconds RECORDS_LOCK_WAIT{3000};
inline constexpr std::string_view RECORDS_LOCKED =
    "held by another copy of the game; the time is kept and written with the next save";
inline constexpr std::string_view RECORDS_FORMAT = "irodorin-records";
inline constexpr int RECORDS_VERSION = 1;
inline constexpr std::int64_t HIGHEST_PROBLEM_NUMBER = 1'000'000;
// A puzzle file numbers its entries with 32 bits; outside puzzles are told apart by their givens,
// and the number is only what the records table shows.
inline constexpr std::int64_t HIGHEST_OUTSIDE_NUMBER = 0xFFFF'FFFF;

// The number a problem of `book` set from the number box's `text` is recorded under; a text that
// reads as no problem's number is 1.
std::int64_t recordNumber(const BookId& book, std::string_view text);

// The record a completion makes: one solve at its time, dated `date`.
Record recordOf(const BookId& book, std::int64_t number, const Problem& problem,
                std::int16_t seconds, std::string date);
// The book as the records table names it: 「標準」, a level's name, a file's name, 「貼り付け」.
std::string bookDisplayName(const Record& record);
// Whether two records are of the same problem.
bool sameProblem(const Record& a, const Record& b);

struct Merged {
    // The best before this completion, when the problem had been solved before.
    std::optional<std::int16_t> previousBest;
    Record record;
    // Solved before, and faster now.
    bool newBest() const { return previousBest && record.bestSeconds < *previousBest; }
};
// Adds one completion to the records: the lower time stands, the solves add up.
Merged merge(std::vector<Record>& records, const Record& completion);

std::string recordsText(const std::vector<Record>& records);

struct RecordsRead {
    std::vector<Record> records;
    std::string fault;
};
RecordsRead readRecords(std::string_view text);

// Today's date where the player is, YYYY-MM-DD, within the years 0001 to 9999 that the reader
// takes.
std::string localDateText(std::time_t when);

// The records file at one path. Each completion is a read-modify-write of the file as it now
// stands, under an advisory lock on "<path>.lock", so two copies of the game finishing at once
// both count. A bad file is set aside (see setAside) and the records start again; one that is
// only too big (RECORDS_FILE_LIMIT), one that cannot be read (permission denied, an I/O error),
// or one bad but impossible to move aside, is left as it is and the completion is not written.
// The lock is waited for at most `lockWait`; past that the completion is not written either.
class RecordsFile {
public:
    explicit RecordsFile(std::string path, std::chrono::milliseconds lockWait = RECORDS_LOCK_WAIT)
        : m_path(std::move(path)), m_lockWait(lockWait) {}

    const std::string& path() const { return m_path; }
    // The records as the file holds them. A bad file is named on standard error and read as
    // none, but left where it is for the next completion to set aside under the lock.
    std::vector<Record> load() const;

    struct Completed {
        // "" when the completion was written.
        std::string fault;
        Merged merged;
        // Another copy of the game held the lock all the while: nothing was read or written,
        // and the same completion may be tried again.
        bool locked = false;
    };
    Completed complete(const Record& completion) const;

private:
    std::string m_path;
    std::chrono::milliseconds m_lockWait;
};

}  // namespace irodorin
