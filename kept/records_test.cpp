// The best times: how a completion merges in, what the file holds, bad files, and copies of the
// game finishing at once.
#include "kept/records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "kept/kept_file.h"
#include "testing/test_folder.h"

namespace irodorin {
namespace {

// The first problem of the built-in book, shared by every test so that records differ only in
// book, number, time and date; outside records take their givens from it through recordOf.
const Problem PROBLEM = PuzzleBook().problems()[0];

// A default BookId is taken as the standard book, as bookDisplayName's 「標準」 below shows. The
// result is one solve with no help, so hasBest() holds, and the default date passes isDate, so
// these records survive recordsText and readRecords.
Record standard(std::int64_t number, std::int16_t seconds, const char* date = "2026-12-14") {
    return recordOf({}, number, PROBLEM, seconds, date);
}

TEST(Record, KeysAndNamesOfEachBook) {
    // The date is left empty because these records never go through readRecords, where isDate
    // would refuse it.
    const Record graded = recordOf({BookId::Kind::Graded, Level::Hard, ""}, 12345, PROBLEM, 5, "");
    EXPECT_EQ(graded.book, "hard");
    EXPECT_EQ(bookDisplayName(graded), "むずかしい");
    const Record file =
        recordOf({BookId::Kind::File, Level::Easy, "/home/a/問題集.txt"}, 3, PROBLEM, 5, "");
    EXPECT_EQ(file.book, "outside");
    // Only the part after the last '/' of the path is kept as an outside puzzle's name.
    EXPECT_EQ(file.name, "問題集.txt");
    EXPECT_EQ(file.givens.substr(0, 9), "002430000");
    EXPECT_EQ(bookDisplayName(file), "問題集.txt");
    // A clipboard book has no path, so its name falls back to 「貼り付け」.
    const Record pasted = recordOf({BookId::Kind::Clipboard, Level::Easy, ""}, 1, PROBLEM, 5, "");
    EXPECT_EQ(bookDisplayName(pasted), "貼り付け");
    EXPECT_EQ(bookDisplayName(standard(1, 5)), "標準");
    // The same puzzle from a file and pasted is one problem; numbers do not tell outside puzzles
    // apart, and a graded book's number is not the standard book's.
    EXPECT_TRUE(sameProblem(file, pasted));
    // Both records use number 12345, yet they differ because bookKey gives each level its own key.
    EXPECT_FALSE(sameProblem(
        graded, recordOf({BookId::Kind::Graded, Level::Easy, ""}, 12345, PROBLEM, 5, "")));
    EXPECT_FALSE(sameProblem(standard(1, 5), standard(2, 5)));
}

// The number shown in the records table: a graded book's up to its last problem, a puzzle
// file's up to its last entry, far past the graded books.
TEST(Record, NumberFromTheNumberBox) {
    // A file book is outside, so its numbers may run up to HIGHEST_OUTSIDE_NUMBER rather than
    // HIGHEST_PROBLEM_NUMBER.
    const BookId file{BookId::Kind::File, Level::Easy, "/a.txt"};
    const BookId graded{BookId::Kind::Graded, Level::Hard, ""};
    // Worked cases: " 1000000 " is exactly HIGHEST_PROBLEM_NUMBER and is kept; "1000001" is one
    // past it and falls back to 1; "7.5" is floored to 7; "4294967296" is one past 0xFFFFFFFF and
    // gives 1; "0" and "-2" are below 1 and give 1.
    const struct {
        BookId book;
        const char* text;
        std::int64_t number;
    } rows[] = {
        {{}, "3", 3},
        {graded, " 1000000 ", 1'000'000},
        {graded, "1000001", 1},
        {graded, "7.5", 7},
        {graded, "", 1},
        {graded, "0", 1},
        {file, "1234567", 1'234'567},
        {file, "4294967295", 4'294'967'295},
        {file, "4294967296", 1},
        {file, "-2", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(recordNumber(row.book, row.text), row.number);
    }
}

// One solve, one helped, so solves == helped and hasBest() is false: merge ignores its time and
// recordJson writes no "best" or "date". That is why its seconds and date may be 0 and "".
Record helped(std::int64_t number) {
    Record record = standard(number, 0, "");
    record.helped = 1;
    return record;
}

// A problem solved only with help has its row and no best time; a helped time never beats one.
TEST(Record, AHelpedSolveIsCountedApartAndNeverABestTime) {
    std::vector<Record> records;
    // No record matches yet, so the completion is appended as it stands, with no best time.
    const Merged first = merge(records, helped(1));
    EXPECT_FALSE(first.record.hasBest());
    // The stored record had no best, so merge resets previousBest. A first unhelped time is
    // therefore not reported as a new best, even though it sets the best to 300.
    const Merged unhelped = merge(records, standard(1, 300, "2026-01-01"));
    EXPECT_FALSE(unhelped.previousBest.has_value());
    EXPECT_FALSE(unhelped.newBest());
    EXPECT_EQ(unhelped.record.bestSeconds, 300);
    // The completion has no best, so the stored 300 and its date stay; solves become 3 and helped
    // 2.
    const Merged again = merge(records, helped(1));
    EXPECT_FALSE(again.newBest());
    EXPECT_EQ(again.record.bestSeconds, 300);
    EXPECT_EQ(again.record.date, "2026-01-01");
    EXPECT_EQ(again.record.solves, 3);
    EXPECT_EQ(again.record.helped, 2);
    // Problem 2 is solved only with help, so the file below holds a record without "best" and
    // "date", which recordFromJson returns early for.
    merge(records, helped(2));

    // Through the file: "helped" only where there is help, no best time where there is only help.
    const std::string text = recordsText(records);
    const RecordsRead read = readRecords(text);
    EXPECT_EQ(read.fault, "");
    // Compared with the defaulted operator==, so every field, helped included, must come back as
    // it was.
    EXPECT_EQ(read.records, records);
    EXPECT_NE(text.find("\"helped\": 2"), std::string::npos) << text;
    // A record with helped at 0 writes no "helped" key at all.
    EXPECT_EQ(recordsText({standard(3, 5)}).find("helped"), std::string::npos);

    // A file from before hints reads as ever, and bad help is refused.
    const std::string old =
        R"({"format": "irodorin-records", "version": 1, "records": [{"book": "standard", )"
        R"("number": 1, "best": 83, "date": "2026-12-13", "solves": 2}]})";
    const RecordsRead oldRead = readRecords(old);
    EXPECT_EQ(oldRead.fault, "");
    ASSERT_EQ(oldRead.records.size(), 1U);
    EXPECT_EQ(oldRead.records[0].helped, 0);
    EXPECT_EQ(oldRead.records[0].bestSeconds, 83);
    // "helped", when present, must lie between 1 and solves. Where it equals solves, "best" and
    // "date" are forbidden; where it is lower, "best" is required, as the rows show.
    const struct {
        const char* name;
        const char* record;
        const char* fault;
    } bad[] = {
        {"more helped than solved",
         R"({"book": "standard", "number": 1, "best": 1, "date": "2026-12-13", "solves": 2, "helped": 3})",
         "\"helped\" is out of range"},
        {"helped zero",
         R"({"book": "standard", "number": 1, "best": 1, "date": "2026-12-13", "solves": 2, "helped": 0})",
         "\"helped\" is out of range"},
        {"a best time of help alone",
         R"({"book": "standard", "number": 1, "best": 1, "date": "2026-12-13", "solves": 2, "helped": 2})",
         "a record solved only with help has a best time"},
        {"no best time without help",
         R"({"book": "standard", "number": 1, "solves": 2, "helped": 1})", "no \"best\""},
    };
    for (const auto& row : bad) {
        SCOPED_TRACE(row.name);
        const std::string file =
            std::string(R"({"format": "irodorin-records", "version": 1, "records": [)") +
            row.record + "]}";
        EXPECT_EQ(readRecords(file).fault, row.fault);
    }
}

// merge finds a record by sameProblem; a time replaces the best only when strictly lower, and
// solves always add up.
TEST(Record, MergeKeepsTheLowerTimeAndCountsEverySolve) {
    std::vector<Record> records;
    Merged first = merge(records, standard(1, 300, "2026-01-01"));
    EXPECT_FALSE(first.previousBest.has_value());
    EXPECT_FALSE(first.newBest());

    // previousBest reports the 300 already stored; 400 is not lower, so the best and its date
    // stay.
    const Merged slower = merge(records, standard(1, 400, "2026-01-02"));
    EXPECT_EQ(slower.previousBest, 300);
    EXPECT_FALSE(slower.newBest());
    EXPECT_EQ(slower.record.bestSeconds, 300);
    EXPECT_EQ(slower.record.date, "2026-01-01");
    EXPECT_EQ(slower.record.solves, 2);

    // 299 < 300, so the best and its date move to this completion, and newBest() holds.
    const Merged faster = merge(records, standard(1, 299, "2026-01-03"));
    EXPECT_TRUE(faster.newBest());
    EXPECT_EQ(faster.record.bestSeconds, 299);
    EXPECT_EQ(faster.record.date, "2026-01-03");
    EXPECT_EQ(faster.record.solves, 3);

    // An equal time is not strictly lower, so the date stays 2026-01-03.
    const Merged equal = merge(records, standard(1, 299, "2026-01-04"));
    EXPECT_FALSE(equal.newBest());
    EXPECT_EQ(equal.record.date, "2026-01-03");
    // A new problem is appended at the end; the order of existing records is kept.
    merge(records, standard(2, 10));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], equal.record);
    EXPECT_EQ(records[1].number, 2);
}

// Edge values: best 0 and 32767 (INT16_MAX), number HIGHEST_PROBLEM_NUMBER and
// HIGHEST_OUTSIDE_NUMBER, a name with a space and quotes that JSON must escape, and 02-29, which
// isDate's table allows for February in any year.
TEST(RecordsText, EveryFieldComesBack) {
    std::vector<Record> records{
        standard(1, 0, "1970-01-01"),
        recordOf({BookId::Kind::Graded, Level::Expert, ""}, 1'000'000, PROBLEM, 32767,
                 "2024-02-29"),
        recordOf({BookId::Kind::File, Level::Easy, "/a/b \"c\".txt"}, 7, PROBLEM, 61, "2026-12-31"),
        recordOf({BookId::Kind::File, Level::Easy, "/big.txt"}, HIGHEST_OUTSIDE_NUMBER,
                 PuzzleBook().problems()[1], 1, "2026-12-31"),
    };
    // Far past 32 bits, yet under the 2^53 limit recordFromJson sets for solves.
    records[0].solves = 123456789012;
    const RecordsRead read = readRecords(recordsText(records));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.records, records);
    // An empty list is written and read back as no records, not as a fault.
    EXPECT_EQ(readRecords(recordsText({})).records, std::vector<Record>{});
}

// Each row breaks one rule readRecords keeps, and its fault text must match exactly.
TEST(RecordsText, RejectsWhatItNeverWrites) {
    const std::string good = R"({"format":"irodorin-records","version":1,"records":[)";
    const std::string record =
        R"({"book":"standard","number":1,"best":5,"date":"2026-12-14","solves":1})";
    struct Row {
        const char* name;
        std::string text;
        const char* fault;
    };
    // For example, 40000 is past INT16_MAX for "best"; day 30 is past February's 29 in isDate's
    // table; "givens" is not among a book record's allowed keys; and a repeated record gives the
    // same problemKey, so the set's insert fails.
    const Row rows[] = {
        {"the good file", good + record + "]}", ""},
        {"cut short", good + record, "not JSON, or cut short"},
        {"a saved game", R"({"format":"irodorin-saved-game","version":1})",
         "not a file of this kind"},
        {"a newer version", R"({"format":"irodorin-records","version":2,"records":[]})",
         "written by a newer version of the game"},
        {"records that are not a list", R"({"format":"irodorin-records","version":1,"records":{}})",
         "\"records\" is not a list"},
        {"a book it does not know",
         good + R"({"book":"novels","number":1,"best":5,"date":"2026-12-14","solves":1}]})",
         "a record names no known book"},
        {"a time out of range",
         good + R"({"book":"easy","number":1,"best":40000,"date":"2026-12-14","solves":1}]})",
         "\"best\" is out of range"},
        {"a day that never was",
         good + R"({"book":"easy","number":1,"best":4,"date":"2026-02-30","solves":1}]})",
         "a record's date is not a date"},
        {"no solves",
         good + R"({"book":"easy","number":1,"best":4,"date":"2026-02-03","solves":0}]})",
         "\"solves\" is out of range"},
        {"problem zero",
         good + R"({"book":"easy","number":0,"best":4,"date":"2026-02-03","solves":1}]})",
         "\"number\" is out of range"},
        {"a graded problem past the last",
         good + R"({"book":"easy","number":1000001,"best":4,"date":"2026-02-03","solves":1}]})",
         "\"number\" is out of range"},
        {"an entry past what a puzzle file numbers",
         good + R"({"book":"outside","number":4294967296,"givens":")" + std::string(81, '0') +
             R"(","name":"a","best":4,"date":"2026-02-03","solves":1}]})",
         "\"number\" is out of range"},
        {"a book problem with givens",
         good +
             R"({"book":"easy","number":1,"givens":"","best":4,"date":"2026-02-03","solves":1}]})",
         "a record holds an unknown \"givens\""},
        {"an outside puzzle without its givens",
         good +
             R"({"book":"outside","number":1,"name":"a","best":4,"date":"2026-02-03","solves":1}]})",
         "no \"givens\""},
        {"the same problem twice", good + record + "," + record + "]}",
         "a problem has two records"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readRecords(row.text).fault, row.fault);
    }
}

// Whatever the clock says, the date written is one the reader takes: near 1970 west of UTC, and
// far past the years of four digits.
TEST(RecordsText, TheDateOfAnyClockReadsBack) {
    // TZ is saved so it can be put back afterwards; other tests rely on the process's time zone.
    const char* const oldZone = std::getenv("TZ");
    const std::string restore = oldZone != nullptr ? oldZone : "";
    ::setenv("TZ", "EST5", 1);
    ::tzset();
    struct Row {
        std::time_t when;
        const char* date;
    };
    // EST5 is a fixed offset west of UTC with no summer time, so time 0 falls on 1969-12-31
    // locally. The rows expecting 0001-01-01 and 9999-12-31 reach localDateText's clamps, whether
    // through the year checks or through localtime_r failing.
    const Row rows[] = {
        {0, "1969-12-31"},
        {-62135596800 - 86400 * 400, "0001-01-01"},
        {1797206400, "2026-12-13"},
        {253402318800 + 86400 * 400, "9999-12-31"},
        {std::numeric_limits<std::time_t>::max(), "9999-12-31"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.date);
        EXPECT_EQ(localDateText(row.when), row.date);
        // Whatever date is produced must pass isDate when read, so no clock setting can write a
        // file readRecords refuses.
        const RecordsRead read = readRecords(recordsText({standard(1, 5, row.date)}));
        EXPECT_EQ(read.fault, "");
    }
    if (oldZone != nullptr) {
        ::setenv("TZ", restore.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(RecordsFile, CompletionsGoToTheFileAndABadFileIsSetAside) {
    TestFolder folder;
    // The folder does not exist yet; the lock's ensureFolder creates it on the first completion.
    const RecordsFile file(folder.path("data/com.example.Irodorin/records.json"));
    // A missing file reads as no records, without a fault.
    EXPECT_TRUE(file.load().empty());
    EXPECT_EQ(file.complete(standard(1, 100)).fault, "");
    const RecordsFile::Completed again = file.complete(standard(1, 90));
    EXPECT_EQ(again.fault, "");
    EXPECT_TRUE(again.merged.newBest());
    ASSERT_EQ(file.load().size(), 1u);
    EXPECT_EQ(file.load()[0].solves, 2);

    // This file is not JSON, so readRecords will refuse it.
    TestFolder::write(file.path(), "{");
    // Only a completion, under the lock, moves it; the table reads it as none.
    testing::internal::CaptureStderr();
    // load only reports the fault; the lock file left by the earlier completions is still the only
    // other name in the folder.
    EXPECT_TRUE(file.load().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "irodorin: " + file.path() + ": not JSON, or cut short\n");
    EXPECT_EQ(folder.names("data/com.example.Irodorin"),
              (std::vector<std::string>{"records.json", "records.json.lock"}));
    testing::internal::CaptureStderr();
    // Under the lock, loadFrom sets the bad file aside, reporting it as the expected output shows.
    // Then it starts from no records, so the file afterwards holds problem 2 alone.
    const RecordsFile::Completed fresh = file.complete(standard(2, 50));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "irodorin: " + file.path() + ": not JSON, or cut short\n");
    EXPECT_EQ(fresh.fault, "");
    EXPECT_EQ(file.load(), std::vector<Record>{standard(2, 50)});
    EXPECT_EQ(TestFolder::read(file.path() + ".bad"), "{");
}

// Records of thousands of problems are larger than a saved game may be, and stay; a file past
// even the records' limit is the player's history too: never moved aside nor written over.
TEST(RecordsFile, ALargeFileIsKeptAndOneTooBigIsLeftAlone) {
    TestFolder folder;
    const RecordsFile file(folder.path("records.json"));
    std::vector<Record> many;
    // 12000 records push the file past KEPT_FILE_LIMIT but leave it within RECORDS_FILE_LIMIT, so
    // it still reads without a word on standard error.
    for (std::int64_t number = 1; number <= 12000; ++number) many.push_back(standard(number, 60));
    TestFolder::write(file.path(), recordsText(many));
    ASSERT_GT(std::filesystem::file_size(file.path()), KEPT_FILE_LIMIT);
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.complete(standard(1, 30)).fault, "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::vector<Record> read = file.load();
    ASSERT_EQ(read.size(), many.size());
    // 30 is below the stored 60, so problem 1 takes the new best, while the last record is
    // untouched.
    EXPECT_EQ(read[0].bestSeconds, 30);
    EXPECT_EQ(read.back(), many.back());

    // One byte past RECORDS_FILE_LIMIT, readKeptFile reports it too big. loadFrom then returns its
    // text as the reason to keep it, and complete returns before merging or writing.
    std::filesystem::resize_file(file.path(), RECORDS_FILE_LIMIT + 1);
    const std::string before = TestFolder::read(file.path());
    testing::internal::CaptureStderr();
    const RecordsFile::Completed refused = file.complete(standard(2, 10));
    EXPECT_TRUE(file.load().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "irodorin: " + file.path() + ": too big\n");
    EXPECT_EQ(refused.fault, "too big");
    EXPECT_TRUE(TestFolder::read(file.path()) == before) << "the file was changed";
    // No ".bad" name appears: a file that is only too big is never set aside.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"records.json", "records.json.lock"}));
}

// A bad file that cannot be moved aside (every name for it taken) stays, and is not written over.
TEST(RecordsFile, ABadFileThatCannotBeMovedAsideIsNotWrittenOver) {
    TestFolder folder;
    const RecordsFile file(folder.path("records.json"));
    TestFolder::write(file.path(), "{");
    // Fills ".bad" and ".bad.1" through ".bad.999", so setAside finds no free name and loadFrom
    // refuses to write over the bad file.
    for (int n = 0; n < 1000; ++n) {
        std::string aside = file.path() + ".bad";
        if (n > 0) aside += '.' + std::to_string(n);
        TestFolder::write(aside, "old");
    }
    testing::internal::CaptureStderr();
    const RecordsFile::Completed refused = file.complete(standard(1, 10));
    const std::string said = testing::internal::GetCapturedStderr();
    // Only the first line is compared; the rest of what was said is not fixed here.
    EXPECT_EQ(said.substr(0, said.find('\n')),
              "irodorin: " + file.path() + ": not JSON, or cut short");
    EXPECT_NE(refused.fault, "");
    EXPECT_EQ(TestFolder::read(file.path()), "{");
    EXPECT_EQ(TestFolder::read(file.path() + ".bad.999"), "old");
}

// Copies of the game finishing problems at once: each completion is a read-modify-write under
// the lock, so none is lost.
TEST(RecordsFile, CopiesOfTheGameWritingAtOnceLoseNothing) {
    TestFolder folder;
    const RecordsFile file(folder.path("records.json"));
    constexpr int COPIES = 4;
    constexpr int COMPLETIONS = 40;
    std::vector<pid_t> children;
    for (int copy = 0; copy < COPIES; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int k = 0; k < COMPLETIONS; ++k) {
                // Problem 1 is shared by every copy; the others are each copy's own.
                const std::int64_t number = k % 2 == 0 ? 1 : 100 + copy * COMPLETIONS + k;
                // Once one completion fails, && skips the rest, and the exit status reports the
                // failure to the parent.
                ok = ok && file.complete(standard(number,
                                                  static_cast<std::int16_t>(1000 - copy * 100 - k)))
                               .fault.empty();
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<Record> records = file.load();
    // 81 records: the shared one plus 20 of each copy's own.
    ASSERT_EQ(records.size(), 1u + COPIES * COMPLETIONS / 2);
    std::int64_t solves = 0;
    for (const Record& record : records) {
        solves += record.solves;
        if (record.number == 1) {
            EXPECT_EQ(record.solves, COPIES * COMPLETIONS / 2);
            // The fastest time on problem 1 is copy 3 at k = 38: 1000 - 300 - 38 = 662.
            EXPECT_EQ(record.bestSeconds, 1000 - (COPIES - 1) * 100 - (COMPLETIONS - 2));
        }
    }
    // 4 copies of 40 completions each make 160 solves; a lost write would show here as fewer.
    EXPECT_EQ(solves, COPIES * COMPLETIONS);
}

// A records file that cannot be read now may hold years of play: the completion goes unwritten
// and the file stays where it is, not set aside as bad.
TEST(RecordsFile, AnUnreadableFileStaysWhereItIs) {
    TestFolder folder;
    const RecordsFile file(folder.path("records.json"));
    // This first completion leaves a good file and the lock file behind.
    ASSERT_EQ(file.complete(standard(1, 60)).fault, "");
    testing::internal::CaptureStderr();
    RecordsFile::Completed refused;
    {
        // The lock's file opens; the records' own does not.
        const FewDescriptors one(1);
        // The lock is taken, so loadFrom's read fails as unreadable, and the file is kept rather
        // than set aside.
        refused = file.complete(standard(2, 30));
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused.fault, "cannot read: Too many open files");
    // The lock was held, so this is not the busy case; the fault comes from the read.
    EXPECT_FALSE(refused.locked);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"records.json", "records.json.lock"}));
    // The earlier record is still there, unchanged.
    EXPECT_EQ(file.load(), std::vector<Record>{standard(1, 60)});
}

// Another copy of the game holding the lock (stopped with Ctrl+Z) holds this one up only for the
// lock's wait; the completion is then said to be unwritten, and nothing is read or written.
TEST(RecordsFile, ALockHeldElsewhereIsWaitedForABoundedTime) {
    TestFolder folder;
    const RecordsFile file(folder.path("records.json"), std::chrono::milliseconds(200));
    ASSERT_EQ(file.complete(standard(1, 60)).fault, "");
    // A second open of the lock file gets its own open file description. A flock through it
    // therefore conflicts with RecordsLock's, even within this one process.
    const int other = ::open((file.path() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // It polls every 20 ms until the 200 ms deadline, then gives up with RECORDS_LOCKED and busy
    // set.
    const RecordsFile::Completed refused = file.complete(standard(2, 30));
    EXPECT_TRUE(refused.locked);
    EXPECT_EQ(refused.fault, RECORDS_LOCKED);
    EXPECT_EQ(file.load(), std::vector<Record>{standard(1, 60)});
    ::close(other);
    // Closing the other descriptor released its lock, so the same completion now goes through.
    EXPECT_EQ(file.complete(standard(2, 30)).fault, "");
    EXPECT_EQ(file.load().size(), 2u);
}

}  // namespace
}  // namespace irodorin
