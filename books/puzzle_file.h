// Finds the puzzles of a file without holding the file, and reads one of them back.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/puzzle_text.h"

namespace irodorin {

// Larger files are refused: none of the known puzzle collections comes near it, and its index
// alone would take hundreds of megabytes.
inline constexpr std::uint64_t PUZZLE_FILE_LIMIT = std::uint64_t{1} << 30;
// Longer lines are refused rather than held: no form of puzzle needs one.
inline constexpr std::size_t PUZZLE_LINE_LIMIT = 64 * 1024;
// A file that shows no puzzle in this much of its start is no puzzle file (a log, a table), and
// is refused without reading the rest.
inline constexpr std::uint64_t PUZZLE_SEARCH_LIMIT = 4 * 1024 * 1024;
// More malformed entries than this and the file is refused: no collection of puzzles holds that
// many, and each would cost the index sixteen bytes and perhaps a text of its own.
inline constexpr std::size_t MALFORMED_ENTRY_LIMIT = 65536;

// Where one entry of a file starts, and what is wrong with it if it is malformed: sixteen bytes
// an entry, so that a file of a hundred megabytes takes about twenty in its index. Besides those
// sixteen bytes a puzzle, indexing holds at most a block and a line of the file, and the
// malformed entries and their texts under MALFORMED_ENTRY_LIMIT: under 16 MiB however the file
// is made.
struct IndexedEntry {
    std::uint64_t offset = 0;
    std::int32_t line = 0;
    // Into PuzzleFileIndex::faults, or -1 for a well-formed puzzle.
    std::int32_t fault = -1;
};

struct PuzzleFileIndex {
    // In blocks, so that growing it never holds an old copy beside the new.
    std::deque<IndexedEntry> entries;
    // Each distinct fault once: a malformed file repeats the same few.
    std::vector<std::string> faults;
    // The same faults as data, in the same order, for a window in another language.
    std::vector<PuzzleFault> faultCauses;
    // What the file was when it was indexed, to notice a file changed since: a copy that keeps
    // the size and the time (cp -p, rsync -a, tar x) is another file, or changed its status.
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t statusChanged = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

enum class FileFault : std::uint8_t {
    Missing,
    Unreadable,
    TooLarge,
    NotText,    // NUL bytes or not UTF-8
    LongLine,   // a line over PUZZLE_LINE_LIMIT
    NoPuzzles,  // text, but not one entry in it
    Changed,    // not what was indexed any more
    Cancelled,
    TooManyFaults,  // more malformed entries than MALFORMED_ENTRY_LIMIT
    NoMemory,       // the index did not fit in memory
};

struct FileFailure {
    FileFault fault = FileFault::Unreadable;
    // For LongLine: the line, counted from 1.
    int line = 0;
};

// `path` is the file's name as the system takes it (bytes, not necessarily UTF-8). The index
// stops soon after `cancel` becomes true.
std::variant<PuzzleFileIndex, FileFailure> indexPuzzleFile(const std::string& path,
                                                           const std::atomic<bool>& cancel);

// Reads the entry back from the file. Its line is the indexed one.
std::variant<PuzzleEntry, FileFailure> readPuzzleEntry(const std::string& path,
                                                       const PuzzleFileIndex& index,
                                                       std::size_t entry);

// Whether `bytes` are well-formed UTF-8 without NUL: what a puzzle text may hold.
bool isPlainText(std::string_view bytes);

// A FileFailure told to the player: "puzzles.sdm が見つかりません".
std::string fileFaultText(const std::string& name, FileFailure failure);

}  // namespace irodorin
