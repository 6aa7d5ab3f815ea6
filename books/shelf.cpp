// The book the problem number is read in, and the work of making its problems away from the
// window's thread.
#include "books/shelf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <utility>
#include <variant>

#include "books/puzzle_file.h"
#include "engine/generator.h"
#include "engine/grader.h"
#include "engine/puzzle_text.h"
#include "engine/solver.h"

namespace irodorin {
namespace {

// Holds the shelf's current book and makes its problems off the window's thread: the stored five
// are answered at once, and graded, file and pasted books have their problems generated, indexed,
// read or checked on one of two single-thread pools. runAway() carries each result back to the
// window's thread, where a captured book or opening serial is compared with the current one so
// results for a replaced book or an overtaken request are dropped. becomeBook() and dropOpening()
// reset the per-book and per-opening state and swap in fresh cancel flags. prepare() decides
// whether a number can be set at once, or starts work that ends in problemReady() or
// problemRefused(); m_pending holds the one number that is awaited.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Joins the parts of the title suffix in titleSuffix().
inline constexpr std::string_view TITLE_DASH = " ― ";

// A problem ready to play, or what is wrong with it for the player to read.
struct Outcome {
    // Empty when the puzzle cannot be played; fault then holds the message, and level is only
    // filler.
    std::optional<Problem> problem;
    Level level = Level::Easy;
    std::string fault;
};

// A puzzle's fault in the game's language, made from the engine's data.
QString faultText(const PuzzleFault& fault) {
    using Kind = PuzzleFault::Kind;
    switch (fault.kind) {
        case Kind::None:
            break;
        case Kind::TooManyCells:
            return QCoreApplication::translate("Books", "マスが%1個より多い行です")
                .arg(fault.number);
        case Kind::NotAPuzzleLine:
            return QCoreApplication::translate("Books", "パズルの行ではありません");
        case Kind::WrongCellCount:
            return QCoreApplication::translate("Books", "パズルの行ではありません（マスが%n個）",
                                               nullptr, fault.number);
        case Kind::NotADigit:
            return QCoreApplication::translate("Books", "%1文字目の「%2」は数字ではありません")
                .arg(fault.number)
                .arg(QChar::fromLatin1(fault.character));
        case Kind::NotADigitUnnamed:
            return QCoreApplication::translate("Books", "%1文字目に数字でない文字があります")
                .arg(fault.number);
        case Kind::CutShort:
            return QCoreApplication::translate("Books", "盤面が%n行で途切れています", nullptr,
                                               fault.number);
        case Kind::DigitOutOfRange:
            return QCoreApplication::translate("Books", "0から9の外の数字があります");
        case Kind::RepeatedColour: {
            // The digits a unit is numbered with: full-width in Japanese, as in the design.
            const QString digits = QCoreApplication::translate("Books", "０１２３４５６７８９");
            // Guards against a translation that is not ten characters long, in which case the
            // number is left empty; otherwise fault.number 3 picks the fourth character, and 13
            // picks the same one through % 10.
            const QString number =
                digits.size() == 10 ? QString(digits.at(fault.number % 10)) : QString();
            // Units 0 and 1 have their own wording; every other unit value takes the block
            // wording.
            if (fault.unit == 0)
                return QCoreApplication::translate("Books", "%1行目に同じ色が二つあります")
                    .arg(number);
            if (fault.unit == 1)
                return QCoreApplication::translate("Books", "%1列目に同じ色が二つあります")
                    .arg(number);
            return QCoreApplication::translate("Books", "%1番目のブロックに同じ色が二つあります")
                .arg(number);
        }
        case Kind::NoSolution:
            return QCoreApplication::translate("Books", "解がありません");
        case Kind::ManySolutions:
            return QCoreApplication::translate("Books", "解が一つに決まりません");
    }
    // Kind::None, and any value outside the enum, gives an empty string.
    return {};
}

// Joins the source's name, the entry's line and the fault's text into one message for the player.
std::string lineFault(const std::string& source, int line, const PuzzleFault& fault) {
    return QCoreApplication::translate("Books", "%1 %2行目：%3")
        .arg(QString::fromStdString(source))
        .arg(line)
        .arg(faultText(fault))
        .toStdString();
}

// Every puzzle from outside is checked before it is played.
Outcome checked(const std::string& source, const PuzzleEntry& entry) {
    // A fault the reader found in the entry's text is reported first; checkPuzzle() is reached
    // only for givens that were read cleanly.
    if (!entry.fault.empty())
        return {std::nullopt, Level::Easy, lineFault(source, entry.line, entry.why)};
    CheckedPuzzle puzzle = checkPuzzle(entry.givens);
    if (!puzzle.problem)
        return {std::nullopt, Level::Easy, lineFault(source, entry.line, puzzle.why)};
    return {puzzle.problem, puzzle.level, {}};
}

// The first puzzle of a pasted text; the lines after it are not even read.
Outcome firstPuzzle(const std::string& text) {
    PuzzleTextReader reader;
    std::vector<PuzzleEntry> entries;
    std::size_t from = 0;
    // Lines are fed one at a time only until the reader gives out an entry. end + 1 steps over the
    // newline, and for a last line with no newline it passes text.size(), which ends the loop.
    while (entries.empty() && from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        reader.addLine(std::string_view(text).substr(from, end - from));
        entries = reader.takeEntries();
        from = end + 1;
    }
    // No entry came from the lines, so finish() lets the reader give out one it may still hold at
    // the end of the text.
    if (entries.empty()) {
        reader.finish();
        entries = reader.takeEntries();
    }
    // The paste's name stands as the source in any line fault.
    const std::string source = pasteName().toStdString();
    if (entries.empty()) {
        return {std::nullopt, Level::Easy,
                QCoreApplication::translate("Books", "%1：問題が見つかりません")
                    .arg(pasteName())
                    .toStdString()};
    }
    return checked(source, entries.front());
}

// The number as an entry of a book of `size`: 1 to size, whole; anything else finds nothing.
std::optional<std::uint32_t> entryNumber(double number, std::uint64_t size) {
    // The negated test also rejects NaN. With size 0, every number is rejected; 3.5 fails the
    // floor test; 3.0 becomes entry 3.
    if (!(number >= 1) || number > static_cast<double>(size) || std::floor(number) != number) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

}  // namespace

QString bookName(std::optional<Level> level) {
    if (!level) return QCoreApplication::translate("Books", "標準");
    switch (*level) {
        case Level::Easy:
            return QCoreApplication::translate("Books", "やさしい");
        case Level::Medium:
            return QCoreApplication::translate("Books", "ふつう");
        case Level::Hard:
            return QCoreApplication::translate("Books", "むずかしい");
        case Level::Expert:
            // Expert falls through to the final return, as does any value outside the enum.
            break;
    }
    return QCoreApplication::translate("Books", "とてもむずかしい");
}

QString pasteName() { return QCoreApplication::translate("Books", "貼り付け"); }

Shelf::Shelf(QObject* parent)
    : QObject(parent),
      m_cancelIndex(std::make_shared<std::atomic<bool>>(false)),
      m_cancelOpening(std::make_shared<std::atomic<bool>>(false)) {
    setObjectName(QStringLiteral("Shelf"));
    // One thread for making problems, which makes them in the order asked, and one for reading
    // files; neither is started before it has work.
    for (QThreadPool* pool : {&m_pool, &m_files}) {
        pool->setMaxThreadCount(1);
        // An idle thread is let go after five seconds and is started again by the next work.
        pool->setExpiryTimeout(5000);
    }
}

// The flags are set first so that an indexing under way can stop early; clear() drops work not yet
// started, and waitForDone() blocks until the running work has posted its result.
Shelf::~Shelf() {
    m_cancelOpening->store(true);
    m_cancelIndex->store(true);
    for (QThreadPool* pool : {&m_pool, &m_files}) {
        pool->clear();
        pool->waitForDone();
    }
}

template <typename Work, typename Then>
void Shelf::runAway(QThreadPool& pool, Work work, Then then) {
    pool.start([this, work = std::move(work), then = std::move(then)]() mutable {
        auto result = std::make_shared<decltype(work())>(work());
        // The shelf waits for this thread before it goes, so it is still there to be posted to;
        // the posted call is dropped if the shelf goes before it runs.
        QMetaObject::invokeMethod(
            this, [then = std::move(then), result]() mutable { then(std::move(*result)); },
            Qt::QueuedConnection);
    });
}

// Outside the stored five, only the one made problem matches, by exact equality of its number; any
// other number gives null.
const Problem* Shelf::find(double number) const {
    if (m_id.kind == BookId::Kind::Standard) return m_standard.find(number);
    if (m_made && m_made->number == number) return &m_made->problem;
    return nullptr;
}

// Resets everything that belongs to a book but does not emit changed(); each caller does. The old
// flag is set so that indexing given it stops, and the new one starts clear for the new book's
// work. The serial bump makes callbacks captured for the old book return early.
void Shelf::becomeBook(const BookId& id) {
    m_id = id;
    m_file.reset();
    m_made.reset();
    m_shownLevel.reset();
    m_pending.reset();
    m_indexing = false;
    m_fileFault.reset();
    m_cancelIndex->store(true);
    m_cancelIndex = std::make_shared<std::atomic<bool>>(false);
    ++m_bookSerial;
    if (id.kind == BookId::Kind::File) {
        m_fileName = QFileInfo(QString::fromStdString(id.path)).fileName();
    } else {
        m_fileName.clear();
    }
}

// Same pattern as the book's flag, but the book in play is left as it is.
void Shelf::dropOpening() {
    m_cancelOpening->store(true);
    m_cancelOpening = std::make_shared<std::atomic<bool>>(false);
    ++m_openingSerial;
}

void Shelf::choose(std::optional<Level> level) {
    dropOpening();
    // With no level, the default BookId is used, which find() and name() treat as the stored five.
    const BookId id = level ? BookId{BookId::Kind::Graded, *level, {}} : BookId{};
    // Choosing the current book again resets nothing and emits nothing, but the opening is still
    // dropped by the call above.
    if (id == m_id) return;
    becomeBook(id);
    emit changed();
}

std::optional<Level> Shelf::gradedLevel() const {
    if (m_id.kind == BookId::Kind::Graded) return m_id.level;
    return std::nullopt;
}

void Shelf::restore(const BookId& id, double number, const Problem& problem) {
    dropOpening();
    becomeBook(id);
    if (id.kind == BookId::Kind::Graded) {
        m_made = Made{number, problem, id.level};
    } else if (id.kind != BookId::Kind::Standard) {
        m_made = Made{number, problem, Level::Easy};
        // The title's grade, for givens that still have the one solution a grade is defined for.
        if (solve(problem.givens).count == 1) m_shownLevel = m_made->level = grade(problem.givens);
    }
    // Indexing starts after becomeBook(), so it gets the new cancel flag and serial, while m_made
    // already answers find() for the restored number.
    if (id.kind == BookId::Kind::File) indexQuietly(QString::fromStdString(id.path));
    emit changed();
}

// The file of a restored game: its other puzzles play again if it is still there; if not, the
// restored one is all the book holds. Only a change of book stops the indexing: an opening that
// fails leaves this book in play.
void Shelf::indexQuietly(const QString& path) {
    // The path is turned into local bytes, and the file's name into a std::string, on the window's
    // thread, so the work on the pool reads nothing of the shelf.
    const std::string bytes = QFile::encodeName(path).toStdString();
    const std::string name = m_fileName.toStdString();
    auto cancel = m_cancelIndex;
    const std::uint64_t book = m_bookSerial;
    m_indexing = true;
    runAway(
        m_files, [bytes, cancel] { return indexPuzzleFile(bytes, *cancel); },
        [this, book, name](std::variant<PuzzleFileIndex, FileFailure> result) {
            // A book changed since this indexing began leaves its result unused.
            if (book != m_bookSerial) return;
            m_indexing = false;
            if (auto* index = std::get_if<PuzzleFileIndex>(&result)) {
                // On failure, m_fileFault makes prepare() refuse later numbers while m_made still
                // serves the restored one.
                m_file = std::make_shared<const PuzzleFileIndex>(std::move(*index));
            } else {
                m_fileFault = fileFaultText(name, std::get<FileFailure>(result));
            }
            // The number asked for while the file was being indexed.
            if (const std::optional<double> waiting = std::exchange(m_pending, std::nullopt)) {
                if (prepare(*waiting)) emit problemReady(*waiting);
            }
        });
}

// The book in play stays until the file has been indexed; only a later opening, paste or choice
// cancels this one.
void Shelf::openFile(const QString& path) {
    dropOpening();
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    const std::string bytes = QFile::encodeName(absolute).toStdString();
    const std::string name = info.fileName().toStdString();
    auto cancel = m_cancelOpening;
    const std::uint64_t opening = m_openingSerial;
    runAway(
        m_files, [bytes, cancel] { return indexPuzzleFile(bytes, *cancel); },
        [this, opening, absolute, name](std::variant<PuzzleFileIndex, FileFailure> result) {
            // A later opening, paste or choice has replaced this one.
            if (opening != m_openingSerial) return;
            if (const auto* failure = std::get_if<FileFailure>(&result)) {
                // A cancelled read ends without any message.
                if (failure->fault != FileFault::Cancelled) {
                    emit failed(toQString(fileFaultText(name, *failure)));
                }
                return;
            }
            auto index = std::make_shared<const PuzzleFileIndex>(
                std::move(std::get<PuzzleFileIndex>(result)));
            // becomeBook() clears m_file, so the index is stored after it; it also sets
            // m_fileName, which the message below uses.
            becomeBook(BookId{BookId::Kind::File, Level::Easy, absolute.toStdString()});
            m_file = index;
            emit changed();
            emit fileOpened(
                tr("%1（全%n問）を開きました", nullptr, static_cast<int>(index->entries.size()))
                    .arg(m_fileName));
        });
}

// Checked on the problem pool rather than the file pool, with no cancel flag: a later request is
// left out only through the serial.
void Shelf::paste(const QString& text) {
    dropOpening();
    const std::uint64_t opening = m_openingSerial;
    runAway(
        m_pool, [text = text.toStdString()] { return firstPuzzle(text); },
        [this, opening](Outcome outcome) {
            if (opening != m_openingSerial) return;
            if (!outcome.problem) {
                emit failed(toQString(outcome.fault));
                return;
            }
            // The paste becomes a book holding only problem 1, with its grade shown in the title.
            becomeBook(BookId{BookId::Kind::Clipboard, Level::Easy, {}});
            m_made = Made{1, *outcome.problem, outcome.level};
            m_shownLevel = outcome.level;
            emit changed();
            emit pasted();
        });
}

bool Shelf::prepare(std::optional<double> number) {
    // True means the game may set the number now: for the stored five, or when the box holds no
    // number.
    if (m_id.kind == BookId::Kind::Standard || !number) return true;
    if (m_made && m_made->number == *number) return true;
    const std::uint64_t book = m_bookSerial;
    const auto deliver = [this, book, number = *number](Outcome outcome) {
        // A result is dropped when the book has changed, or when a different number has been asked
        // for since.
        if (book != m_bookSerial || m_pending != number) return;
        m_pending.reset();
        if (!outcome.problem) {
            emit problemRefused(number, toQString(outcome.fault));
            return;
        }
        m_made = Made{number, *outcome.problem, outcome.level};
        // A graded book's name already shows its level; for other books changed() is emitted only
        // when the shown level really changes.
        if (m_id.kind != BookId::Kind::Graded && m_shownLevel != outcome.level) {
            m_shownLevel = outcome.level;
            emit changed();
        }
        emit problemReady(number);
    };
    switch (m_id.kind) {
        case BookId::Kind::Graded: {
            const auto entry = entryNumber(*number, GRADED_BOOK_SIZE);
            if (!entry) return true;
            // The same number already being made only waits; no second job is started.
            if (m_pending == *number) return false;
            // A new number replaces the pending one: asking for 5 and then 7 makes the result for
            // 5 find m_pending at 7, and it is dropped.
            m_pending = *number;
            runAway(
                m_pool,
                [level = m_id.level, entry = *entry] {
                    return Outcome{generate(level, entry), level, {}};
                },
                deliver);
            return false;
        }
        case BookId::Kind::File: {
            // While indexing, only the last number asked for is kept and no work starts; the
            // indexing callback calls prepare() again for it.
            if (m_indexing) {
                m_pending = *number;
                return false;
            }
            // Every number but the made one, which returned at the check above, is refused with
            // the file's fault.
            if (m_fileFault) {
                emit problemRefused(*number, toQString(*m_fileFault));
                return false;
            }
            // With no index yet, every number counts as outside the book and returns true.
            const auto entry = m_file ? entryNumber(*number, m_file->entries.size()) : std::nullopt;
            if (!entry) return true;
            if (m_pending == *number) return false;
            m_pending = *number;
            runAway(
                m_pool,
                [file = m_file,
                 bytes = QFile::encodeName(QString::fromStdString(m_id.path)).toStdString(),
                 name = m_fileName.toStdString(), entry = *entry]() -> Outcome {
                    // The captured shared index keeps the entries alive even if the book changes
                    // first; entries are counted from 0, numbers from 1.
                    const auto read = readPuzzleEntry(bytes, *file, entry - 1);
                    if (const auto* failure = std::get_if<FileFailure>(&read)) {
                        return {std::nullopt, Level::Easy, fileFaultText(name, *failure)};
                    }
                    return checked(name, std::get<PuzzleEntry>(read));
                },
                deliver);
            return false;
        }
        // A pasted book has only its made problem; any other number returns true and find() gives
        // null.
        case BookId::Kind::Standard:
        case BookId::Kind::Clipboard:
            break;
    }
    return true;
}

QString Shelf::name() const {
    switch (m_id.kind) {
        case BookId::Kind::Standard:
            return bookName(std::nullopt);
        case BookId::Kind::Graded:
            return bookName(m_id.level);
        case BookId::Kind::File:
            return m_fileName;
        case BookId::Kind::Clipboard:
            return pasteName();
    }
    return {};
}

QString Shelf::titleSuffix() const {
    if (m_id.kind == BookId::Kind::Standard) return {};
    const QString dash = toQString(TITLE_DASH);
    QString suffix = dash + name();
    // A graded book's name is already its level, so the level is added only for a file or pasted
    // book once a grade is known; for example, a file book in Medium shows its name and then the
    // Medium name, each after a dash.
    if (m_id.kind != BookId::Kind::Graded && m_shownLevel) {
        suffix += dash + bookName(*m_shownLevel);
    }
    return suffix;
}

}  // namespace irodorin
