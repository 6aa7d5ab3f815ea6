// Every solve, one line each, kept beside the records so a player can see their times over the
// months: an append-only file of whole lines, compacted now and then by the atomic writer.
#include "kept/solves.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "kept/kept_file.h"
#include "kept/kept_json.h"

namespace irodorin {
namespace {

using kept_json::Json;

std::string errorText(const std::string& what) { return what + ": " + std::strerror(errno); }

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The records' lock discipline, on a lock file of the solves' own: an exclusive flock on a file
// that is never replaced (the solves file is, by each compaction), waited for at most `wait`.
class SolvesLock {
public:
    SolvesLock(const std::string& path, std::chrono::milliseconds wait)
        : m_fd(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (m_fd.get() < 0) {
            m_fault = errorText("cannot lock");
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (::flock(m_fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_fault = errorText("cannot lock");
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                m_fault = "held by another copy of the game; the solve is kept and written later";
                m_busy = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const std::string& fault() const { return m_fault; }
    bool busy() const { return m_busy; }

private:
    Descriptor m_fd;
    std::string m_fault;
    bool m_busy = false;
};

bool digitsAt(std::string_view text, std::initializer_list<std::size_t> places) {
    return std::all_of(places.begin(), places.end(),
                       [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; });
}

int numberAt(std::string_view text, std::size_t from, std::size_t length) {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!digitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9})) return false;
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int month = numberAt(text, 5, 2);
    const int day = numberAt(text, 8, 2);
    return numberAt(text, 0, 4) >= 1 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DAYS[month - 1];
}

bool isTimeOfDay(std::string_view text) {
    return text.size() == 5 && text[2] == ':' && digitsAt(text, {0, 1, 3, 4}) &&
           numberAt(text, 0, 2) < 24 && numberAt(text, 3, 2) < 60;
}

bool knownBook(std::string_view key) {
    if (key == STANDARD_BOOK_KEY || key == OUTSIDE_BOOK_KEY) return true;
    return std::any_of(LEVELS.begin(), LEVELS.end(),
                       [&](Level level) { return levelKey(level) == key; });
}

// A line's fields as read, before they are checked.
struct Fields {
    std::optional<std::string_view> book, givens, name, date, time;
    std::optional<std::int64_t> number, seconds, mistakes, hints;
    // Texts unescaped by the JSON reader live here for the slow path.
    std::vector<std::string> owned;
};

template <typename T>
bool assign(std::optional<T>& field, T value) {
    if (field) return false;
    field = value;
    return true;
}

bool setText(Fields& fields, std::string_view key, std::string_view value) {
    if (key == "book") return assign(fields.book, value);
    if (key == "date") return assign(fields.date, value);
    if (key == "time") return assign(fields.time, value);
    if (key == "givens") return assign(fields.givens, value);
    if (key == "name") return assign(fields.name, value);
    return false;
}

bool setInteger(Fields& fields, std::string_view key, std::int64_t value) {
    if (key == "number") return assign(fields.number, value);
    if (key == "seconds") return assign(fields.seconds, value);
    if (key == "mistakes") return assign(fields.mistakes, value);
    if (key == "hints") return assign(fields.hints, value);
    return false;
}

enum class Parsed { Good, Bad, Escaped };

// A flat object of plain strings and integers, as solveLine writes it. A string with an escape
// in it is left to the JSON reader (Escaped): names of outside puzzles may hold any character.
Parsed parseFlat(std::string_view line, Fields& fields) {
    std::size_t at = 0;
    const auto next = [&](char c) {
        if (at >= line.size() || line[at] != c) return false;
        ++at;
        return true;
    };
    const auto string = [&](std::string_view& out) -> Parsed {
        if (!next('"')) return Parsed::Bad;
        const std::size_t start = at;
        while (at < line.size() && line[at] != '"') {
            if (line[at] == '\\') return Parsed::Escaped;
            if (static_cast<unsigned char>(line[at]) < 0x20) return Parsed::Bad;
            ++at;
        }
        if (at >= line.size()) return Parsed::Bad;
        out = line.substr(start, at - start);
        ++at;
        return Parsed::Good;
    };
    if (!next('{')) return Parsed::Bad;
    if (next('}')) return at == line.size() ? Parsed::Good : Parsed::Bad;
    while (true) {
        std::string_view key;
        if (const Parsed parsed = string(key); parsed != Parsed::Good) return parsed;
        if (!next(':')) return Parsed::Bad;
        if (at < line.size() && line[at] == '"') {
            std::string_view value;
            if (const Parsed parsed = string(value); parsed != Parsed::Good) return parsed;
            if (!setText(fields, key, value)) return Parsed::Bad;
        } else {
            std::int64_t value = 0;
            const char* begin = line.data() + at;
            const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
            if (error != std::errc() || end == begin) return Parsed::Bad;
            at += static_cast<std::size_t>(end - begin);
            if (!setInteger(fields, key, value)) return Parsed::Bad;
        }
        if (next('}')) return at == line.size() ? Parsed::Good : Parsed::Bad;
        if (!next(',')) return Parsed::Bad;
    }
}

bool parseJson(std::string_view line, Fields& fields) {
    const Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    fields.owned.reserve(json.size());
    for (const auto& item : json.items()) {
        const Json& value = item.value();
        if (value.is_string()) {
            fields.owned.push_back(value.get<std::string>());
            if (!setText(fields, item.key(), fields.owned.back())) return false;
        } else if (value.is_number_integer()) {
            if (!setInteger(fields, item.key(), value.get<std::int64_t>())) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool within(const std::optional<std::int64_t>& value, std::int64_t low, std::int64_t high) {
    return value && *value >= low && *value <= high;
}

std::optional<Solve> solveFrom(const Fields& fields) {
    if (!fields.book || !knownBook(*fields.book)) return std::nullopt;
    const bool outside = *fields.book == OUTSIDE_BOOK_KEY;
    if (!within(fields.number, 1, outside ? HIGHEST_OUTSIDE_NUMBER : HIGHEST_PROBLEM_NUMBER) ||
        !within(fields.seconds, 0, INT16_MAX) || !within(fields.mistakes, 0, INT16_MAX) ||
        !within(fields.hints, 0, INT16_MAX) || !fields.date || !isDate(*fields.date) ||
        !fields.time || !isTimeOfDay(*fields.time)) {
        return std::nullopt;
    }
    if (outside) {
        if (!fields.givens || fields.givens->size() != 81 ||
            !std::all_of(fields.givens->begin(), fields.givens->end(),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            !fields.name || fields.name->empty() || fields.name->size() > 1024) {
            return std::nullopt;
        }
    } else if (fields.givens || fields.name) {
        return std::nullopt;
    }
    Solve solve;
    solve.book = *fields.book;
    solve.number = *fields.number;
    if (outside) {
        solve.givens = *fields.givens;
        solve.name = *fields.name;
    }
    solve.seconds = static_cast<std::int16_t>(*fields.seconds);
    solve.date = *fields.date;
    solve.time = *fields.time;
    solve.mistakes = static_cast<std::int16_t>(*fields.mistakes);
    solve.hints = static_cast<std::int16_t>(*fields.hints);
    return solve;
}

std::optional<Solve> readLine(std::string_view line) {
    Fields fields;
    const Parsed parsed = parseFlat(line, fields);
    if (parsed == Parsed::Bad) return std::nullopt;
    if (parsed == Parsed::Escaped) {
        fields = Fields{};
        if (!parseJson(line, fields)) return std::nullopt;
    }
    return solveFrom(fields);
}

// "" when `line` is the header of a solves file this game reads.
std::string headerFault(std::string_view line) {
    try {
        kept_json::parseFrame(line, SOLVES_FORMAT, SOLVES_VERSION, {"format", "version"});
        return "";
    } catch (const kept_json::Fault& fault) {
        return fault.text;
    }
}

}  // namespace

Solve solveOf(const Record& completion, std::int16_t seconds, std::int16_t mistakes,
              std::int16_t hints, std::string time) {
    Solve solve;
    solve.book = completion.book;
    solve.number = completion.number;
    solve.givens = completion.givens;
    solve.name = completion.name;
    solve.seconds = seconds;
    // A helped completion's record carries no date: the solve keeps the day all the same.
    solve.date = completion.date;
    solve.time = std::move(time);
    solve.mistakes = mistakes;
    solve.hints = hints;
    return solve;
}

std::string localTimeText(std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return "00:00";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::string solveLine(const Solve& solve) {
    // Written in one fixed order by hand, which the quick reader above reads without a JSON
    // parser; only the name can need escaping, and nlohmann-json does that.
    std::string line =
        "{\"book\":\"" + solve.book + "\",\"number\":" + std::to_string(solve.number);
    if (solve.book == OUTSIDE_BOOK_KEY) {
        line += ",\"givens\":\"" + solve.givens + "\",\"name\":" +
                Json(solve.name).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    line += ",\"seconds\":" + std::to_string(solve.seconds) + ",\"date\":\"" + solve.date +
            "\",\"time\":\"" + solve.time + "\",\"mistakes\":" + std::to_string(solve.mistakes) +
            ",\"hints\":" + std::to_string(solve.hints) + "}\n";
    return line;
}

std::string solvesHeader() { return kept_json::frame(SOLVES_FORMAT, SOLVES_VERSION).dump() + "\n"; }

SolvesRead readSolves(std::string_view text) {
    SolvesRead read;
    if (text.empty()) return read;
    const std::size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos) {
        // Cut short in the first write: nothing of a history, and nothing of another's either.
        if (solvesHeader().rfind(text, 0) == 0) return read;
        read.fault = headerFault(text);
        if (read.fault.empty()) read.fault = "cut short";
        return read;
    }
    read.fault = headerFault(text.substr(0, firstEnd));
    if (!read.fault.empty()) return read;
    // About a hundred bytes a line: one allocation for the whole history.
    read.solves.reserve(text.size() / 96);
    std::size_t at = firstEnd + 1;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // A last line without its newline was torn as it was written.
        if (end == std::string_view::npos) {
            ++read.badLines;
            break;
        }
        if (std::optional<Solve> solve = readLine(text.substr(at, end - at))) {
            read.solves.push_back(std::move(*solve));
        } else {
            ++read.badLines;
        }
        at = end + 1;
    }
    return read;
}

std::vector<Solve> SolvesFile::load() const {
    const KeptRead read = readKeptFile(m_path, SOLVES_FILE_LIMIT);
    if (read.status == KeptRead::Status::Missing) return {};
    if (read.status == KeptRead::Status::Fault) {
        std::fprintf(stderr, "irodorin: %s: %s\n", m_path.c_str(), read.text.c_str());
        return {};
    }
    SolvesRead solves = readSolves(read.text);
    if (!solves.fault.empty()) {
        std::fprintf(stderr, "irodorin: %s: %s\n", m_path.c_str(), solves.fault.c_str());
        return {};
    }
    if (solves.badLines > 0 && !std::exchange(m_tornNamed, true)) {
        std::fprintf(stderr, "irodorin: %s: %zu lines cut short or not a solve, skipped\n",
                     m_path.c_str(), solves.badLines);
    }
    return std::move(solves.solves);
}

SolvesFile::Appended SolvesFile::append(const Solve& solve) const {
    Appended appended;
    if (const std::string fault = ensureFolder(folderOf(m_path)); !fault.empty()) {
        appended.fault = fault;
        return appended;
    }
    const SolvesLock lock(m_path, m_lockWait);
    if (!lock.fault().empty()) {
        appended.fault = lock.fault();
        appended.locked = lock.busy();
        return appended;
    }
    std::optional<Descriptor> file;
    struct stat status {};
    // At most twice: a foreign file is set aside and a new history begun in its place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        file.emplace(::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
        if (file->get() < 0 || ::fstat(file->get(), &status) != 0) {
            appended.fault = errorText("cannot write");
            return appended;
        }
        if (static_cast<std::size_t>(status.st_size) > SOLVES_FILE_LIMIT) {
            appended.fault = "larger than a history of this game; kept as it is, not written";
            return appended;
        }
        if (status.st_size == 0) break;
        char head[256];
        const ssize_t got = ::pread(file->get(), head, sizeof head, 0);
        if (got < 0) {
            appended.fault = errorText("cannot read");
            return appended;
        }
        const std::string_view first(head, static_cast<std::size_t>(got));
        const std::size_t end = first.find('\n');
        std::string fault = end == std::string_view::npos
                                ? (solvesHeader().rfind(first, 0) == 0 ? "" : "not a solves file")
                                : headerFault(first.substr(0, end));
        // Only the start of a header, torn in the first write: the file held nothing else.
        if (fault.empty() && end == std::string_view::npos) {
            if (::ftruncate(file->get(), 0) != 0) {
                appended.fault = errorText("cannot write");
                return appended;
            }
            status.st_size = 0;
            break;
        }
        if (fault.empty()) break;
        if (setAside(m_path, fault).empty()) {
            appended.fault = "left as it is, and not written over";
            return appended;
        }
    }
    std::string text;
    if (status.st_size == 0) {
        text = solvesHeader();
    } else {
        // A line torn before (a full disk, a crash mid-write) is ended, so it costs only itself.
        char last = '\n';
        if (::pread(file->get(), &last, 1, status.st_size - 1) != 1) {
            appended.fault = errorText("cannot read");
            return appended;
        }
        if (last != '\n') text = "\n";
    }
    text += solveLine(solve);
    // One write for the whole line: a copy of the game killed now leaves it whole or not at all.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t wrote = ::write(file->get(), text.data() + written, text.size() - written);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            appended.fault = errorText("cannot write");
            return appended;
        }
        written += static_cast<std::size_t>(wrote);
    }
    if (::fdatasync(file->get()) != 0) {
        appended.fault = errorText("cannot flush");
        return appended;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size) + text.size();
    if (size < std::max(m_compactAt, m_nextCount)) return appended;
    const KeptRead read = readKeptFile(m_path, SOLVES_FILE_LIMIT);
    if (read.status != KeptRead::Status::Read) return appended;
    SolvesRead solves = readSolves(read.text);
    m_nextCount = size + m_compactAt / 4;
    if (!solves.fault.empty() || solves.solves.size() <= m_kept) return appended;
    std::string compacted = solvesHeader();
    for (auto it = solves.solves.end() - static_cast<std::ptrdiff_t>(m_kept);
         it != solves.solves.end(); ++it) {
        compacted += solveLine(*it);
    }
    // The solve is on the disk already; a failed compaction only leaves the file longer.
    if (const std::string fault = writeAtomically(m_path, compacted); fault.empty()) {
        m_nextCount = compacted.size() + m_compactAt / 4;
    } else {
        std::fprintf(stderr, "irodorin: %s: %s\n", m_path.c_str(), fault.c_str());
    }
    return appended;
}

}  // namespace irodorin
