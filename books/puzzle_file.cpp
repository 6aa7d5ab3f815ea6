// Finds the puzzles of a file without holding the file, and reads one of them back.
#include "books/puzzle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

namespace irodorin {
namespace {

// Deleter for File: fclose also closes the descriptor that fdopen handed to the stream, so nothing
// else may close it afterwards.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// The file's identity when it was opened; the defaulted == makes a difference in any one of the
// five fields count as a change.
struct Stamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t statusChanged = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const Stamp&, const Stamp&) = default;
};

// Rebuilds the Stamp from the fields indexOpenFile copied into the index, so that readPuzzleEntry
// can compare it with a fresh open.
Stamp stampOf(const PuzzleFileIndex& index) {
    return {index.size, index.modified, index.statusChanged, index.device, index.inode};
}

// Whole nanoseconds, so two writes within one second still differ: tv_sec 2 and tv_nsec 5 give
// 2000000005.
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct OpenFile {
    File file;
    Stamp stamp;
};

// Only a regular file: a pipe or a device could keep the reader waiting for ever. The name is
// opened without waiting and the opened file itself is looked at, so that a pipe put in the
// file's place between a look at the name and the opening cannot block the reader (and with it
// the game's exit, which waits for the reader).
std::variant<OpenFile, FileFailure> openRegular(const std::string& path) {
    // O_NONBLOCK makes opening a FIFO without a writer return at once instead of waiting.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // Only a name that does not exist counts as Missing; a refused permission or any other
        // error is Unreadable.
        return FileFailure{errno == ENOENT || errno == ENOTDIR ? FileFault::Missing
                                                               : FileFault::Unreadable};
    }
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    // Every check is made on the opened descriptor. Non-blocking mode is cleared so the stream
    // reads the file as an ordinary one, and any failing call refuses the file.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return FileFailure{FileFault::Unreadable};
    }
    // Until fdopen succeeds the descriptor is still owned here, hence the close by hand below;
    // afterwards File owns it, and the TooLarge return closes it through the deleter.
    File file(::fdopen(descriptor, "rb"));
    if (!file) {
        ::close(descriptor);
        return FileFailure{FileFault::Unreadable};
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    // The size comes from fstat, so a sparse file one byte past the limit is refused without one
    // byte being read.
    if (size > PUZZLE_FILE_LIMIT) return FileFailure{FileFault::TooLarge};
    return OpenFile{std::move(file),
                    Stamp{size, nanoseconds(status.st_mtim), nanoseconds(status.st_ctim),
                          static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino)}};
}

// Hands each line of a file, without its line break, to `take(line, offset)`, which returns
// false to stop. The file is read in blocks; only the line being put together is held.
template <typename Take>
std::optional<FileFailure> forEachLine(std::FILE* file, std::uint64_t start, Take&& take) {
    std::array<char, 64 * 1024> block;
    std::string line;
    std::uint64_t lineStart = start;
    std::uint64_t position = start;
    // Counts only completed lines, so LongLine reports lineCount + 1, the line still being built,
    // counted from 1.
    int lineCount = 0;
    for (;;) {
        const std::size_t read = std::fread(block.data(), 1, block.size(), file);
        if (read == 0) break;
        std::size_t from = 0;
        while (from < read) {
            // Searches only the rest of this block; a line that crosses a block boundary keeps
            // growing in `line` across reads.
            const void* found = std::memchr(block.data() + from, '\n', read - from);
            const std::size_t end =
                found != nullptr ? static_cast<const char*>(found) - block.data() : read;
            line.append(block.data() + from, end - from);
            // Checked after every append, so `line` never holds much more than the limit plus one
            // block.
            if (line.size() > PUZZLE_LINE_LIMIT)
                return FileFailure{FileFault::LongLine, lineCount + 1};
            // Offsets stay absolute because `position` starts at `start`, which lets
            // readPuzzleEntry seek and still get file offsets.
            position += end - from;
            from = end;
            if (found == nullptr) break;
            ++from;
            // Steps past the break itself: for "ab\ncd" read from 0, "ab" is handed over with
            // offset 0 and the next line starts at 3.
            ++position;
            ++lineCount;
            // The view points into `line`, which is cleared just after, so `take` must copy
            // whatever it keeps.
            if (!take(std::string_view(line), lineStart)) return std::nullopt;
            line.clear();
            lineStart = position;
        }
    }
    // Tells a read error apart from the end of the file, since both end the loop with fread
    // returning 0.
    if (std::ferror(file)) return FileFailure{FileFault::Unreadable};
    // A last line without a line break is still handed over; its return value no longer matters.
    if (!line.empty()) take(std::string_view(line), lineStart);
    return std::nullopt;
}

}  // namespace

bool isPlainText(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0) return false;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        // The lead byte gives the sequence length and its payload bits; a lone continuation byte
        // (0x80–0xBF) and 0xF8 and above fall to the else.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the bytes is refused, as in "\xE5\x95".
        if (i + length > bytes.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: "\xC0\xAF" decodes to 0x2F, which is below
            // LEAST[2] = 0x80 and so refused as overlong.
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's last.
        constexpr std::array<std::uint32_t, 5> LEAST{0, 0, 0x80, 0x800, 0x10000};
        if (code < LEAST[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

namespace {

// Makes one pass over an opened file, feeding each line to a PuzzleTextReader and turning each
// entry it emits into an IndexedEntry with its start offset.
std::variant<PuzzleFileIndex, FileFailure> indexOpenFile(OpenFile opened,
                                                         const std::atomic<bool>& cancel) {
    const File file = std::move(opened.file);
    PuzzleFileIndex index;
    index.size = opened.stamp.size;
    index.modified = opened.stamp.modified;
    index.statusChanged = opened.stamp.statusChanged;
    index.device = opened.stamp.device;
    index.inode = opened.stamp.inode;
    PuzzleTextReader reader;
    // Maps each fault text to its slot in index.faults, so a repeated fault costs only its number.
    std::unordered_map<std::string, std::int32_t> faultNumbers;
    std::size_t malformed = 0;
    bool anyPuzzle = false;
    // An entry starts on the line just read, or, for a grid, on the line its first row stood on,
    // any number of drawn lines earlier.
    int lineNumber = 0;
    std::uint64_t lineOffset = 0;
    std::uint64_t gridOffset = 0;
    std::optional<FileFailure> failure;
    // Must run after every addLine and after finish, while lineOffset and gridOffset still
    // describe the entries that have just come out.
    const auto takeEntries = [&] {
        for (PuzzleEntry& entry : reader.takeEntries()) {
            IndexedEntry indexed;
            indexed.line = entry.line;
            indexed.offset = entry.line == lineNumber ? lineOffset : gridOffset;
            if (!entry.fault.empty()) {
                ++malformed;
                // The new slot is faults.size() before the push, so faults and faultCauses stay
                // parallel and indexed.fault points at both.
                const auto [known, added] = faultNumbers.try_emplace(
                    entry.fault, static_cast<std::int32_t>(index.faults.size()));
                if (added) {
                    index.faults.push_back(std::move(entry.fault));
                    index.faultCauses.push_back(entry.why);
                }
                indexed.fault = known->second;
            } else {
                anyPuzzle = true;
            }
            index.entries.push_back(indexed);
        }
    };
    const auto readFailure =
        forEachLine(file.get(), 0, [&](std::string_view line, std::uint64_t offset) {
            ++lineNumber;
            // Cancel is looked at once every 4096 lines (mask 0xFFF), which keeps the atomic load
            // off most lines.
            if ((lineNumber & 0xFFF) == 0 && cancel.load(std::memory_order_relaxed)) {
                failure = FileFailure{FileFault::Cancelled};
                return false;
            }
            if (!isPlainText(line)) {
                failure = FileFailure{FileFault::NotText, lineNumber};
                return false;
            }
            lineOffset = offset;
            reader.addLine(line);
            takeEntries();
            // Runs after takeEntries, so an entry that ends on this line gets the previous grid's
            // offset before this line is recorded as a new grid's start.
            if (reader.gridLine() == lineNumber) gridOffset = offset;
            // Uses the current line's start offset: more than 4 MiB in without a well-formed
            // puzzle refuses the file.
            if (!anyPuzzle && offset > PUZZLE_SEARCH_LIMIT) {
                failure = FileFailure{FileFault::NoPuzzles};
                return false;
            }
            if (malformed > MALFORMED_ENTRY_LIMIT) {
                failure = FileFailure{anyPuzzle ? FileFault::TooManyFaults : FileFault::NoPuzzles};
                return false;
            }
            return true;
        });
    // forEachLine returns nullopt when `take` stops it, so a stop asked for by the lambda shows up
    // only in `failure`.
    if (readFailure) return *readFailure;
    if (failure) return *failure;
    // Catches a cancel that no sampled line saw, for example in any file of fewer than 4096 lines.
    if (cancel.load()) return FileFailure{FileFault::Cancelled};
    // finish emits the entry still open at the end, such as a grid cut off by the end of the file.
    reader.finish();
    takeEntries();
    // A text without one well-formed puzzle (a letter, a program's source) is no puzzle file,
    // however many of its lines the reader took for attempts at one.
    if (!anyPuzzle) return FileFailure{FileFault::NoPuzzles};
    // Entries emitted by finish can push the malformed count past the limit.
    if (malformed > MALFORMED_ENTRY_LIMIT) return FileFailure{FileFault::TooManyFaults};
    return index;
}

}  // namespace

std::variant<PuzzleFileIndex, FileFailure> indexPuzzleFile(const std::string& path,
                                                           const std::atomic<bool>& cancel) {
    auto opened = openRegular(path);
    if (const auto* failure = std::get_if<FileFailure>(&opened)) return *failure;
    // Thrown on the shelf's thread it would end the program; the player hears of a refusal.
    try {
        // Only bad_alloc is turned into a refusal; any other exception still leaves this function.
        return indexOpenFile(std::move(std::get<OpenFile>(opened)), cancel);
    } catch (const std::bad_alloc&) {
        return FileFailure{FileFault::NoMemory};
    }
}

std::variant<PuzzleEntry, FileFailure> readPuzzleEntry(const std::string& path,
                                                       const PuzzleFileIndex& index,
                                                       std::size_t entry) {
    // at() throws out_of_range for an entry number the index does not have.
    const IndexedEntry& indexed = index.entries.at(entry);
    // Malformed entries are answered from the index alone, without opening the file or comparing
    // the stamp.
    if (indexed.fault >= 0) {
        PuzzleEntry malformed;
        malformed.line = indexed.line;
        malformed.fault = index.faults[static_cast<std::size_t>(indexed.fault)];
        malformed.why = index.faultCauses[static_cast<std::size_t>(indexed.fault)];
        return malformed;
    }
    auto opened = openRegular(path);
    if (const auto* failure = std::get_if<FileFailure>(&opened)) return *failure;
    // A difference in size, either time, device or inode is reported before any byte is read.
    if (std::get<OpenFile>(opened).stamp != stampOf(index)) return FileFailure{FileFault::Changed};
    const File file = std::move(std::get<OpenFile>(opened).file);
    // The 1 GiB file limit keeps every offset below 2^31, so it fits even a 32-bit long.
    if (std::fseek(file.get(), static_cast<long>(indexed.offset), SEEK_SET) != 0) {
        return FileFailure{FileFault::Unreadable};
    }
    PuzzleTextReader reader;
    std::optional<PuzzleEntry> found;
    // Keeps only the first entry emitted after the seek; any later ones come from the following
    // entries.
    const auto takeFirst = [&] {
        std::vector<PuzzleEntry> entries = reader.takeEntries();
        if (!entries.empty() && !found) found = std::move(entries.front());
    };
    const auto readFailure =
        forEachLine(file.get(), indexed.offset, [&](std::string_view line, std::uint64_t) {
            reader.addLine(line);
            takeFirst();
            // Stops reading as soon as the entry has come out.
            return !found;
        });
    if (readFailure) return *readFailure;
    if (!found) {
        reader.finish();
        takeFirst();
    }
    // Nothing at the indexed offset parsed as an entry, so the file no longer matches the index
    // even though its stamp does.
    if (!found) return FileFailure{FileFault::Changed};
    // The reader started counting at the seek offset, so its line number is replaced with the one
    // the index recorded.
    found->line = indexed.line;
    return *found;
}

// Gives the translated message for each fault, with the name as %1 and, for LongLine, the line as
// %2.
std::string fileFaultText(const std::string& name, FileFailure failure) {
    switch (failure.fault) {
        case FileFault::Missing:
            return QCoreApplication::translate("Books", "%1 が見つかりません")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::Unreadable:
            return QCoreApplication::translate("Books", "%1 を読めません")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::TooLarge:
            return QCoreApplication::translate("Books", "%1 は大きすぎます（1 GiB まで）")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::NotText:
            return QCoreApplication::translate("Books", "%1 は文字のファイルではありません")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::LongLine:
            return QCoreApplication::translate("Books", "%1 %2行目：行が長すぎます")
                .arg(QString::fromStdString(name))
                .arg(failure.line)
                .toStdString();
        case FileFault::NoPuzzles:
            return QCoreApplication::translate("Books", "%1 に問題がありません")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::Changed:
            return QCoreApplication::translate("Books",
                                               "%1 は開いた後で変わりました。開き直してください")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::TooManyFaults:
            return QCoreApplication::translate(
                       "Books", "%1 は問題集として読めません（形の崩れた問題が多すぎます）")
                .arg(QString::fromStdString(name))
                .toStdString();
        case FileFault::NoMemory:
            return QCoreApplication::translate("Books", "%1 を読むにはメモリが足りません")
                .arg(QString::fromStdString(name))
                .toStdString();
        // Cancelled falls through to the empty string.
        case FileFault::Cancelled:
            break;
    }
    return {};
}

}  // namespace irodorin
