// The writer thread: the latest save wins, every completion is written, and flush() waits for
// the disk.
#include "kept/kept_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "kept/kept_file.h"
#include "testing/test_folder.h"

namespace irodorin {
namespace {

// Drives a KeptWriter against files in a temporary folder. The first test floods it with saves and
// completions, the second blocks the save's folder with a file, and the third holds the records'
// lock from outside with flock. gameAt builds a saved game of the book's first problem, with its
// cells at the givens, told apart only by its seconds.
SavedGame gameAt(std::int16_t seconds) {
    SavedGame game;
    game.problemNumber.assign(1, '1');
    game.state.problem = PuzzleBook().problems()[0];
    game.state.cells = game.state.problem.givens;
    game.state.seconds = seconds;
    return game;
}

TEST(KeptWriter, TheLatestSaveWinsAndEveryCompletionIsWritten) {
    TestFolder folder;
    const SavedGameFile saved(folder.path("state/game.json"));
    const RecordsFile records(folder.path("data/records.json"));
    std::atomic<int> completed = 0;
    {
        KeptWriter writer(saved, records, [&](const RecordsFile::Completed& result) {
            EXPECT_EQ(result.fault, "");
            ++completed;
        });
        // 200 saves with a completion every 20 seconds give 10 completions, numbered 1 to 10; only
        // the last save, at 199, needs to reach the disk.
        for (std::int16_t second = 0; second < 200; ++second) {
            writer.save(gameAt(second));
            if (second % 20 == 0) {
                writer.complete(recordOf({}, 1 + second / 20, PuzzleBook().problems()[0], second,
                                         "2026-12-14"));
            }
        }
        writer.flush();
        EXPECT_EQ(completed, 10);
        ASSERT_TRUE(saved.load().has_value());
        EXPECT_EQ(saved.load()->state.seconds, 199);
        EXPECT_EQ(records.load().size(), 10u);

        // A removal queued after a save replaces it, so no file is left after the flush.
        writer.save(gameAt(5));
        writer.removeSavedGame();
        writer.flush();
        EXPECT_FALSE(saved.exists());
        // What is asked last before the end is written before the writer goes.
        writer.save(gameAt(7));
    }
    ASSERT_TRUE(saved.load().has_value());
    EXPECT_EQ(saved.load()->state.seconds, 7);
}

TEST(KeptWriter, AFaultIsNamedOnceWhileItLasts) {
    TestFolder folder;
    // A file named state keeps the writer from making the folder, so each of the three saves fails
    // with the same fault, which must show only once.
    TestFolder::write(folder.path("state"), "a file where the folder should be");
    KeptWriter writer(SavedGameFile(folder.path("state/game.json")),
                      RecordsFile(folder.path("records.json")), nullptr);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        writer.save(gameAt(static_cast<std::int16_t>(i)));
        writer.flush();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    std::string expected = "irodorin: ";
    expected += folder.path("state/game.json");
    expected += ": ";
    expected += folder.path("state");
    expected += " is not a folder\n";
    EXPECT_EQ(said, expected);
}

// A completion the lock kept out is held, and written with the next save; a read of the
// records comes after the writes asked for before it.
TEST(KeptWriter, ACompletionTheLockKeptOutIsWrittenWithTheNextSave) {
    TestFolder folder;
    const SavedGameFile saved(folder.path("game.json"));
    // The records wait only 100 ms for their lock, so each held attempt fails quickly.
    const RecordsFile records(folder.path("records.json"), std::chrono::milliseconds(100));
    ASSERT_EQ(ensureFolder(folder.path()), "");
    const int other =
        ::open((records.path() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Holding the lock through a second descriptor stands for another copy of the game holding it.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::atomic<int> newBests = 0;
    KeptWriter writer(saved, records, [&](const RecordsFile::Completed&) { ++newBests; });
    testing::internal::CaptureStderr();
    writer.complete(recordOf({}, 1, PuzzleBook().problems()[0], 50, "2026-12-14"));
    writer.flush();
    // Each save tries the held completion again; the lock is still named only once.
    writer.save(gameAt(1));
    writer.flush();
    writer.complete(recordOf({}, 2, PuzzleBook().problems()[0], 40, "2026-12-14"));
    writer.flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "irodorin: " + records.path() + ": " + std::string(RECORDS_LOCKED) + "\n");
    EXPECT_FALSE(std::filesystem::exists(records.path()));
    EXPECT_EQ(newBests, 0);

    ::close(other);
    std::vector<Record> loaded;
    // With the lock released, this save writes both held completions in the order they were made,
    // and the load queued after it reads them.
    writer.save(gameAt(3));
    writer.loadRecords([&](std::vector<Record> read) { loaded = std::move(read); });
    writer.flush();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].number, 1);
    EXPECT_EQ(loaded[1].number, 2);
    // The callback heard neither of the attempts the lock refused, only the two writes.
    EXPECT_EQ(newBests, 2);
}

}  // namespace
}  // namespace irodorin
