// The best times: one record for each problem solved, kept between runs and between copies of
// the game running at once.
#include "kept/records.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "game/problem_number.h"
#include "kept/kept_file.h"
#include "kept/kept_json.h"

namespace irodorin {
namespace {

using kept_json::Fault;
using kept_json::Json;

std::string bookKey(const BookId& book) {
    switch (book.kind) {
        case BookId::Kind::Standard:
            return std::string(STANDARD_BOOK_KEY);
        case BookId::Kind::Graded:
            return std::string(levelKey(book.level));
        case BookId::Kind::File:
        case BookId::Kind::Clipboard:
            break;
    }
    return std::string(OUTSIDE_BOOK_KEY);
}

bool knownBook(std::string_view key) {
    return key == STANDARD_BOOK_KEY || key == OUTSIDE_BOOK_KEY ||
           (levelFromName(key) && levelKey(*levelFromName(key)) == key);
}

bool isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DAYS[month - 1];
}

Record recordFromJson(const Json& json) {
    Record record;
    record.book = kept_json::text(json, "book", 16);
    if (!knownBook(record.book)) throw Fault{"a record names no known book"};
    const bool outside = record.book == OUTSIDE_BOOK_KEY;
    if (outside) {
        kept_json::onlyKeys(
            json, "a record",
            {"book", "number", "givens", "name", "best", "date", "solves", "helped"});
        record.givens = kept_json::digits(json, "givens", '0', '9');
        record.name = kept_json::text(json, "name", 1024);
        if (record.name.empty()) throw Fault{"a record has no name"};
    } else {
        kept_json::onlyKeys(json, "a record",
                            {"book", "number", "best", "date", "solves", "helped"});
    }
    record.number = kept_json::integer(json, "number", 1,
                                       outside ? HIGHEST_OUTSIDE_NUMBER : HIGHEST_PROBLEM_NUMBER);
    // Enough for a solve every second for a million years, and exact in every JSON reader.
    record.solves = kept_json::integer(json, "solves", 1, std::int64_t{1} << 53);
    // Written only for a problem solved with help, so that a record without is as it ever was.
    if (json.contains("helped"))
        record.helped = kept_json::integer(json, "helped", 1, record.solves);
    if (!record.hasBest()) {
        if (json.contains("best") || json.contains("date")) {
            throw Fault{"a record solved only with help has a best time"};
        }
        return record;
    }
    record.bestSeconds = static_cast<std::int16_t>(kept_json::integer(json, "best", 0, INT16_MAX));
    record.date = kept_json::text(json, "date", 10);
    if (!isDate(record.date)) throw Fault{"a record's date is not a date"};
    return record;
}

Json recordJson(const Record& record) {
    Json json = Json::object();
    json["book"] = record.book;
    json["number"] = record.number;
    if (record.book == OUTSIDE_BOOK_KEY) {
        json["givens"] = record.givens;
        json["name"] = record.name;
    }
    if (record.hasBest()) {
        json["best"] = record.bestSeconds;
        json["date"] = record.date;
    }
    json["solves"] = record.solves;
    if (record.helped > 0) json["helped"] = record.helped;
    return json;
}

struct Loaded {
    std::vector<Record> records;
    // Why the file must stay as it is, unwritten; "" when it may be replaced.
    std::string keep;
};

// Records the file holds, or none after setting a bad file aside.
Loaded loadFrom(const std::string& path) {
    const KeptRead read = readKeptFile(path, RECORDS_FILE_LIMIT);
    if (read.status == KeptRead::Status::Missing) return {};
    // Only too big, it may well be years of play; only unreadable, it may be good: neither moved
    // nor written over.
    if (read.tooBig || read.unreadable) return {{}, read.text};
    std::string fault = read.text;
    if (read.status == KeptRead::Status::Read) {
        RecordsRead records = readRecords(read.text);
        if (records.fault.empty()) return {std::move(records.records), ""};
        fault = records.fault;
    }
    // Left where it stands, it must not be written over either.
    if (setAside(path, fault).empty()) return {{}, "left as it is, and not written over"};
    return {};
}

// An exclusive flock held for the life of the object, on a file beside the records that is
// never replaced (the records file itself is, by each rename). Waited for at most `wait`: a copy
// of the game stopped while it holds the lock (Ctrl+Z) must not stop this one with it.
class RecordsLock {
public:
    RecordsLock(const std::string& path, std::chrono::milliseconds wait) {
        if (const std::string fault = ensureFolder(folderOf(path)); !fault.empty()) {
            m_fault = fault;
            return;
        }
        m_fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_fault = std::string("cannot lock: ") + std::strerror(errno);
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_fault = std::string("cannot lock: ") + std::strerror(errno);
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                m_fault = std::string(RECORDS_LOCKED);
                m_busy = true;
                return;
            }
            std::this_thread::sleep_for(LOCK_POLL);
        }
    }
    RecordsLock(const RecordsLock&) = delete;
    RecordsLock& operator=(const RecordsLock&) = delete;
    ~RecordsLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    const std::string& fault() const { return m_fault; }
    // Held by another copy of the game all the while.
    bool busy() const { return m_busy; }

private:
    static constexpr std::chrono::milliseconds LOCK_POLL{20};

    int m_fd = -1;
    std::string m_fault;
    bool m_busy = false;
};

// What tells two records of one problem apart from all others.
std::string problemKey(const Record& record) {
    return record.book + '\n' +
           (record.book == OUTSIDE_BOOK_KEY ? record.givens : std::to_string(record.number));
}

}  // namespace

std::int64_t recordNumber(const BookId& book, std::string_view text) {
    const std::int64_t highest =
        bookKey(book) == OUTSIDE_BOOK_KEY ? HIGHEST_OUTSIDE_NUMBER : HIGHEST_PROBLEM_NUMBER;
    const auto value = parseProblemValue(text);
    if (!value || *value < 1 || *value > static_cast<double>(highest)) return 1;
    return static_cast<std::int64_t>(std::floor(*value));
}

Record recordOf(const BookId& book, std::int64_t number, const Problem& problem,
                std::int16_t seconds, std::string date) {
    Record record;
    record.book = bookKey(book);
    record.number = number;
    if (record.book == OUTSIDE_BOOK_KEY) {
        for (const Digit digit : problem.givens) record.givens += static_cast<char>('0' + digit);
        if (book.kind == BookId::Kind::File) {
            const auto slash = book.path.find_last_of('/');
            record.name = slash == std::string::npos ? book.path : book.path.substr(slash + 1);
        }
        if (record.name.empty()) record.name = "貼り付け";
    }
    record.bestSeconds = seconds;
    record.date = std::move(date);
    record.solves = 1;
    return record;
}

std::string bookDisplayName(const Record& record) {
    if (record.book == STANDARD_BOOK_KEY) return std::string(STANDARD_BOOK_NAME);
    if (record.book == OUTSIDE_BOOK_KEY) return record.name;
    const auto level = levelFromName(record.book);
    return level ? std::string(levelName(*level)) : record.book;
}

bool sameProblem(const Record& a, const Record& b) {
    if (a.book != b.book) return false;
    return a.book == OUTSIDE_BOOK_KEY ? a.givens == b.givens : a.number == b.number;
}

Merged merge(std::vector<Record>& records, const Record& completion) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& record) {
        return sameProblem(record, completion);
    });
    if (found == records.end()) {
        records.push_back(completion);
        return {std::nullopt, completion};
    }
    Merged merged{found->bestSeconds, *found};
    Record& record = *found;
    // A helped time never stands; the first unhelped one does.
    if (!record.hasBest()) merged.previousBest.reset();
    if (completion.hasBest() &&
        (!record.hasBest() || completion.bestSeconds < record.bestSeconds)) {
        record.bestSeconds = completion.bestSeconds;
        record.date = completion.date;
    }
    record.solves += completion.solves;
    record.helped += completion.helped;
    // The name it was last solved under.
    record.name = completion.name;
    record.number = completion.number;
    merged.record = record;
    return merged;
}

std::string recordsText(const std::vector<Record>& records) {
    Json json = kept_json::frame(RECORDS_FORMAT, RECORDS_VERSION);
    Json list = Json::array();
    for (const Record& record : records) list.push_back(recordJson(record));
    json["records"] = std::move(list);
    return json.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

RecordsRead readRecords(std::string_view text) {
    try {
        const Json json = kept_json::parseFrame(text, RECORDS_FORMAT, RECORDS_VERSION,
                                                {"format", "version", "records"});
        const Json& list = kept_json::member(json, "records");
        if (!list.is_array()) throw Fault{"\"records\" is not a list"};
        RecordsRead read;
        // Hashed, so that the records' whole allowed size reads in a blink rather than minutes.
        std::unordered_set<std::string> problems;
        for (const Json& item : list) {
            if (!item.is_object()) throw Fault{"a record is not an object"};
            Record record = recordFromJson(item);
            if (!problems.insert(problemKey(record)).second) {
                throw Fault{"a problem has two records"};
            }
            read.records.push_back(std::move(record));
        }
        return read;
    } catch (const Fault& fault) {
        return {{}, fault.text};
    } catch (const Json::exception& error) {
        return {{}, std::string("not a file of this game: ") + error.what()};
    }
}

std::string localDateText(std::time_t when) {
    // Only dates the reader takes: a clock set far off must not write a file read as bad.
    constexpr std::string_view FIRST = "0001-01-01";
    constexpr std::string_view LAST = "9999-12-31";
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return std::string(when < 0 ? FIRST : LAST);
    const long year = local.tm_year + 1900L;
    if (year < 1) return std::string(FIRST);
    if (year > 9999) return std::string(LAST);
    char text[32];
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d", year, local.tm_mon + 1, local.tm_mday);
    return text;
}

// Without the lock, so it moves nothing: a copy of the game finishing a problem at this moment
// may have just renamed its fresh file into place, and only a holder of the lock may set a file
// aside. Each rename replaces the file whole, so this reads the records before it or after.
std::vector<Record> RecordsFile::load() const {
    const KeptRead read = readKeptFile(m_path, RECORDS_FILE_LIMIT);
    if (read.status == KeptRead::Status::Missing) return {};
    std::string fault = read.text;
    if (read.status == KeptRead::Status::Read) {
        RecordsRead records = readRecords(read.text);
        if (records.fault.empty()) return std::move(records.records);
        fault = records.fault;
    }
    std::fprintf(stderr, "irodorin: %s: %s\n", m_path.c_str(), fault.c_str());
    return {};
}

RecordsFile::Completed RecordsFile::complete(const Record& completion) const {
    Completed completed;
    const RecordsLock lock(m_path, m_lockWait);
    if (!lock.fault().empty()) {
        completed.fault = lock.fault();
        completed.locked = lock.busy();
        return completed;
    }
    Loaded loaded = loadFrom(m_path);
    if (!loaded.keep.empty()) {
        completed.fault = loaded.keep;
        return completed;
    }
    std::vector<Record>& records = loaded.records;
    completed.merged = merge(records, completion);
    completed.fault = writeAtomically(m_path, recordsText(records));
    return completed;
}

}  // namespace irodorin
