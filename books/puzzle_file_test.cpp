// Indexing a puzzle file in one pass and reading its entries back, and every file refused.
#include "books/puzzle_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/grid.h"

namespace irodorin {
namespace {

namespace fs = std::filesystem;

const std::string FIRST =
    "002430000000596000080070000010204030000000090000000008003010409000000600940700000";
const std::string SECOND =
    "400000501500009000063000400005600000020800130000010600000000209000000000208000040";

class PuzzleFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(testing::TempDir()) /
                   ("puzzle_file_" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string write(const std::string& bytes, const std::string& name = "puzzles.sdm") {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string folder() const { return m_folder.string(); }

private:
    fs::path m_folder;
};

// Built with AddressSanitizer: its shadow memory and quarantine take memory of their own, and no
// address-space limit leaves room for them.
extern "C" void __asan_init() __attribute__((weak));
bool sanitized() { return &__asan_init != nullptr; }

// A field of /proc/self/status or /proc/self/io, in its own unit (kB, bytes).
std::int64_t procField(const char* file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(name + ":")) return std::stoll(line.substr(name.size() + 1));
    }
    return -1;
}

// `head`, then `text` again and again to `bytes` or a little past, in large writes, then `tail`.
std::string repeated(const std::string& path, const std::string& head, const std::string& text,
                     std::uint64_t bytes, const std::string& tail = "") {
    std::string block;
    while (block.size() < 1024 * 1024) block += text;
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (std::uint64_t written = head.size(); written < bytes; written += block.size()) {
        out << block;
    }
    out << tail;
    return path;
}

// The grid of nine lines of nine, as the second puzzle.
std::string asNineLines(const std::string& digits) {
    std::string text;
    for (int row = 0; row < 9; ++row) text += digits.substr(row * 9, 9) + "\n";
    return text;
}

TEST_F(PuzzleFileTest, EveryEntryIsFoundOnItsLineAndReadsBackFromWhereItStarts) {
    const std::string path =
        write("# a collection\r\n" + FIRST + "\r\n\n" + "123 is not a puzzle\n" + "#\n" +
              asNineLines(SECOND) + "\n" + SECOND);
    const std::atomic<bool> cancel{false};
    const auto result = indexPuzzleFile(path, cancel);
    ASSERT_TRUE(std::holds_alternative<PuzzleFileIndex>(result));
    const auto& index = std::get<PuzzleFileIndex>(result);
    ASSERT_EQ(index.entries.size(), 4u);

    const struct {
        int line;
        std::string givens;  // empty for a malformed entry
    } expected[] = {{2, FIRST}, {4, ""}, {6, SECOND}, {16, SECOND}};
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(index.entries[i].line, expected[i].line);
        const auto read = readPuzzleEntry(path, index, i);
        ASSERT_TRUE(std::holds_alternative<PuzzleEntry>(read));
        const auto& entry = std::get<PuzzleEntry>(read);
        EXPECT_EQ(entry.line, expected[i].line);
        if (expected[i].givens.empty()) {
            EXPECT_FALSE(entry.fault.empty());
        } else {
            EXPECT_EQ(entry.fault, "");
            EXPECT_EQ(gridText(entry.givens), expected[i].givens);
        }
    }
}

// Every entry read back from where the index says it starts is the entry the whole text gives,
// whatever the form, the line ends and what stands between the entries.
TEST_F(PuzzleFileTest, EntriesReadBackAsTheWholeTextGivesThem) {
    const std::string drawn =
        "*-----------*\n|53.|.7.|...|\n|6..|195|...|\n|.98|...|.6.|\n|---+---+---|\n"
        "|8..|.6.|..3|\n|4..|8.3|..1|\n|7..|.2.|..6|\n|---+---+---|\n|.6.|...|28.|\n"
        "|...|419|..5|\n|...|.8.|.79|\n*-----------*\n";
    const std::string nine =
        "#Aauthor\n53..7....\n6..195...\n.98....6.\n8...6...3\n"
        "4..8.3..1\n7...2...6\n.6....28.\n...419..5\n....8..79\n";
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"drawn grids back to back", drawn + drawn},
        {"nine-line grids, a line of 81 between", nine + FIRST + "\n" + nine},
        {"CRLF and a byte order mark", "\xEF\xBB\xBF" + FIRST + "\r\n" + SECOND + "\r\n"},
        {"a malformed piece inside a grid", "123\n53..7....\n6..195...\n\n" + FIRST + "\n"},
        {"titles before the grids", "Grid 01\n" + nine + "Grid 02\n" + drawn},
        // Drawn lines do not end a grid, so its rows may lie any number of lines apart.
        {"a grid spread over 300 drawn lines, then another",
         [&] {
             std::string text = "*-----------*\n";
             for (int row = 0; row < 9; ++row) {
                 text += SECOND.substr(row * 9, 9) + "\n";
                 for (int rule = 0; rule < 300 * (row == 4); ++rule) text += "|---+---+---|\n";
             }
             return text + nine;
         }()},
        {"a grid cut off by the end", FIRST + "\n53..7....\n6..195..."},
        {"a line of 81 after a comment", FIRST + "  # the first\n" + SECOND},
    };
    const std::atomic<bool> cancel{false};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = write(row.text);
        const std::vector<PuzzleEntry> whole = parsePuzzles(row.text);
        const auto result = indexPuzzleFile(path, cancel);
        ASSERT_TRUE(std::holds_alternative<PuzzleFileIndex>(result));
        const auto& index = std::get<PuzzleFileIndex>(result);
        ASSERT_EQ(index.entries.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            SCOPED_TRACE(i);
            const auto read = readPuzzleEntry(path, index, i);
            ASSERT_TRUE(std::holds_alternative<PuzzleEntry>(read));
            const auto& entry = std::get<PuzzleEntry>(read);
            EXPECT_EQ(entry.line, whole[i].line);
            EXPECT_EQ(entry.fault, whole[i].fault);
            EXPECT_EQ(gridText(entry.givens), gridText(whole[i].givens));
        }
    }
}

TEST_F(PuzzleFileTest, RefusedFiles) {
    const struct {
        const char* name;
        std::string path;
        FileFault fault;
        std::string message;
    } rows[] = {
        {"missing", folder() + "/none.sdm", FileFault::Missing, "none.sdm が見つかりません"},
        {"a folder", folder(), FileFault::Unreadable, "x を読めません"},
        {"a device", "/dev/zero", FileFault::Unreadable, "x を読めません"},
        // Opened without a writer it would wait for ever; refused at once instead.
        {"a FIFO",
         [&] {
             const std::string path = folder() + "/pipe.sdm";
             EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
             return path;
         }(),
         FileFault::Unreadable, "x を読めません"},
        {"empty", write("", "empty.sdm"), FileFault::NoPuzzles, "x に問題がありません"},
        {"a puzzle after megabytes of other text",
         repeated(folder() + "/late.sdm", "", "a log line\n", PUZZLE_SEARCH_LIMIT, FIRST + "\n"),
         FileFault::NoPuzzles, "x に問題がありません"},
        {"only comments", write("# nothing\n\n", "c.sdm"), FileFault::NoPuzzles,
         "x に問題がありません"},
        {"only prose", write("Dear reader,\nthese are no puzzles.\n", "letter.txt"),
         FileFault::NoPuzzles, "x に問題がありません"},
        {"NUL bytes", write(FIRST + "\n" + std::string("ab\0cd\n", 6), "nul.sdm"),
         FileFault::NotText, "x は文字のファイルではありません"},
        {"Latin-1", write("# caf\xe9\n" + FIRST + "\n", "latin.sdm"), FileFault::NotText,
         "x は文字のファイルではありません"},
        {"a line too long", write(FIRST + "\n" + std::string(70000, '#') + "\n", "long.sdm"),
         FileFault::LongLine, "x 2行目：行が長すぎます"},
    };
    const std::atomic<bool> cancel{false};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = indexPuzzleFile(row.path, cancel);
        ASSERT_TRUE(std::holds_alternative<FileFailure>(result));
        EXPECT_EQ(std::get<FileFailure>(result).fault, row.fault);
        const std::string name = row.fault == FileFault::Missing ? "none.sdm" : "x";
        EXPECT_EQ(fileFaultText(name, std::get<FileFailure>(result)), row.message);
    }
}

TEST_F(PuzzleFileTest, JapaneseTextIsText) {
    const std::atomic<bool> cancel{false};
    const auto result = indexPuzzleFile(write("# 問題集　第一巻\n" + FIRST + "\n"), cancel);
    ASSERT_TRUE(std::holds_alternative<PuzzleFileIndex>(result));
    EXPECT_EQ(std::get<PuzzleFileIndex>(result).entries.size(), 1u);
}

// A sparse file: its size is past the limit without a gigabyte on the disk.
TEST_F(PuzzleFileTest, HugeFileIsRefusedBeforeItIsRead) {
    const std::string path = write(FIRST + "\n", "huge.sdm");
    fs::resize_file(path, PUZZLE_FILE_LIMIT + 1);
    const std::atomic<bool> cancel{false};
    const auto result = indexPuzzleFile(path, cancel);
    ASSERT_TRUE(std::holds_alternative<FileFailure>(result));
    EXPECT_EQ(std::get<FileFailure>(result).fault, FileFault::TooLarge);
}

TEST_F(PuzzleFileTest, FileChangedSinceItWasIndexedIsNotReadAsItWas) {
    const std::string path = write(FIRST + "\n" + SECOND + "\n");
    const std::atomic<bool> cancel{false};
    const auto result = indexPuzzleFile(path, cancel);
    ASSERT_TRUE(std::holds_alternative<PuzzleFileIndex>(result));
    write(SECOND + "\n");
    const auto read = readPuzzleEntry(path, std::get<PuzzleFileIndex>(result), 1);
    ASSERT_TRUE(std::holds_alternative<FileFailure>(read));
    EXPECT_EQ(std::get<FileFailure>(read).fault, FileFault::Changed);
    fs::remove(path);
    const auto gone = readPuzzleEntry(path, std::get<PuzzleFileIndex>(result), 0);
    ASSERT_TRUE(std::holds_alternative<FileFailure>(gone));
    EXPECT_EQ(std::get<FileFailure>(gone).fault, FileFault::Missing);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const auto pipe = readPuzzleEntry(path, std::get<PuzzleFileIndex>(result), 0);
    ASSERT_TRUE(std::holds_alternative<FileFailure>(pipe));
    EXPECT_EQ(std::get<FileFailure>(pipe).fault, FileFault::Unreadable);
}

// Copies that keep the size and the time (cp -p, rsync -a, tar x) are changes too: the file
// written again in place, or another file renamed into its place.
TEST_F(PuzzleFileTest, AChangeThatKeepsTheSizeAndTimeIsNoticed) {
    const std::atomic<bool> cancel{false};
    const struct {
        const char* name;
        bool renamed;
    } rows[] = {{"written in place", false}, {"renamed over it", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = write(FIRST + "\n" + SECOND + "\n");
        const auto result = indexPuzzleFile(path, cancel);
        ASSERT_TRUE(std::holds_alternative<PuzzleFileIndex>(result));
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const std::string target = row.renamed ? write(SECOND + "\n" + FIRST + "\n", "new.sdm")
                                               : write(SECOND + "\n" + FIRST + "\n");
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), times, 0), 0);
        if (row.renamed) fs::rename(target, path);
        const auto read = readPuzzleEntry(path, std::get<PuzzleFileIndex>(result), 1);
        ASSERT_TRUE(std::holds_alternative<FileFailure>(read));
        EXPECT_EQ(std::get<FileFailure>(read).fault, FileFault::Changed);
    }
}

// Cancelled before it starts, the index stops within its first lines: the bytes read are a
// small part of the file's.
TEST_F(PuzzleFileTest, CancelledIndexStops) {
    const std::string path = repeated(folder() + "/many.sdm", "", FIRST + "\n", 16 << 20);
    const std::atomic<bool> cancel{true};
    const std::int64_t readBefore = procField("/proc/self/io", "rchar");
    const auto result = indexPuzzleFile(path, cancel);
    const std::int64_t read = procField("/proc/self/io", "rchar") - readBefore;
    ASSERT_TRUE(std::holds_alternative<FileFailure>(result));
    EXPECT_EQ(std::get<FileFailure>(result).fault, FileFault::Cancelled);
    EXPECT_LT(read, 1 << 20) << "of a file of " << fs::file_size(path) << " bytes";
}

// Files of short malformed lines, with or without a puzzle before them, take a fixed amount of
// memory to refuse, however large: measured as the growth of the peak resident memory of a
// child that indexes each, from a peak reset just before.
TEST_F(PuzzleFileTest, ShortBadLinesTakeAFixedAmountOfMemory) {
    constexpr std::uint64_t SIZE = 96 << 20;
    // Under the sanitizer the bound is looser, yet far below the hundreds of megabytes that a
    // kept entry for each bad line would take.
    const std::int64_t boundKb = (sanitized() ? 160 : 32) * 1024;
    const struct {
        const char* name;
        std::string path;
        FileFault fault;
    } rows[] = {
        {"no puzzle at all", repeated(folder() + "/ones.txt", "", "1\n", SIZE),
         FileFault::NoPuzzles},
        {"a puzzle, then bad lines", repeated(folder() + "/log.txt", FIRST + "\n", "1\n", SIZE),
         FileFault::TooManyFaults},
        {"a puzzle, then bad lines each of its own fault",
         repeated(
             folder() + "/faults.txt", FIRST + "\n",
             [] {
                 std::string lines;
                 for (int width = 1; width < 80; ++width) {
                     lines += std::string(static_cast<std::size_t>(width), '1') + "x\n";
                 }
                 return lines;
             }(),
             SIZE),
         FileFault::TooManyFaults},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ofstream("/proc/self/clear_refs") << "5";
            const std::int64_t before = procField("/proc/self/status", "VmRSS");
            const std::atomic<bool> cancel{false};
            const auto result = indexPuzzleFile(row.path, cancel);
            const std::int64_t growth = procField("/proc/self/status", "VmHWM") - before;
            const bool refused = std::holds_alternative<FileFailure>(result) &&
                                 std::get<FileFailure>(result).fault == row.fault;
            std::fprintf(stderr, "%s: peak grew by %lld kB\n", row.name,
                         static_cast<long long>(growth));
            ::_exit(refused && growth < boundKb ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "refused otherwise, or took more than " << boundKb << " kB";
        fs::remove(row.path);
    }
}

// Memory running out while a file is indexed (on the shelf's thread, where an exception would end
// the game) refuses the file: a child limited to a few megabytes more than it has indexes a file
// whose index needs more.
TEST_F(PuzzleFileTest, MemoryRunningOutRefusesTheFile) {
    if (sanitized()) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    const std::string path =
        repeated(folder() + "/million.sdm", "", FIRST + "\n", std::uint64_t{1'000'000} * 82);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::int64_t size = procField("/proc/self/status", "VmSize");
        const rlimit limit{static_cast<rlim_t>((size + 8 * 1024) * 1024),
                           static_cast<rlim_t>((size + 8 * 1024) * 1024)};
        ::setrlimit(RLIMIT_AS, &limit);
        const std::atomic<bool> cancel{false};
        // Not let out into the test runner, which would go on in the child.
        std::variant<PuzzleFileIndex, FileFailure> result;
        try {
            result = indexPuzzleFile(path, cancel);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(std::holds_alternative<FileFailure>(result) &&
                        std::get<FileFailure>(result).fault == FileFault::NoMemory
                    ? 0
                    : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by a signal" : "not refused for want of memory");
    EXPECT_EQ(fileFaultText("x", {FileFault::NoMemory}), "x を読むにはメモリが足りません");
}

TEST(PlainText, WellFormedUtf8WithoutNul) {
    const struct {
        const char* name;
        std::string bytes;
        bool plain;
    } rows[] = {
        {"ASCII", "123..456", true},
        {"Japanese", "問題集　ＡＢＣ", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"NUL", std::string("a\0b", 3), false},
        {"lone continuation", "\x80", false},
        {"cut short", "\xE5\x95", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"Latin-1", "caf\xE9", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isPlainText(row.bytes), row.plain);
    }
}

}  // namespace
}  // namespace irodorin
