// The game in progress as it is kept between runs.
#include "kept/saved_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/puzzle_game.h"
#include "kept/kept_file.h"
#include "kept/kept_json.h"

namespace irodorin {
namespace {

using kept_json::Fault;
using kept_json::Json;

// Writes each cell as one character, '0' plus its value, so a grid beginning 6, 9, 2 gives "692";
// readDigits undoes it.
template <typename Digits>
std::string digitText(const Digits& grid) {
    std::string text;
    for (const auto digit : grid) text += static_cast<char>('0' + digit);
    return text;
}

// Expects text to hold at least grid.size() digit characters and leaves that to the caller;
// stateFromJson passes only text that kept_json::digits returned for the field.
template <typename Digits>
void readDigits(const std::string& text, Digits& grid) {
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<Digit>(text[i] - '0');
}

// Each digit once in every row, column and block.
bool keepsThePlacementRule(const Problem& problem) {
    // One pass per group number checks the row, the column and the block with that number at once,
    // setting one bit per digit seen in each.
    for (int group = 0; group < BOARD_SIZE; ++group) {
        unsigned rows = 0;
        unsigned columns = 0;
        unsigned blocks = 0;
        for (int k = 0; k < BOARD_SIZE; ++k) {
            // Cell k of block number group, read left to right and top to bottom: group 4 with k 0
            // gives (3 + 0) * 9 + 3 + 0 = 30, the centre block's top-left cell, and k 8 gives 5 *
            // 9 + 3 + 2 = 50.
            const int blockCell = (group / 3 * 3 + k / 3) * BOARD_SIZE + group % 3 * 3 + k % 3;
            rows |= 1u << problem.solution[group * BOARD_SIZE + k];
            columns |= 1u << problem.solution[k * BOARD_SIZE + group];
            blocks |= 1u << problem.solution[blockCell];
        }
        // Bits 1 to 9, one per digit. Nine cells set all nine only when no digit repeats; a repeat
        // leaves a bit clear and a 0 would set bit 0, so either makes the mask differ.
        constexpr unsigned ALL = 0x3FE;
        if (rows != ALL || columns != ALL || blocks != ALL) return false;
    }
    return true;
}

// Each cell's notes as their digits in order, "" for none: one way to write each.
Json notesJson(const Notes& notes) {
    Json list = Json::array();
    // Digits go out in rising order, the only order notesFromJson accepts; a mask holding notes 1,
    // 5, 6 and 7 becomes "1567".
    for (const NoteMask mask : notes.masks) {
        std::string digits;
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if ((mask & noteBit(digit)) != 0) digits += static_cast<char>('0' + digit);
        }
        list.push_back(digits);
    }
    return list;
}

Notes notesFromJson(const Json& list, const std::array<Digit, CELL_COUNT>& cells) {
    // A wrong shape throws the same text as a bad entry, so every malformed notes list reports one
    // fault.
    if (!list.is_array() || list.size() != CELL_COUNT) {
        throw Fault{"\"notes\" is not 81 lists of colours"};
    }
    Notes notes;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Json& item = list[i];
        if (!item.is_string()) throw Fault{"\"notes\" is not 81 lists of colours"};
        // last starts at '0' and each character must be above the one before: this single test
        // turns away '0', anything below it, repeats such as "22" and falling order such as "21";
        // the second test turns away letters such as 'A'.
        char last = '0';
        for (const char digit : item.get_ref<const std::string&>()) {
            if (digit <= last || digit > '9') {
                throw Fault{"\"notes\" is not 81 lists of colours"};
            }
            notes.masks[i] |= noteBit(digit - '0');
            last = digit;
        }
        // Notes belong only on grey cells; a given or filled cell (nonzero) holding any note makes
        // the whole file bad.
        if (notes.masks[i] != 0 && cells[i] != 0) throw Fault{"a coloured cell holds notes"};
    }
    return notes;
}

// The first failed check throws, so a file with several faults reports only the earliest in this
// order: digit fields, the rule, each cell, the counts, then notes and hints.
GameState stateFromJson(const Json& json) {
    GameState state;
    readDigits(kept_json::digits(json, "solution", '1', '9'), state.problem.solution);
    readDigits(kept_json::digits(json, "givens", '0', '9'), state.problem.givens);
    readDigits(kept_json::digits(json, "cells", '0', '9'), state.cells);
    // Runs before the per-cell checks, so a broken solution is named as such even when givens and
    // cells no longer agree with it either.
    if (!keepsThePlacementRule(state.problem)) throw Fault{"the solution breaks the rule"};
    bool grey = false;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Digit given = state.problem.givens[i];
        const Digit cell = state.cells[i];
        // A zero given or cell is grey and skips these checks; grey turns true at the first grey
        // cell.
        if (given != 0 && given != state.problem.solution[i]) {
            throw Fault{"a given disagrees with the solution"};
        }
        if (given != 0 && cell != given) throw Fault{"a given cell was changed"};
        if (cell != 0 && cell != state.problem.solution[i]) {
            throw Fault{"a filled cell is not its solution"};
        }
        grey = grey || cell == 0;
    }
    // A board with no grey cell left is not a game under way and is refused.
    if (!grey) throw Fault{"the board is complete"};
    state.selectedSwatch =
        static_cast<std::int16_t>(kept_json::integer(json, "selectedSwatch", 0, SELECTED_SWATCH));
    // 0 brings back START_SELECTED_COLOR; n from 1 maps to PALETTE[n - 1], the counterpart of
    // paletteNumber(...).value_or(0) in savedGameText.
    const auto color = kept_json::integer(json, "selectedColor", 0, PALETTE_SIZE);
    state.selectedColor = color == 0 ? START_SELECTED_COLOR : PALETTE[color - 1];
    // Accepts 0 through MISTAKE_LIMIT - 1; a count at the limit itself is refused.
    state.mistakes =
        static_cast<std::int16_t>(kept_json::integer(json, "mistakes", 0, MISTAKE_LIMIT - 1));
    state.seconds = static_cast<std::int16_t>(kept_json::integer(json, "seconds", 0, INT16_MAX));
    state.answersShown = kept_json::boolean(json, "answersShown");
    state.paused = kept_json::boolean(json, "paused");
    // A version 2 file must carry "notes", and member throws when it is absent; a version 1 file
    // must not carry the key and comes back with default notes.
    if (json.at("version").get<std::int64_t>() >= 2) {
        state.notes = notesFromJson(kept_json::member(json, "notes"), state.cells);
    } else if (json.contains("notes")) {
        throw Fault{"the file holds an unknown \"notes\""};
    }
    // Without "hints" the default count stays; a present count must be at least 1, since
    // savedGameText writes it only above 0, and a version 1 file may not hold it at all.
    if (json.contains("hints")) {
        if (json.at("version").get<std::int64_t>() < 2) {
            throw Fault{"the file holds an unknown \"hints\""};
        }
        state.hints = static_cast<std::int16_t>(kept_json::integer(json, "hints", 1, INT16_MAX));
    }
    return state;
}

}  // namespace

std::string savedGameText(const SavedGame& game) {
    // frame supplies "format" and "version"; every key set below must also be in readSavedGame's
    // list of allowed keys, or this file will not read back.
    Json json = kept_json::frame(SAVED_GAME_FORMAT, SAVED_GAME_VERSION);
    const GameState& state = game.state;
    json["book"] = kept_json::bookJson(game.book);
    json["problemNumber"] = game.problemNumber;
    json["solution"] = digitText(state.problem.solution);
    json["givens"] = digitText(state.problem.givens);
    json["cells"] = digitText(state.cells);
    json["selectedSwatch"] = state.selectedSwatch;
    json["selectedColor"] = paletteNumber(state.selectedColor).value_or(0);
    json["mistakes"] = state.mistakes;
    json["seconds"] = state.seconds;
    json["answersShown"] = state.answersShown;
    json["paused"] = state.paused;
    json["notes"] = notesJson(state.notes);
    // Written only when set, matching the reader's rule that a present "hints" is 1 or more and a
    // present "daily" is true.
    if (state.hints > 0) json["hints"] = state.hints;
    if (game.daily) json["daily"] = true;
    // Text from the window is UTF-8; should a byte slip through that is not, the file stays JSON.
    return json.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

// Returns either a game with an empty fault or no game with a reason; a Fault gives the reader's
// own wording, and any other JSON exception, such as a wrong type met by get, is prefixed with
// "not a file of this game: ".
SavedGameRead readSavedGame(std::string_view text) {
    try {
        // Any key outside this list is refused as unknown, so a key that savedGameText starts
        // writing must be added here as well.
        const Json json =
            kept_json::parseFrame(text, SAVED_GAME_FORMAT, SAVED_GAME_VERSION,
                                  {"format", "version", "book", "problemNumber", "solution",
                                   "givens", "cells", "selectedSwatch", "selectedColor", "mistakes",
                                   "seconds", "answersShown", "paused", "notes", "hints", "daily"});
        SavedGame game;
        game.book = kept_json::bookFromJson(kept_json::member(json, "book"));
        game.problemNumber = kept_json::text(json, "problemNumber", NUMBER_TEXT_LIMIT);
        game.state = stateFromJson(json);
        // "daily" is accepted only in version 2, only as true and only with a graded book; every
        // other combination gives the same fault.
        if (json.contains("daily")) {
            if (json.at("version").get<std::int64_t>() < 2 || !kept_json::boolean(json, "daily") ||
                game.book.kind != BookId::Kind::Graded) {
                throw Fault{"the file holds an unknown \"daily\""};
            }
            game.daily = true;
        }
        return {std::move(game), ""};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.text};
    } catch (const Json::exception& error) {
        return {std::nullopt, std::string("not a file of this game: ") + error.what()};
    }
}

// True for anything stat reaches at the path, a directory included; the file is neither opened nor
// checked.
bool SavedGameFile::exists() const {
    struct stat status {};
    return ::stat(m_path.c_str(), &status) == 0;
}

std::optional<SavedGame> SavedGameFile::load(bool* badFileStays) const {
    const KeptRead read = readKeptFile(m_path);
    // Cleared first so that every return below leaves it meaningful: a missing file is just no
    // game, an unreadable one stays, other faults go aside.
    if (badFileStays != nullptr) *badFileStays = false;
    if (read.status == KeptRead::Status::Missing) return std::nullopt;
    // Only the reading failed: the game may be good, so it stays, and nothing writes over it.
    if (read.unreadable) {
        std::fprintf(stderr, "irodorin: %s: %s\n", m_path.c_str(), read.text.c_str());
        if (badFileStays != nullptr) *badFileStays = true;
        return std::nullopt;
    }
    // A status other than Missing or Read, such as a file too big, carries its fault in read.text
    // and goes aside without being parsed.
    std::string fault = read.text;
    if (read.status == KeptRead::Status::Read) {
        SavedGameRead game = readSavedGame(read.text);
        if (game.game) return game.game;
        fault = game.fault;
    }
    // setAside returns "" when it could not move the file; the file then stays where it is and
    // nothing may save over it.
    const bool moved = !setAside(m_path, fault).empty();
    if (badFileStays != nullptr) *badFileStays = !moved;
    return std::nullopt;
}

std::string SavedGameFile::save(const SavedGame& game) const {
    return writeAtomically(m_path, savedGameText(game));
}

std::string SavedGameFile::remove() const {
    // ENOENT means nothing was there to remove, which counts as success; errno is read before any
    // other call can change it.
    if (::unlink(m_path.c_str()) == 0 || errno == ENOENT) return "";
    return std::string("cannot remove: ") + std::strerror(errno);
}

}  // namespace irodorin
