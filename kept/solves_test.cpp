// The history of solves: appended and bounded, torn lines and foreign files, copies of the game
// appending at once or killed mid-append, the records beside it untouched, and its figures.
#include "kept/solves.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "kept/kept_file.h"
#include "kept/kept_writer.h"
#include "kept/solve_figures.h"
#include "testing/test_folder.h"

namespace irodorin {
namespace {

const std::string HEADER = "{\"format\":\"irodorin-solves\",\"version\":1}\n";

Solve easy(std::int64_t number, std::int16_t seconds = 90, std::int16_t hints = 0,
           const char* date = "2026-12-14") {
    Solve solve;
    solve.book = "easy";
    solve.number = number;
    solve.seconds = seconds;
    solve.date = date;
    solve.time = "21:05";
    solve.mistakes = 2;
    solve.hints = hints;
    return solve;
}

std::vector<std::int64_t> numbers(const std::vector<Solve>& solves) {
    std::vector<std::int64_t> found;
    for (const Solve& solve : solves) found.push_back(solve.number);
    return found;
}

ino_t inode(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

// Each field through the file and back, outside puzzles' names with characters JSON escapes; each
// solve appended to the file as it stands (the same inode, the lines before untouched) until the
// file is past its size and holds more than it keeps, when the newest are written whole.
TEST(SolvesFile, AppendedAsTheyComeAndBoundedWhenCompacted) {
    TestFolder folder;
    const std::string path = folder.path("data/solves.jsonl");
    Solve outside = easy(4'000'000'000, 32767, 3, "9999-12-31");
    outside.book = "outside";
    outside.givens = std::string(80, '0') + "9";
    outside.name = "a \"quoted\"\\ 名前\t.sdm";
    outside.time = "00:59";
    {
        const SolvesFile file(path);
        ASSERT_EQ(file.append(easy(1)).fault, "");
        ASSERT_EQ(file.append(outside).fault, "");
        EXPECT_EQ(file.load(), (std::vector<Solve>{easy(1), outside}));
        const std::string text = TestFolder::read(path);
        EXPECT_EQ(text.substr(0, text.find('\n', HEADER.size()) + 1),
                  HEADER + R"({"book":"easy","number":1,"seconds":90,"date":"2026-12-14",)"
                           R"("time":"21:05","mistakes":2,"hints":0})"
                           "\n");
    }

    // Escapes another JSON writer might use, surrogate pairs among them; a lone one is no text.
    const std::string escaped = std::string(R"({"book":"outside","number":2,"givens":")") +
                                std::string(81, '1') +
                                R"(","name":"\u00e9\ud83d\ude00\/\n","seconds":1,)"
                                R"("date":"2026-12-14","time":"21:05","mistakes":0,"hints":0})";
    TestFolder::write(folder.path("escaped"),
                      HEADER + escaped + "\n" +
                          std::string(escaped).replace(escaped.find("\\ude00"), 6, "x") + "\n");
    const SolvesRead read = readSolves(TestFolder::read(folder.path("escaped")));
    ASSERT_EQ(read.solves.size(), 1u);
    EXPECT_EQ(read.solves[0].name, "\u00e9\U0001F600/\n");
    EXPECT_EQ(read.badLines, 1u);

    const SolvesFile bounded(folder.path("bounded"), 5, 1);
    const ino_t first = [&] {
        bounded.append(easy(1));
        return inode(folder.path("bounded"));
    }();
    for (int number = 2; number <= 5; ++number) bounded.append(easy(number));
    EXPECT_EQ(inode(folder.path("bounded")), first) << "written whole below the bound";
    for (int number = 6; number <= 12; ++number) bounded.append(easy(number));
    EXPECT_EQ(numbers(bounded.load()), (std::vector<std::int64_t>{8, 9, 10, 11, 12}));
    EXPECT_EQ(TestFolder::read(folder.path("bounded")).rfind(HEADER, 0), 0u);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"bounded", "bounded.lock", "data", "escaped"}));

    // Past the size, but holding no more than it keeps: counted, left as it is.
    const SolvesFile roomy(folder.path("roomy"), 100, 1);
    for (int number = 1; number <= 3; ++number) roomy.append(easy(number));
    EXPECT_EQ(numbers(roomy.load()), (std::vector<std::int64_t>{1, 2, 3}));
}

// A line torn by a crash or a full disk costs that line alone: not the lines before it, nor the
// solve appended after it. A file that is not the history is set aside whole by the next append.
TEST(SolvesFile, TornLinesAndForeignFiles) {
    const std::string good = solveLine(easy(1));
    const struct {
        const char* name;
        std::string text;
        std::vector<std::int64_t> read;
        std::vector<std::int64_t> afterAppend;
        bool setAside;
    } CASES[] = {
        {"a torn last line", HEADER + good + R"({"book":"easy","num)", {1}, {1, 7}, false},
        {"a bad line amid good ones",
         HEADER + good + "{\"book\":\"nowhere\"}\n" + solveLine(easy(2)),
         {1, 2},
         {1, 2, 7},
         false},
        {"a solve out of range",
         HEADER +
             R"({"book":"easy","number":1,"seconds":32768,"date":"2026-12-14",)"
             R"("time":"21:05","mistakes":0,"hints":0})"
             "\n" +
             good,
         {1},
         {1, 7},
         false},
        {"a header torn in the first write", HEADER.substr(0, 12), {}, {7}, false},
        {"an empty file", "", {}, {7}, false},
        {"the records",
         R"({"format":"irodorin-records","version":1,"records":[]})"
         "\n",
         {},
         {7},
         true},
        {"a newer history",
         R"({"format":"irodorin-solves","version":2})"
         "\n" +
             good,
         {},
         {7},
         true},
        {"not JSON", "hello\nworld\n", {}, {7}, true},
        {"no line at all", "hello", {}, {7}, true},
    };
    for (const auto& row : CASES) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        const std::string path = folder.path("solves.jsonl");
        TestFolder::write(path, row.text);
        const SolvesFile file(path);
        EXPECT_EQ(numbers(file.load()), row.read);
        // Fed a byte at a time, every line split across pieces, it reads the same.
        std::vector<std::int64_t> scanned;
        SolvesScanner scanner([&](const SolveView& view) { scanned.push_back(view.number); });
        for (const char c : row.text) scanner.feed({&c, 1});
        scanner.finish();
        EXPECT_EQ(scanner.fault().empty() ? scanned : std::vector<std::int64_t>{}, row.read);
        EXPECT_EQ(scanner.fault().empty(), !row.setAside);
        EXPECT_EQ(TestFolder::read(path), row.text) << "reading changes nothing";
        ASSERT_EQ(file.append(easy(7)).fault, "");
        EXPECT_EQ(numbers(file.load()), row.afterAppend);
        if (row.setAside) {
            EXPECT_EQ(TestFolder::read(path + ".bad"), row.text);
            EXPECT_EQ(TestFolder::read(path), HEADER + solveLine(easy(7)));
        } else {
            EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        }
    }
}

// Copies of the game appending at once each leave whole lines; one killed while appending as
// fast as it can loses at most the solve it was writing, and the next append reads on.
TEST(SolvesFile, CopiesAppendingAtOnceAndAKillMidAppend) {
    TestFolder folder;
    const std::string path = folder.path("solves.jsonl");
    constexpr int COPIES = 4;
    constexpr int SOLVES = 40;
    std::vector<pid_t> children;
    for (int copy = 0; copy < COPIES; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const SolvesFile file(path);
            bool ok = true;
            for (int k = 0; k < SOLVES; ++k) ok = ok && file.append(easy(copy + 1)).fault.empty();
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SolvesRead read = readSolves(TestFolder::read(path));
    EXPECT_EQ(read.solves.size(), std::size_t{COPIES * SOLVES});
    EXPECT_EQ(read.badLines, 0u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const SolvesFile file(path);
        for (std::int64_t number = 1;; ++number) file.append(easy(number));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(SolvesFile(path).append(easy(999'999)).fault, "");
    read = readSolves(TestFolder::read(path));
    EXPECT_LE(read.badLines, 1u);
    ASSERT_GT(read.solves.size(), std::size_t{COPIES * SOLVES + 1});
    EXPECT_EQ(read.solves.back().number, 999'999);
    // The killed copy's solves, in order, with none missing before the last it finished.
    for (std::size_t i = COPIES * SOLVES; i + 1 < read.solves.size(); ++i) {
        EXPECT_EQ(read.solves[i].number, static_cast<std::int64_t>(i - COPIES * SOLVES + 1));
    }
}

// Keeping every solve changes nothing of the records: the file a writer with a history leaves is
// byte for byte the one a writer without leaves, with no field it did not have.
TEST(SolvesFile, TheRecordsBesideItStayAsTheyWere) {
    const Problem problem = PuzzleBook().problems()[0];
    std::vector<std::string> texts;
    for (const bool keepSolves : {false, true}) {
        TestFolder folder;
        {
            KeptWriter writer(SavedGameFile(folder.path("game.json")),
                              RecordsFile(folder.path("records.json")), nullptr,
                              SolvesFile(keepSolves ? folder.path("solves.jsonl") : ""));
            for (const std::int16_t seconds : {80, 75}) {
                const Record record = recordOf({}, 1, problem, seconds, "2026-12-14");
                writer.complete(record);
                writer.addSolve(solveOf(record, seconds, 1, 0, "08:30"));
            }
        }
        texts.push_back(TestFolder::read(folder.path("records.json")));
        EXPECT_EQ(std::filesystem::exists(folder.path("solves.jsonl")), keepSolves);
        if (keepSolves) {
            EXPECT_EQ(SolvesFile(folder.path("solves.jsonl")).load().size(), 2u);
        }
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_EQ(texts[1],
              "{\n\t\"format\": \"irodorin-records\",\n\t\"records\": [\n\t\t{\n"
              "\t\t\t\"best\": 75,\n\t\t\t\"book\": \"standard\",\n"
              "\t\t\t\"date\": \"2026-12-14\",\n\t\t\t\"number\": 1,\n"
              "\t\t\t\"solves\": 2\n\t\t}\n\t],\n\t\"version\": 1\n}\n");
}

// A solve the history's lock kept out (another copy of the game stopped while it held it) is
// kept by the writer and written once the lock is free, at the latest when the writer stops.
TEST(SolvesFile, ASolveTheLockKeptOutIsWrittenLater) {
    TestFolder folder;
    const std::string path = folder.path("solves.jsonl");
    const int other = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    {
        KeptWriter writer(
            SavedGameFile(""), RecordsFile(""), nullptr,
            SolvesFile(path, SOLVES_KEPT, SOLVES_COMPACT_SIZE, std::chrono::milliseconds(50)));
        writer.addSolve(easy(1));
        writer.flush();
        EXPECT_EQ(SolvesFile(path).load(), std::vector<Solve>{});
        ::close(other);
    }
    EXPECT_EQ(numbers(SolvesFile(path).load()), std::vector<std::int64_t>{1});
}

// The statistics read the history once and then follow it: this writer's appends are added to
// what was read, and the file is read again once another copy of the game has appended to it or
// compacted it, or something else has written it.
TEST(SolvesFile, TheWriterReadsTheHistoryAgainOnlyOnceAnotherChangedIt) {
    TestFolder folder;
    const std::string path = folder.path("solves.jsonl");
    const SolvesFile other(path, 3, 1);
    KeptWriter writer(SavedGameFile(""), RecordsFile(""), nullptr, SolvesFile(path));
    const auto shown = [&] {
        std::vector<std::int16_t> times;
        writer.loadSolves([&](std::vector<SolvePoint> points) {
            for (const SolvePoint& point : points) times.push_back(point.seconds);
        });
        writer.flush();
        return times;
    };
    using Times = std::vector<std::int16_t>;
    EXPECT_EQ(shown(), Times{});
    writer.addSolve(easy(1, 10));
    EXPECT_EQ(shown(), Times{10});
    writer.addSolve(easy(2, 20));
    EXPECT_EQ(shown(), (Times{10, 20}));
    ASSERT_EQ(other.append(easy(3, 30)).fault, "");
    writer.addSolve(easy(4, 40));
    EXPECT_EQ(shown(), (Times{10, 20, 30, 40}));
    ASSERT_EQ(other.append(easy(5, 50)).fault, "") << "compacted to the newest three";
    EXPECT_EQ(shown(), (Times{30, 40, 50}));

    // Another time of the same length, the file's size and time of writing kept: it is read as
    // it was, the file not read again; written at another time, it is.
    std::string text = TestFolder::read(path);
    const std::optional<SolvesFile::Mark> mark = other.mark();
    text.replace(text.find("\"seconds\":50"), 12, "\"seconds\":55");
    TestFolder::write(path, text);
    ASSERT_TRUE(mark);
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(mark->written / 1'000'000'000),
                                static_cast<long>(mark->written % 1'000'000'000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_TRUE(other.mark() == mark);
    EXPECT_EQ(shown(), (Times{30, 40, 50}));
    const timespec later[2] = {{0, UTIME_OMIT}, {mark->written / 1'000'000'000 + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(shown(), (Times{30, 40, 55}));
}

// A small history: two books, helped solves, a problem solved twice, and a gap in the days.
TEST(SolveFigures, ABookEachWithHelpAndAGapInTheDays) {
    Solve paste = easy(3, 500, 0, "2026-12-06");
    paste.book = "outside";
    paste.givens = std::string(81, '1');
    paste.name = "貼り付け";
    Solve sameGivens = paste;
    sameGivens.number = 9;
    sameGivens.name = "other.sdm";
    sameGivens.seconds = 400;
    std::vector<Solve> history = {
        easy(1, 100, 0, "2026-12-01"),
        easy(2, 80, 0, "2026-12-02"),
        easy(1, 60, 2, "2026-12-02"),
        easy(3, 120, 0, "2026-12-03"),
        paste,
        easy(4, 70, 0, "2026-12-05"),
        easy(5, 90, 1, "2026-12-06"),
        sameGivens,
    };
    const std::vector<BookFigures> figures = solveFigures(pointsOf(history), "2026-12-07");
    ASSERT_EQ(figures.size(), 2u);
    const BookFigures& book = figures[0];
    EXPECT_EQ(book.shelf, 1);
    EXPECT_EQ(book.problems, 5);
    EXPECT_EQ(book.solves, 6);
    EXPECT_EQ(book.helped, 2);
    EXPECT_EQ(book.best, 70) << "the helped 60 never counts";
    EXPECT_EQ(book.median, 90) << "of 100, 80, 120, 70";
    EXPECT_EQ(book.days, (DayRuns{2, 3}));
    ASSERT_EQ(book.chart.size(), 6u);
    EXPECT_EQ(book.chart[2], (ChartSolve{60, true, dayNumber("2026-12-02")}));
    const BookFigures& other = figures[1];
    EXPECT_EQ(other.shelf, OTHER_SHELF);
    EXPECT_EQ(other.problems, 1) << "one puzzle by its givens under two names";
    EXPECT_EQ(other.solves, 2);
    EXPECT_EQ(other.median, 450);
    EXPECT_EQ(other.days, (DayRuns{1, 1}));

    EXPECT_EQ(solveFigures(pointsOf(history), "2026-12-08")[0].days, (DayRuns{0, 3}))
        << "a day missed";
    EXPECT_EQ(dayNumber("1970-01-01"), 0);
    EXPECT_EQ(dayNumber("2000-03-01") - dayNumber("2000-02-28"), 2) << "a leap century";
    EXPECT_EQ(dayNumber("2100-03-01") - dayNumber("2100-02-28"), 1);
}

// Only the day's own puzzle solved on its own date counts a day: 2027-01-04 and -05 are Monday
// and Tuesday (easy 500,004 and 500,005), 2027-01-06 Wednesday (medium 500,006).
TEST(SolveFigures, DaysInARowOfThePuzzleOfTheDay) {
    Solve medium = easy(500'006, 90, 0, "2027-01-06");
    medium.book = "medium";
    Solve mondaysNumberAsMedium = easy(500'004, 90, 0, "2027-01-04");
    mondaysNumberAsMedium.book = "medium";
    const struct {
        const char* name;
        std::vector<Solve> solves;
        const char* today;
        DayRuns runs;
    } cases[] = {
        {"none kept", {}, "2027-01-06", {0, 0}},
        {"three days, a helped one among them, going on",
         {easy(500'004, 90, 0, "2027-01-04"), easy(500'005, 80, 2, "2027-01-05"), medium},
         "2027-01-06",
         {3, 3}},
        {"solved twice on one day, and yesterday's still counts today",
         {easy(500'004, 90, 0, "2027-01-04"), easy(500'004, 70, 0, "2027-01-04")},
         "2027-01-05",
         {1, 1}},
        {"a run broken by a day without",
         {easy(500'004, 90, 0, "2027-01-04"), medium},
         "2027-01-08",
         {0, 1}},
        {"a day's puzzle played later, another number or book, the standard book: no day",
         {easy(500'004, 90, 0, "2027-01-05"), easy(4, 90, 0, "2027-01-04"), mondaysNumberAsMedium,
          [] {
              Solve standard = easy(5, 90, 0, "2027-01-04");
              standard.book = "standard";
              return standard;
          }()},
         "2027-01-05",
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dailyRuns(pointsOf(c.solves), c.today), c.runs);
    }
}

// The median is of the last twenty unhelped solves, however many helped ones stand between.
TEST(SolveFigures, TheRecentMedianSkipsHelpedSolves) {
    std::vector<ChartSolve> solves;
    for (int i = 1; i <= 30; ++i) solves.push_back({static_cast<std::int16_t>(i * 10), false, 0});
    for (int i = 0; i < 5; ++i) solves.push_back({1, true, 0});
    EXPECT_EQ(recentMedian(solves, solves.size()), 205) << "11 to 30: 200 and 210";
    EXPECT_EQ(recentMedian(solves, 3), 20);
    EXPECT_EQ(recentMedian(solves, 0), std::nullopt);
    EXPECT_EQ(recentMedian({{5, true, 0}}, 1), std::nullopt);
}

}  // namespace
}  // namespace irodorin
