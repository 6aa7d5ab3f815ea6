// Where the kept files go, after the XDG variables and the home folder.
#include "kept/kept_paths.h"

#include <gtest/gtest.h>

namespace irodorin {
namespace {

// Checks savedGamePath and recordsPath against a table of XDG and home values; each row names its
// case and gives the two paths it expects.
struct PathCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* savedGame;
    const char* records;
};

// One xdg value feeds both calls, so each row tests the state rule and the data rule alike; the
// last two rows expect an empty path, once with no home and once with a relative home under an
// empty XDG value.
constexpr PathCase PATH_CASES[] = {
    {"the XDG folder when set", "/x/state", "/home/a", "/x/state/com.example.Irodorin/game.json",
     "/x/state/com.example.Irodorin/records.json"},
    {"home when unset", nullptr, "/home/a", "/home/a/.local/state/com.example.Irodorin/game.json",
     "/home/a/.local/share/com.example.Irodorin/records.json"},
    {"home when empty", "", "/home/a", "/home/a/.local/state/com.example.Irodorin/game.json",
     "/home/a/.local/share/com.example.Irodorin/records.json"},
    {"home when relative", "state", "/home/a/",
     "/home/a/.local/state/com.example.Irodorin/game.json",
     "/home/a/.local/share/com.example.Irodorin/records.json"},
    {"trailing slashes dropped", "/x/", "/home/a", "/x/com.example.Irodorin/game.json",
     "/x/com.example.Irodorin/records.json"},
    {"home at the root", nullptr, "/", "/.local/state/com.example.Irodorin/game.json",
     "/.local/share/com.example.Irodorin/records.json"},
    {"nowhere without a home", nullptr, nullptr, "", ""},
    {"nowhere with a relative home", "", "home", "", ""},
};

TEST(KeptPaths, FollowTheXdgRules) {
    for (const PathCase& row : PATH_CASES) {
        // Names the row in any failure, since a single test walks every case.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(savedGamePath(row.xdg, row.home), row.savedGame);
        EXPECT_EQ(recordsPath(row.xdg, row.home), row.records);
    }
}

}  // namespace
}  // namespace irodorin
