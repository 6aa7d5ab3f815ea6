// The one atomic writer and the careful reader: old files survive every failure, bad files are
// moved aside without overwriting earlier ones.
#include "kept/kept_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testing/test_folder.h"

namespace irodorin {
namespace {

using Names = std::vector<std::string>;

// Masks to the permission bits so the file-type bits do not enter the comparison; the stat result
// is not checked, so a missing path reads as mode 0.
int modeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return static_cast<int>(status.st_mode & 07777);
}

// The first write has to create both a and a/b, each with mode 0700, and takes the default mode
// 0600; the second replaces the file with longer contents and mode 0644.
TEST(AtomicWrite, CreatesMissingFoldersAndReplacesTheOldFile) {
    TestFolder folder;
    const std::string path = folder.path("a/b/game.json");
    ASSERT_EQ(writeAtomically(path, "first"), "");
    EXPECT_EQ(TestFolder::read(path), "first");
    EXPECT_EQ(modeOf(folder.path("a")), 0700);
    EXPECT_EQ(modeOf(folder.path("a/b")), 0700);
    EXPECT_EQ(modeOf(path), 0600);

    ASSERT_EQ(writeAtomically(path, "second, longer", 0644), "");
    EXPECT_EQ(TestFolder::read(path), "second, longer");
    EXPECT_EQ(modeOf(path), 0644);
    // A leftover would show as ".game.json." plus six letters and digits beside game.json.
    EXPECT_EQ(folder.names("a/b"), Names{"game.json"}) << "a temporary file was left";
}

// A tmpfs of its own, to make a full or read-only disk; mounting needs root, so elsewhere the
// cases that need it are skipped.
class Mount {
public:
    // The folder is made before mounting; when the mount fails (not root) m_mounted stays false
    // and the destructor does nothing.
    Mount(const std::string& where, const std::string& options) : m_where(where) {
        std::filesystem::create_directories(where);
        m_mounted = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    ~Mount() {
        // A detaching unmount does not fail on a file system that is still busy, so the test's own
        // leftovers cannot block it.
        if (m_mounted) ::umount2(m_where.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() {
        // Remounting read-only comes after the old file is written, so there is an old file whose
        // survival the test can check.
        return ::mount("tmpfs", m_where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string m_where;
    bool m_mounted = false;
};

// The names in a folder, none where there is no folder.
Names namesIn(const std::string& folder) {
    Names names;
    std::error_code error;
    // With the error_code overload a missing folder gives no entries instead of throwing; the sort
    // makes the comparison independent of directory order.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct UnwritableCase {
    const char* name;
    // Makes the place and returns the path to write; "" skips the case on this machine.
    std::function<std::string(TestFolder&, std::unique_ptr<Mount>&)> prepare;
    // Whether an old file stands at the path to be kept.
    bool oldFile;
};

const std::string OLD = "old contents\n";

// Each case makes writeAtomically fail at a different step: the rename, ensureFolder, mkdir,
// creating the temporary file, or writing into it.
const UnwritableCase UNWRITABLE_CASES[] = {
    {"a folder in the file's place",
     [](TestFolder& folder, std::unique_ptr<Mount>&) {
         // The folder holds an entry, so renaming the temporary file over it cannot succeed.
         std::filesystem::create_directories(folder.path("game.json/inside"));
         return folder.path("game.json");
     },
     false},
    {"a file in the folder's place",
     [](TestFolder& folder, std::unique_ptr<Mount>&) {
         TestFolder::write(folder.path("state"), OLD);
         // "state" is a regular file, so ensureFolder reports that it is not a folder before any
         // temporary file exists.
         return folder.path("state/game.json");
     },
     false},
    {"a folder that cannot be made",
     [](TestFolder&, std::unique_ptr<Mount>&) {
         // The kernel refuses mkdir under /proc, so ensureFolder fails on the missing folder.
         return std::string("/proc/irodorin-kept-test/game.json");
     },
     false},
    {"a read-only file system",
     [](TestFolder& folder, std::unique_ptr<Mount>& mount) -> std::string {
         mount = std::make_unique<Mount>(folder.path("disk"), "size=64k");
         if (!mount->mounted()) return "";
         TestFolder::write(folder.path("disk/game.json"), OLD);
         return mount->makeReadOnly() ? folder.path("disk/game.json") : "";
     },
     true},
    {"a full disk",
     [](TestFolder& folder, std::unique_ptr<Mount>& mount) -> std::string {
         // The 64k tmpfs cannot hold the 200 KiB contents, so writeAll fails partway and the
         // temporary file must be unlinked.
         mount = std::make_unique<Mount>(folder.path("disk"), "size=64k");
         if (!mount->mounted()) return "";
         TestFolder::write(folder.path("disk/game.json"), OLD);
         return folder.path("disk/game.json");
     },
     true},
};

TEST(AtomicWrite, UnwritablePlacesGiveAFaultAndKeepTheOldFile) {
    const std::string contents(200 * 1024, 'x');
    for (const UnwritableCase& row : UNWRITABLE_CASES) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        std::unique_ptr<Mount> mount;
        const std::string path = row.prepare(folder, mount);
        if (path.empty()) {
            std::printf("skipped \"%s\": cannot mount a tmpfs here\n", row.name);
            continue;
        }
        // For the cases whose folder does not exist, this is empty, and it must still be empty
        // afterwards.
        const Names before = namesIn(folderOf(path));
        EXPECT_NE(writeAtomically(path, contents), "");
        if (row.oldFile) {
            EXPECT_EQ(TestFolder::read(path), OLD);
        }
        EXPECT_EQ(namesIn(folderOf(path)), before) << "a temporary file was left";
    }
}

// Writing past the size a process may write fails like a full disk, on any machine.
TEST(AtomicWrite, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TestFolder folder;
    const std::string path = folder.path("game.json");
    TestFolder::write(path, OLD);
    // The file size limit and the ignored signal are set only in a forked child, so they do not
    // reach the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Left at its default, SIGXFSZ would kill the child when the limit is passed; ignored, the
        // write returns an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // With 4096 bytes allowed, a 100000-byte write stops at 4096 and the next write fails,
        // which writeAll reports.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string fault = writeAtomically(path, std::string(100000, 'x'));
        ::_exit(fault.empty() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write reported success";
    EXPECT_EQ(TestFolder::read(path), OLD);
    EXPECT_EQ(folder.names(), Names{"game.json"});
}

TEST(KeptRead, MissingIsSilentAndAnythingElseUnreadableIsAFault) {
    TestFolder folder;
    // A missing file, or one whose folder is missing, must be Missing without printing anything.
    testing::internal::CaptureStderr();
    EXPECT_EQ(readKeptFile(folder.path("none.json")).status, KeptRead::Status::Missing);
    EXPECT_EQ(readKeptFile(folder.path("none/none.json")).status, KeptRead::Status::Missing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::filesystem::create_directory(folder.path("folder.json"));
    EXPECT_EQ(readKeptFile(folder.path("folder.json")).text, "not a regular file");
    // The file is opened with O_NONBLOCK, so opening a pipe with no writer returns at once and
    // fstat rejects it.
    ASSERT_EQ(::mkfifo(folder.path("pipe.json").c_str(), 0600), 0);
    EXPECT_EQ(readKeptFile(folder.path("pipe.json")).text, "not a regular file");

    // One byte past KEPT_FILE_LIMIT is refused by the size check; exactly KEPT_FILE_LIMIT bytes
    // still reads.
    TestFolder::write(folder.path("big.json"), std::string(KEPT_FILE_LIMIT + 1, ' '));
    const KeptRead big = readKeptFile(folder.path("big.json"));
    EXPECT_EQ(big.status, KeptRead::Status::Fault);
    EXPECT_EQ(big.text, "too big");
    TestFolder::write(folder.path("limit.json"), std::string(KEPT_FILE_LIMIT, ' '));
    EXPECT_EQ(readKeptFile(folder.path("limit.json")).status, KeptRead::Status::Read);
}

// What a write killed between its temporary file and the rename left behind goes once it is
// old; a young one may be another copy's write in progress, and other names are not ours.
TEST(SweepTemporaries, RemovesOnlyOldLeftoversOfTheWriter) {
    TestFolder folder;
    const std::string path = folder.path("game.json");
    // Both the access and the modification times are set back, since sweepTemporaries compares
    // st_mtime with the age.
    const auto makeAged = [&](const std::string& name, std::time_t seconds) {
        TestFolder::write(folder.path(name), "partial");
        const timespec times[2] = {{std::time(nullptr) - seconds, 0},
                                   {std::time(nullptr) - seconds, 0}};
        ::utimensat(AT_FDCWD, folder.path(name).c_str(), times, 0);
    };
    // Only this one is removed: the right prefix, six letters and digits, a regular file, and
    // older than TEMPORARY_AGE. The next five are too young, seven characters long, hold a '-',
    // carry another prefix, or lack the dot prefix.
    makeAged(".game.json.aB3xZ9", TEMPORARY_AGE + 5);
    makeAged(".game.json.Qw12er", 2);
    makeAged(".game.json.aB3xZ9x", TEMPORARY_AGE + 5);
    makeAged(".game.json.a-3xZ9", TEMPORARY_AGE + 5);
    makeAged(".records.json.aB3xZ9", TEMPORARY_AGE + 5);
    makeAged("game.json", TEMPORARY_AGE + 5);
    // A folder with a matching name is skipped because it is not a regular file.
    std::filesystem::create_directory(folder.path(".game.json.folder"));
    sweepTemporaries(path);
    EXPECT_EQ(folder.names(), (Names{".game.json.Qw12er", ".game.json.a-3xZ9", ".game.json.aB3xZ9x",
                                     ".game.json.folder", ".records.json.aB3xZ9", "game.json"}));
    // When the folder is missing, opendir fails and the sweep returns quietly.
    sweepTemporaries(folder.path("none/game.json"));
}

TEST(SetAside, NamesTheFileOnceAndNeverOverwritesAnEarlierBadFile) {
    TestFolder folder;
    const std::string path = folder.path("game.json");
    // Each round links the new bad file under the first name not yet taken, so the earlier ones
    // keep their contents.
    for (const std::string aside : {".bad", ".bad.1", ".bad.2"}) {
        TestFolder::write(path, "bad " + aside);
        testing::internal::CaptureStderr();
        EXPECT_EQ(setAside(path, "not JSON"), path + aside);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "irodorin: " + path + ": not JSON\n");
    }
    EXPECT_EQ(folder.names(), (Names{"game.json.bad", "game.json.bad.1", "game.json.bad.2"}));
    EXPECT_EQ(TestFolder::read(path + ".bad"), "bad .bad");
    EXPECT_EQ(TestFolder::read(path + ".bad.2"), "bad .bad.2");

    // A folder in the file's place goes aside too, so the next save can write.
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    // A folder cannot be hard-linked, so setAside looks at each name: .bad to .bad.2 exist, .bad.3
    // does not, and rename moves the folder there.
    EXPECT_EQ(setAside(path, "not a regular file"), path + ".bad.3");
    // Only discards the captured message; its text is checked above.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(path + ".bad.3"));
}

}  // namespace
}  // namespace irodorin
