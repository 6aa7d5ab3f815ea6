// Finds the puzzles of a file without holding the file, and reads one of them back.
#pragma once

#include <atomic>
#include <cstdint>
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

// Where one entry of a file starts, and what is wrong with it if it is malformed: sixteen bytes
// an entry, so that a file of a hundred megabytes takes about twenty in its index.
struct IndexedEntry {
    std::uint64_t offset = 0;
    std::int32_t line = 0;
    // Into PuzzleFileIndex::faults, or -1 for a well-formed puzzle.
    std::int32_t fault = -1;
};

struct PuzzleFileIndex {
    std::vector<IndexedEntry> entries;
    // Each distinct fault once: a malformed file repeats the same few.
    std::vector<std::string> faults;
    // What the file was when it was indexed, to notice a file changed since.
    std::uint64_t size = 0;
    std::int64_t modified = 0;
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
