// How a kept file reaches the disk and comes back: one atomic writer, one careful reader.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace irodorin {

// Larger saved games are not ours: the largest this program writes stays far below.
inline constexpr std::size_t KEPT_FILE_LIMIT = 1024 * 1024;
// The records grow by a record (100 to 250 bytes) for each problem solved: hundreds of thousands
// of problems fit, and a file past this is still the player's history, never thrown away.
inline constexpr std::size_t RECORDS_FILE_LIMIT = 64 * 1024 * 1024;
// A write takes milliseconds; a temporary file this many seconds old was left by a killed one.
inline constexpr std::time_t TEMPORARY_AGE = 600;

// Writes `contents` to a new file in the folder of `path`, flushes it to the disk, renames it
// over `path` and flushes the folder, creating missing folders (mode 0700) first. Either the new
// contents stand at `path` or, on any failure, the old file is as it was and no temporary file is
// left; the result is "" or a text naming what failed.
std::string writeAtomically(const std::string& path, std::string_view contents, int mode = 0600);

struct KeptRead {
    enum class Status { Missing, Read, Fault };
    Status status = Status::Missing;
    // The contents when Read; the fault when Fault.
    std::string text;
    // A Fault only because the file is larger than the limit: what it holds may be good.
    bool tooBig = false;
    // A Fault of the reading, not of the contents (permission denied, too many open files, an
    // I/O error): the file may be good, and must stay where it is.
    bool unreadable = false;
};

// Reads a whole kept file of at most `limit` bytes. A missing file (or folder) is Missing;
// anything else that stops the read is a Fault.
KeptRead readKeptFile(const std::string& path, std::size_t limit = KEPT_FILE_LIMIT);

// Names a bad file on standard error ("irodorin: <path>: <fault>") and moves it aside to
// "<path>.bad", or "<path>.bad.1", ".bad.2", … so that no earlier bad file is ever overwritten.
// Returns the new name, or "" if it could not be moved.
std::string setAside(const std::string& path, std::string_view fault);

// Removes the temporary files writeAtomically leaves for `path` when it is killed mid-write, once
// they are `age` seconds old: a younger one may be another copy of the game writing right now.
void sweepTemporaries(const std::string& path, std::time_t age = TEMPORARY_AGE);

// Creates the folder and any missing above it, each with mode 0700, each flushed in its parent;
// "" or the fault.
std::string ensureFolder(const std::string& folder);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

}  // namespace irodorin
