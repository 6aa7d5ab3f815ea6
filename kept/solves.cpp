// Every solve, one line each, kept beside the records so a player can see their times over the
// months: an append-only file of whole lines, compacted now and then by the atomic writer.
#include "kept/solves.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "kept/descriptor.h"
#include "kept/kept_file.h"
#include "kept/kept_json.h"

namespace irodorin {
namespace {

using kept_json::Json;

std::string errorText(const std::string& what) { return what + ": " + std::strerror(errno); }

SolvesFile::Mark markOf(const struct stat& status) {
    return {
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::int64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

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

// One line's fields, filled straight from the JSON parser's events with no document built, and
// kept from line to line so that their texts keep their storage: the statistics may read 100,000
// lines at once. A line is a solve only in the shape solveLine writes: a flat object of the known
// keys, each once, texts and integers only. The parser itself refuses what is no JSON, broken
// UTF-8 and lone surrogates among it, so a name read is written back the same.
class SolvesScanner::LineReader {
public:
    using Json = nlohmann::json;

    // The line's solve, its texts pointing into this reader until the next line is read.
    std::optional<SolveView> read(std::string_view line) {
        m_seen = 0;
        m_field = KEYS.size();
        m_depth = 0;
        if (!Json::sax_parse(line.data(), line.data() + line.size(), this)) return std::nullopt;
        return view();
    }

    // The parser's events.
    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(Json::number_integer_t value) { return integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) {
        return value <= static_cast<std::uint64_t>(INT64_MAX) &&
               integer(static_cast<std::int64_t>(value));
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return false; }
    bool string(Json::string_t& value) {
        if (m_field >= TEXTS || m_depth != 1) return false;
        m_texts[m_field].assign(value);
        return true;
    }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return m_depth++ == 0; }
    bool key(Json::string_t& name) {
        for (std::size_t i = 0; i < KEYS.size(); ++i) {
            if (name != KEYS[i]) continue;
            if (m_seen & (1u << i)) return false;
            m_seen |= 1u << i;
            m_field = i;
            return true;
        }
        return false;
    }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return false; }
    bool end_array() { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    // The texts first, then the integers, as m_texts and m_integers hold them.
    enum Field : std::size_t { BOOK, GIVENS, NAME, DATE, TIME, NUMBER, SECONDS, MISTAKES, HINTS };
    static constexpr std::size_t TEXTS = NUMBER;
    static constexpr std::array<std::string_view, 9> KEYS = {
        "book", "givens", "name", "date", "time", "number", "seconds", "mistakes", "hints"};

    bool integer(std::int64_t value) {
        if (m_field < TEXTS || m_depth != 1) return false;
        m_integers[m_field - TEXTS] = value;
        return true;
    }
    bool has(Field field) const { return (m_seen & (1u << field)) != 0; }
    bool within(Field field, std::int64_t low, std::int64_t high) const {
        const std::int64_t value = m_integers[field - TEXTS];
        return has(field) && value >= low && value <= high;
    }

    std::optional<SolveView> view() const {
        const std::string& book = m_texts[BOOK];
        if (!has(BOOK) || !knownBook(book)) return std::nullopt;
        const bool outside = book == OUTSIDE_BOOK_KEY;
        if (!within(NUMBER, 1, outside ? HIGHEST_OUTSIDE_NUMBER : HIGHEST_PROBLEM_NUMBER) ||
            !within(SECONDS, 0, INT16_MAX) || !within(MISTAKES, 0, INT16_MAX) ||
            !within(HINTS, 0, INT16_MAX) || !has(DATE) || !isDate(m_texts[DATE]) || !has(TIME) ||
            !isTimeOfDay(m_texts[TIME])) {
            return std::nullopt;
        }
        const std::string& givens = m_texts[GIVENS];
        const std::string& name = m_texts[NAME];
        if (outside) {
            if (!has(GIVENS) || givens.size() != 81 ||
                !std::all_of(givens.begin(), givens.end(),
                             [](char c) { return c >= '0' && c <= '9'; }) ||
                !has(NAME) || name.empty() || name.size() > 1024) {
                return std::nullopt;
            }
        } else if (has(GIVENS) || has(NAME)) {
            return std::nullopt;
        }
        SolveView view;
        view.book = book;
        view.number = m_integers[NUMBER - TEXTS];
        if (outside) {
            view.givens = givens;
            view.name = name;
        }
        view.seconds = static_cast<std::int16_t>(m_integers[SECONDS - TEXTS]);
        view.date = m_texts[DATE];
        view.time = m_texts[TIME];
        view.mistakes = static_cast<std::int16_t>(m_integers[MISTAKES - TEXTS]);
        view.hints = static_cast<std::int16_t>(m_integers[HINTS - TEXTS]);
        return view;
    }

    std::array<std::string, TEXTS> m_texts;
    std::array<std::int64_t, KEYS.size() - TEXTS> m_integers{};
    std::uint32_t m_seen = 0;
    std::size_t m_field = KEYS.size();
    int m_depth = 0;
};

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
    // Written in one fixed order by hand, every text but the name checked plain when read; the
    // name can need escaping, and nlohmann-json does that.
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

Solve SolveView::solve() const {
    return {std::string(book), number,   std::string(givens),
            std::string(name), seconds,  std::string(date),
            std::string(time), mistakes, hints};
}

SolvesScanner::SolvesScanner(std::function<void(const SolveView&)> each)
    : m_each(std::move(each)), m_reader(std::make_unique<LineReader>()) {}

SolvesScanner::~SolvesScanner() = default;

void SolvesScanner::line(std::string_view line) {
    if (!m_fault.empty()) return;
    if (!m_headerRead) {
        m_fault = headerFault(line);
        m_headerRead = true;
        return;
    }
    if (const std::optional<SolveView> view = m_reader->read(line)) {
        m_each(*view);
    } else {
        ++m_badLines;
    }
}

void SolvesScanner::feed(std::string_view piece) {
    while (!piece.empty() && m_fault.empty()) {
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            m_carry.append(piece);
            return;
        }
        if (m_carry.empty()) {
            line(piece.substr(0, end));
        } else {
            m_carry.append(piece.substr(0, end));
            line(m_carry);
            m_carry.clear();
        }
        piece.remove_prefix(end + 1);
    }
}

void SolvesScanner::finish() {
    if (m_carry.empty() || !m_fault.empty()) return;
    if (m_headerRead) {
        // A last line without its newline was torn as it was written.
        ++m_badLines;
    } else if (solvesHeader().rfind(m_carry, 0) != 0) {
        // Cut short in the first write is nothing of a history, and nothing of another's either;
        // anything else is another's.
        m_fault = headerFault(m_carry);
        if (m_fault.empty()) m_fault = "cut short";
    }
    m_carry.clear();
}

SolvesRead readSolves(std::string_view text) {
    SolvesRead read;
    SolvesScanner scanner([&](const SolveView& view) { read.solves.push_back(view.solve()); });
    scanner.feed(text);
    scanner.finish();
    read.badLines = scanner.badLines();
    read.fault = scanner.fault();
    if (!read.fault.empty()) read.solves.clear();
    return read;
}

std::string SolvesFile::scan(SolvesScanner& scanner) const {
    const auto named = [&](const std::string& fault) {
        std::fprintf(stderr, "irodorin: %s: %s\n", m_path.c_str(), fault.c_str());
        return fault;
    };
    const Descriptor file(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "";
        return named(errorText("cannot read"));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return named(errorText("cannot read"));
    if (!S_ISREG(status.st_mode)) return named("not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > SOLVES_FILE_LIMIT) return named("too big");
    // A piece at a time: a long history is never all in memory at once, and memory first touched
    // costs more than the reading.
    std::vector<char> buffer(64 * 1024);
    while (scanner.fault().empty()) {
        const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return named(errorText("cannot read"));
        }
        if (got == 0) break;
        scanner.feed({buffer.data(), static_cast<std::size_t>(got)});
    }
    scanner.finish();
    if (!scanner.fault().empty()) return named(scanner.fault());
    if (scanner.badLines() > 0 && !std::exchange(m_tornNamed, true)) {
        std::fprintf(stderr, "irodorin: %s: %zu lines cut short or not a solve, skipped\n",
                     m_path.c_str(), scanner.badLines());
    }
    return "";
}

std::optional<SolvesFile::Mark> SolvesFile::mark() const {
    struct stat status {};
    if (::stat(m_path.c_str(), &status) != 0) return std::nullopt;
    return markOf(status);
}

std::vector<Solve> SolvesFile::load() const {
    std::vector<Solve> solves;
    SolvesScanner scanner([&](const SolveView& view) { solves.push_back(view.solve()); });
    if (!scan(scanner).empty()) return {};
    return solves;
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
    if (size < std::max(m_compactAt, m_nextCount)) {
        struct stat after {};
        if (text.size() == solveLine(solve).size() && ::fstat(file->get(), &after) == 0) {
            appended.before = markOf(status);
            appended.after = markOf(after);
        }
        return appended;
    }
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
