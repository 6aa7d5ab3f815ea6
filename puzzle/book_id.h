// Which book the problem number is read in: the stored five, a graded level, or a puzzle file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irodorin {

// The four grades of the puzzle engine, easiest first; each adds techniques to the one before.
enum class Level : std::uint8_t { Easy, Medium, Hard, Expert };

inline constexpr int LEVEL_COUNT = 4;
inline constexpr std::array<Level, LEVEL_COUNT> LEVELS{Level::Easy, Level::Medium, Level::Hard,
                                                       Level::Expert};

// The name a player reads in the menu, the title and the records.
constexpr std::string_view levelName(Level level) {
    constexpr std::array<std::string_view, LEVEL_COUNT> NAMES{"やさしい", "ふつう", "むずかしい",
                                                              "とてもむずかしい"};
    return NAMES[static_cast<int>(level)];
}

// The name the command line and the kept files use; it never changes with the language.
constexpr std::string_view levelKey(Level level) {
    constexpr std::array<std::string_view, LEVEL_COUNT> KEYS{"easy", "medium", "hard", "expert"};
    return KEYS[static_cast<int>(level)];
}

// Reads a level from its key or its name; anything else is no level.
constexpr std::optional<Level> levelFromName(std::string_view text) {
    for (const Level level : LEVELS) {
        if (text == levelKey(level) || text == levelName(level)) return level;
    }
    return std::nullopt;
}

inline constexpr std::string_view STANDARD_BOOK_NAME = "標準";
inline constexpr std::string_view STANDARD_BOOK_KEY = "standard";

// A book as the saved game and the records name it. Two ids are equal exactly when they name the
// same book.
struct BookId {
    enum class Kind : std::uint8_t {
        Standard,   // the five stored problems, the design's book
        Graded,     // problems 1 to 1,000,000 of one level, made on demand
        File,       // the puzzles of a file, by its absolute path
        Clipboard,  // one puzzle pasted from the clipboard
    };

    Kind kind = Kind::Standard;
    // For Graded only.
    Level level = Level::Easy;
    // For File only: the absolute path, UTF-8.
    std::string path;

    friend bool operator==(const BookId&, const BookId&) = default;
};

}  // namespace irodorin
