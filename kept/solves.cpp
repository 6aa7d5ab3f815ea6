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
#include <functional>
#include <list>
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

// Well-formed UTF-8, as the JSON writer makes and every reader takes: a name read with broken
// bytes would be written back as another name.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < LEAST[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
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
    // Texts that held escapes, unescaped; a list, so that the views into them stay put.
    std::list<std::string> owned;
};

template <typename T>
bool assign(std::optional<T>& field, T value) {
    if (field) return false;
    field = value;
    return true;
}

// By the first letter, then the whole key: every line names up to nine keys, and the statistics
// read 100,000 lines each time they are shown.
bool setText(Fields& fields, std::string_view key, std::string_view value) {
    if (key.empty()) return false;
    switch (key[0]) {
        case 'b':
            return key == "book" && assign(fields.book, value);
        case 'd':
            return key == "date" && assign(fields.date, value);
        case 't':
            return key == "time" && assign(fields.time, value);
        case 'g':
            return key == "givens" && assign(fields.givens, value);
        case 'n':
            return key == "name" && assign(fields.name, value);
        default:
            return false;
    }
}

bool setInteger(Fields& fields, std::string_view key, std::int64_t value) {
    if (key.empty()) return false;
    switch (key[0]) {
        case 'n':
            return key == "number" && assign(fields.number, value);
        case 's':
            return key == "seconds" && assign(fields.seconds, value);
        case 'm':
            return key == "mistakes" && assign(fields.mistakes, value);
        case 'h':
            return key == "hints" && assign(fields.hints, value);
        default:
            return false;
    }
}

void appendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Four hex digits of a \u escape at `at`.
std::optional<std::uint32_t> hexAt(std::string_view line, std::size_t at) {
    std::uint32_t value = 0;
    if (at + 4 > line.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + at + 4, value, 16);
    if (error != std::errc() || end != line.data() + at + 4) return std::nullopt;
    return value;
}

// A JSON string's escapes, from just inside its opening quote `at` to its closing quote, which
// `at` is left on; false for a string no JSON writer makes.
bool unescape(std::string_view line, std::size_t& at, std::string& out) {
    while (at < line.size() && line[at] != '"') {
        const char c = line[at++];
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= line.size()) return false;
        const char kind = line[at++];
        constexpr std::string_view FROM = "\"\\/bfnrt";
        constexpr std::string_view TO = "\"\\/\b\f\n\r\t";
        if (const auto found = FROM.find(kind); found != std::string_view::npos) {
            out += TO[found];
            continue;
        }
        if (kind != 'u') return false;
        std::optional<std::uint32_t> code = hexAt(line, at);
        if (!code) return false;
        at += 4;
        if (*code >= 0xDC00 && *code < 0xE000) return false;
        if (*code >= 0xD800 && *code < 0xDC00) {
            if (line.substr(at, 2) != "\\u") return false;
            const std::optional<std::uint32_t> low = hexAt(line, at + 2);
            if (!low || *low < 0xDC00 || *low >= 0xE000) return false;
            at += 6;
            code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, *code);
    }
    return at < line.size();
}

enum class Parsed { Good, Bad };

// A flat object of strings and integers, as solveLine writes it, read without building a
// document: the texts are views into the line, but for the rare one with escapes (a name of an
// outside puzzle may hold any character).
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
            if (line[at] == '\\') {
                std::string& text = fields.owned.emplace_back(line.substr(start, at - start));
                if (!unescape(line, at, text)) return Parsed::Bad;
                out = text;
                ++at;
                return Parsed::Good;
            }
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

bool within(const std::optional<std::int64_t>& value, std::int64_t low, std::int64_t high) {
    return value && *value >= low && *value <= high;
}

std::optional<SolveView> viewFrom(const Fields& fields) {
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
            !fields.name || fields.name->empty() || fields.name->size() > 1024 ||
            !isUtf8(*fields.name)) {
            return std::nullopt;
        }
    } else if (fields.givens || fields.name) {
        return std::nullopt;
    }
    SolveView view;
    view.book = *fields.book;
    view.number = *fields.number;
    if (outside) {
        view.givens = *fields.givens;
        view.name = *fields.name;
    }
    view.seconds = static_cast<std::int16_t>(*fields.seconds);
    view.date = *fields.date;
    view.time = *fields.time;
    view.mistakes = static_cast<std::int16_t>(*fields.mistakes);
    view.hints = static_cast<std::int16_t>(*fields.hints);
    return view;
}

// Hands a line's solve to `each`, or says it is none.
bool readLine(std::string_view line, const std::function<void(const SolveView&)>& each) {
    Fields fields;
    if (parseFlat(line, fields) != Parsed::Good) return false;
    const std::optional<SolveView> view = viewFrom(fields);
    if (!view) return false;
    each(*view);
    return true;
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

Solve SolveView::solve() const {
    return {std::string(book), number,   std::string(givens),
            std::string(name), seconds,  std::string(date),
            std::string(time), mistakes, hints};
}

SolvesScanner::SolvesScanner(std::function<void(const SolveView&)> each)
    : m_each(std::move(each)) {}

void SolvesScanner::line(std::string_view line) {
    if (!m_fault.empty()) return;
    if (!m_headerRead) {
        m_fault = headerFault(line);
        m_headerRead = true;
        return;
    }
    if (!readLine(line, m_each)) ++m_badLines;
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
