// The game in progress as it is kept between runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "puzzle/book_id.h"

namespace irodorin {

// What it takes to bring the game back: its book, the number box's text, and the game itself,
// whose problem is kept whole so that it comes back even when its book cannot give it again.
struct SavedGame {
    BookId book;
    std::string problemNumber;
    GameState state;
    // Whether the problem was set as the puzzle of the day: its date follows from its number.
    bool daily = false;

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// The longest number box text in UTF-8: the box holds up to 32767 UTF-16 units, each at most
// three bytes (a pair of them four). Kept as typed, not as the number it reads as, so that the
// box comes back exactly as the player left it.
inline constexpr std::size_t NUMBER_TEXT_LIMIT = 3 * 32767;

inline constexpr std::string_view SAVED_GAME_FORMAT = "irodorin-saved-game";
// Version 2 added the notes; a file of version 1 comes back with none. The count of hints is a
// field of version 2 that only a game with hints holds ("hints", 1 or more), so that a game
// without is the very file a game built before hints wrote, and reads. So is "daily" (true), for
// the puzzle of the day.
inline constexpr int SAVED_GAME_VERSION = 2;

std::string savedGameText(const SavedGame& game);

struct SavedGameRead {
    std::optional<SavedGame> game;
    // Why there is no game, when the text was not one this program writes.
    std::string fault;
};

// Accepts only what savedGameText writes of a game under way, now or in an earlier version: a
// problem whose solution keeps the placement rule and agrees with its givens, a board that
// belongs to it with a grey cell left, notes only in grey cells, counts in their ranges.
SavedGameRead readSavedGame(std::string_view text);

// The saved-game file at one path. The window saves and removes it; the reader sets a bad file
// aside (see setAside) and reports no game.
class SavedGameFile {
public:
    explicit SavedGameFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }
    // Whether a file stands at the path: a stat, for a start-up that reads nothing more.
    bool exists() const;
    // `badFileStays`, when given, is set when a bad file could not be moved aside, or a file
    // could not be read at all (it is then left where it is): nothing may then write over it.
    std::optional<SavedGame> load(bool* badFileStays = nullptr) const;
    // "" or the fault, with the old file left as it was.
    std::string save(const SavedGame& game) const;
    // Removes the file; a missing one is no fault.
    std::string remove() const;

private:
    std::string m_path;
};

}  // namespace irodorin
