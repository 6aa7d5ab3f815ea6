// The saved game: every field survives the file, and anything this program did not write is
// set aside with one line on standard error.
#include "kept/saved_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/puzzle_game.h"
#include "kept/kept_file.h"
#include "testing/recording_view.h"
#include "testing/test_folder.h"

namespace irodorin {
namespace {

using Json = nlohmann::json;

// Stored problem 1 (givens 002430000 in the first row, solution 692438157) with its first two
// grey cells filled: cells 0 and 1.
SavedGame goodGame() {
    // Values away from their defaults (swatch 3, two mistakes, 75 seconds) so a field lost on the
    // way shows up as a difference instead of matching by chance.
    SavedGame game;
    game.problemNumber = "1";
    game.state.problem = PuzzleBook().problems()[0];
    // Starting from the givens, every given cell already holds its given and only grey cells
    // change.
    game.state.cells = game.state.problem.givens;
    int filled = 0;
    // Fills the first two grey cells in reading order with their solution digits and stops, so the
    // game stays valid with grey cells left.
    for (int i = 0; i < CELL_COUNT && filled < 2; ++i) {
        if (game.state.cells[i] == 0) {
            game.state.cells[i] = game.state.problem.solution[i];
            ++filled;
        }
    }
    game.state.selectedSwatch = 3;
    game.state.selectedColor = PALETTE[3];
    game.state.mistakes = 2;
    game.state.seconds = 75;
    return game;
}

TEST(SavedGameText, EveryFieldComesBack) {
    // Each variant edits a fresh goodGame; the loop writes it, reads it back and compares whole
    // games with the defaulted ==.
    struct Variant {
        const char* name;
        std::function<void(SavedGame&)> change;
    };
    const Variant variants[] = {
        {"standard book", [](SavedGame&) {}},
        {"graded book",
         [](SavedGame& game) {
             game.book = {BookId::Kind::Graded, Level::Expert, ""};
         }},
        {"file book",
         [](SavedGame& game) {
             // A path with non-ASCII characters, a space and quotes, which must survive JSON
             // escaping unchanged.
             game.book = {BookId::Kind::File, Level::Easy, "/home/a/パズル \"集\".txt"};
         }},
        {"pasted puzzle",
         [](SavedGame& game) {
             game.book = {BookId::Kind::Clipboard, Level::Easy, ""};
         }},
        {"no colour chosen yet, nothing pressed, nothing filled",
         [](SavedGame& game) {
             game.state.selectedColor = START_SELECTED_COLOR;
             game.state.selectedSwatch = 0;
             // Cells back to the givens: nothing filled, every grey cell still grey.
             game.state.cells = game.state.problem.givens;
         }},
        {"the selected swatch pressed last, at the ends of every count",
         [](SavedGame& game) {
             // The top of each accepted range: 9 mistakes is the most the reader takes (ten is
             // refused below), and 32767 seconds is INT16_MAX.
             game.state.selectedSwatch = 9;
             game.state.selectedColor = PALETTE[8];
             game.state.mistakes = 9;
             game.state.seconds = 32767;
             game.state.answersShown = true;
             game.state.paused = true;
         }},
        {"a number box the player typed into",
         [](SavedGame& game) { game.problemNumber = "　３．５\t"; }},
        {"no time yet", [](SavedGame& game) { game.state.seconds = 0; }},
        {"notes: one, all nine, and a cell whose colour they all miss",
         [](SavedGame& game) {
             // Notes only on cells goodGame leaves grey; a note on a given or filled cell would be
             // refused on reading.
             game.state.notes.masks[5] = 0x001;
             game.state.notes.masks[6] = 0x1FF;
             game.state.notes.masks[80] = 0x15A;
         }},
        {"a helped game, at the ends of the count", [](SavedGame& game) { game.state.hints = 1; }},
        {"the most hints", [](SavedGame& game) { game.state.hints = 32767; }},
        {"a number behind 300 zeros",
         [](SavedGame& game) { game.problemNumber = std::string(300, '0') + "1"; }},
        {"a full number box of three-byte characters",
         [](SavedGame& game) {
             game.problemNumber.clear();
             // 32767 characters of three bytes each make 98301 bytes, exactly NUMBER_TEXT_LIMIT,
             // the longest text the reader takes.
             for (int i = 0; i < 32767; ++i) game.problemNumber += "１";
         }},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        SavedGame game = goodGame();
        variant.change(game);
        const SavedGameRead read = readSavedGame(savedGameText(game));
        EXPECT_EQ(read.fault, "");
        ASSERT_TRUE(read.game.has_value());
        EXPECT_TRUE(*read.game == game);
    }
}

// A game without hints is the very file a game built before hints writes and reads.
TEST(SavedGameText, OnlyAHelpedGameHoldsItsHints) {
    // At the default of 0 hints the key is not written at all; at 2 it is written, in a file of
    // version 2.
    SavedGame game = goodGame();
    EXPECT_FALSE(Json::parse(savedGameText(game)).contains("hints"));
    game.state.hints = 2;
    const Json json = Json::parse(savedGameText(game));
    EXPECT_EQ(json["version"], 2);
    EXPECT_EQ(json["hints"], 2);
}

// Only the puzzle of the day says so, and only a graded book holds one.
TEST(SavedGameText, OnlyThePuzzleOfTheDaySaysItIsOne) {
    // "daily" is written only when true, and the reader takes it only with a graded book, so the
    // game is moved to one first.
    SavedGame game = goodGame();
    EXPECT_FALSE(Json::parse(savedGameText(game)).contains("daily"));
    game.book = BookId{BookId::Kind::Graded, Level::Easy, {}};
    game.daily = true;
    const SavedGameRead read = readSavedGame(savedGameText(game));
    EXPECT_EQ(read.fault, "");
    ASSERT_TRUE(read.game.has_value());
    EXPECT_TRUE(read.game->daily);

    // Each edit starts from the daily game's text, and both must be refused with the same fault.
    const struct {
        const char* name;
        std::function<void(Json&)> edit;
    } bad[] = {
        {"written false", [](Json& json) { json["daily"] = false; }},
        {"in the stored book",
         [](Json& json) {
             // A book of another kind while "daily" is still present.
             json["book"] = {{"kind", "standard"}};
         }},
    };
    for (const auto& row : bad) {
        SCOPED_TRACE(row.name);
        Json json = Json::parse(savedGameText(game));
        row.edit(json);
        const SavedGameRead refused = readSavedGame(json.dump());
        EXPECT_FALSE(refused.game.has_value());
        EXPECT_EQ(refused.fault, "the file holds an unknown \"daily\"");
    }
}

// A game saved by the first version of the file: problem 1 with cells 0 and 1 filled, one
// mistake, 83 seconds and blue selected.
TEST(SavedGameText, AFirstVersionFileComesBack) {
    // Read from a file kept with the tests rather than made by savedGameText, so the reader is
    // held to what the first version wrote.
    const std::string text = TestFolder::read(IRODORIN_KEPT_TESTDATA "/game-v1.json");
    ASSERT_NE(text, "");
    const SavedGameRead read = readSavedGame(text);
    EXPECT_EQ(read.fault, "");
    ASSERT_TRUE(read.game.has_value());
    const SavedGame& game = *read.game;
    EXPECT_EQ(game.book.kind, BookId::Kind::Standard);
    EXPECT_EQ(game.problemNumber, "1");
    EXPECT_EQ(game.state.problem.solution, PuzzleBook().problems()[0].solution);
    EXPECT_EQ(game.state.problem.givens, PuzzleBook().problems()[0].givens);
    // Cells 0 and 1 hold 6 and 9, the solution's first two digits; cell 5 stayed grey.
    EXPECT_EQ(game.state.cells[0], 6);
    EXPECT_EQ(game.state.cells[1], 9);
    EXPECT_EQ(game.state.cells[5], 0);
    EXPECT_EQ(game.state.selectedSwatch, 1);
    EXPECT_EQ(game.state.selectedColor, PALETTE[1]);
    EXPECT_EQ(game.state.mistakes, 1);
    EXPECT_EQ(game.state.seconds, 83);
    EXPECT_FALSE(game.state.answersShown);
    EXPECT_FALSE(game.state.paused);
    // A version 1 file has no notes, so the game comes back with default notes.
    EXPECT_EQ(game.state.notes, Notes{});

    // Written again, it is a file of today's version that reads back the same.
    const std::string again = savedGameText(game);
    EXPECT_EQ(Json::parse(again)["version"], 2);
    const SavedGameRead reread = readSavedGame(again);
    ASSERT_TRUE(reread.game.has_value());
    EXPECT_TRUE(*reread.game == game);

    // The game takes it: restored with no notes.
    const PuzzleBook book;
    RecordingView view;
    PuzzleGame restored(book, view);
    restored.start();
    // Cell 1's digit 9 shows as PALETTE[8], and no note is drawn since there are none to show.
    restored.restore(game.state);
    EXPECT_EQ(restored.notes(), Notes{});
    EXPECT_EQ(restored.cellColor(CellIndex{1}), PALETTE[8]);
    for (const std::string& line : view.log()) EXPECT_FALSE(line.starts_with("setCellNotes"));
}

TEST(SavedGameFile, SavesLoadsAndRemoves) {
    TestFolder folder;
    // The path lies two folders deep in a fresh test folder; before the first save there is no
    // file, load gives no game and remove still reports no fault.
    const SavedGameFile file(folder.path("state/com.example.Irodorin/game.json"));
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.load().has_value());
    EXPECT_EQ(file.remove(), "");
    ASSERT_EQ(file.save(goodGame()), "");
    EXPECT_TRUE(file.exists());
    ASSERT_TRUE(file.load().has_value());
    EXPECT_TRUE(*file.load() == goodGame());
    EXPECT_EQ(file.remove(), "");
    EXPECT_FALSE(file.exists());
}

// A game with notes, saved, loaded and restored: the board shows the notes it showed.
TEST(SavedGameFile, NotesComeBackOnTheBoard) {
    const PuzzleBook book;
    RecordingView view;
    PuzzleGame game(book, view);
    game.start();
    view.typeProblemNumber("1");
    game.setProblem();
    // Candidates fill every grey cell and two notes are toggled after, so the saved notes differ
    // from plain candidates.
    game.fillCandidates();
    game.toggleNote(CellIndex{40}, 5);
    game.toggleNote(CellIndex{8}, 9);
    SavedGame saved;
    saved.problemNumber = "1";
    saved.state = game.state();

    TestFolder folder;
    const SavedGameFile file(folder.path("game.json"));
    ASSERT_EQ(file.save(saved), "");
    const std::optional<SavedGame> loaded = file.load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(*loaded == saved);
    const Json json = Json::parse(TestFolder::read(folder.path("game.json")));
    EXPECT_EQ(json["version"], 2);
    // Each cell's notes come out as a string of rising digits; cell 2 holds a given and so has "".
    EXPECT_EQ(json["notes"][0], "1567");
    EXPECT_EQ(json["notes"][2], "");
    EXPECT_EQ(json["notes"][8], "15679");
    EXPECT_EQ(json["notes"][40], "68");

    RecordingView otherView;
    PuzzleGame other(book, otherView);
    other.start();
    other.restore(loaded->state);
    // A second game restored from the loaded state must show the same notes as the first.
    EXPECT_EQ(otherView.picture().notes, view.picture().notes);
    EXPECT_EQ(other.notes(), game.notes());
}

// One row per malformed file: a maker for its text and the fault expected both on standard error
// and from readSavedGame.
struct BadCase {
    const char* name;
    std::function<std::string()> text;
    // What the stderr line names.
    const char* fault;
};

// Parses goodGame's text, applies one change and dumps it compactly, so each case differs from a
// good file in one place.
std::string edited(const std::function<void(Json&)>& edit) {
    Json json = Json::parse(savedGameText(goodGame()));
    edit(json);
    return json.dump();
}

// Takes the string by value and returns the changed copy.
std::string withDigit(std::string digits, std::size_t at, char digit) {
    digits[at] = digit;
    return digits;
}

const BadCase BAD_CASES[] = {
    {"empty", [] { return std::string(); }, "empty"},
    {"truncated", [] { return savedGameText(goodGame()).substr(0, 200); },
     "not JSON, or cut short"},
    {"not JSON", [] { return std::string("game: 1\n"); }, "not JSON, or cut short"},
    {"not UTF-8",
     [] {
         std::string text = savedGameText(goodGame());
         // Puts the byte 0xFF, never valid in UTF-8, inside the first quoted "1" of the text.
         return text.replace(text.find("\"1\""), 3, "\"\xff\"");
     },
     "not JSON, or cut short"},
    {"a list", [] { return std::string("[1, 2]"); }, "not a file of this game"},
    {"another kind of file",
     [] { return edited([](Json& json) { json["format"] = "irodorin-records"; }); },
     "not a file of this kind"},
    {"no format", [] { return edited([](Json& json) { json.erase("format"); }); },
     "not a file of this kind"},
    {"a newer version", [] { return edited([](Json& json) { json["version"] = 3; }); },
     "written by a newer version of the game"},
    {"version zero", [] { return edited([](Json& json) { json["version"] = 0; }); },
     "no such version"},
    {"a key it never writes", [] { return edited([](Json& json) { json["cheat"] = true; }); },
     "the file holds an unknown \"cheat\""},
    {"a field missing", [] { return edited([](Json& json) { json.erase("seconds"); }); },
     "no \"seconds\""},
    {"a cell colour outside the palette",
     [] {
         return edited([](Json& json) {
             json["cells"] = withDigit(json["cells"].get<std::string>(), 1, 'a');
         });
     },
     "\"cells\" is not 81 digits from 0 to 9"},
    {"a board of 80 cells",
     [] {
         return edited(
             [](Json& json) { json["cells"] = json["cells"].get<std::string>().substr(1); });
     },
     "\"cells\" is not 81 digits from 0 to 9"},
    {"a selected colour outside the palette",
     [] { return edited([](Json& json) { json["selectedColor"] = 10; }); },
     "\"selectedColor\" is out of range"},
    {"a swatch that does not exist",
     [] { return edited([](Json& json) { json["selectedSwatch"] = -1; }); },
     "\"selectedSwatch\" is out of range"},
    {"a time past the clock", [] { return edited([](Json& json) { json["seconds"] = 32768; }); },
     "\"seconds\" is out of range"},
    {"a time before the clock", [] { return edited([](Json& json) { json["seconds"] = -1; }); },
     "\"seconds\" is out of range"},
    {"a time in fractions", [] { return edited([](Json& json) { json["seconds"] = 1.5; }); },
     "\"seconds\" is not a whole number"},
    {"a huge time",
     [] { return edited([](Json& json) { json["seconds"] = 18446744073709551615u; }); },
     "\"seconds\" is out of range"},
    {"ten mistakes", [] { return edited([](Json& json) { json["mistakes"] = 10; }); },
     "\"mistakes\" is out of range"},
    {"a flag that is a text", [] { return edited([](Json& json) { json["paused"] = "yes"; }); },
     "\"paused\" is not true or false"},
    {"a given cell changed",
     [] {
         return edited([](Json& json) {
             // Cell 2 holds a given, so any other digit there is a changed given.
             json["cells"] = withDigit(json["cells"].get<std::string>(), 2, '1');
         });
     },
     "a given cell was changed"},
    {"a filled cell not its solution",
     [] {
         return edited([](Json& json) {
             // Cell 1 was filled with its solution digit 9; a 1 there is still a colour, but the
             // wrong one.
             json["cells"] = withDigit(json["cells"].get<std::string>(), 1, '1');
         });
     },
     "a filled cell is not its solution"},
    {"a solution that breaks the rule",
     [] {
         return edited([](Json& json) {
             std::string solution = json["solution"].get<std::string>();
             // Cells 0 and 9 share a column, so they hold different digits and the swap leaves
             // rows 0 and 1 each with a repeat; the rule check runs before the per-cell checks, so
             // that fault is named though givens and cells now disagree too.
             std::swap(solution[0], solution[9]);
             json["solution"] = solution;
         });
     },
     "the solution breaks the rule"},
    {"a given that disagrees with the solution",
     [] {
         return edited([](Json& json) {
             std::string givens = json["givens"].get<std::string>();
             // Given 0 becomes 1 (2 had it been 1), and cell 0 gets the same digit so "a given
             // cell was changed" cannot fire first; the given then disagrees with the solution's
             // 6.
             givens[0] = givens[0] == '1' ? '2' : '1';
             json["givens"] = givens;
             json["cells"] = withDigit(json["cells"].get<std::string>(), 0, givens[0]);
         });
     },
     "a given disagrees with the solution"},
    {"a complete board",
     [] { return edited([](Json& json) { json["cells"] = json["solution"]; }); },
     "the board is complete"},
    {"a note on a given cell", [] { return edited([](Json& json) { json["notes"][2] = "1"; }); },
     "a coloured cell holds notes"},
    {"a note on a filled cell", [] { return edited([](Json& json) { json["notes"][0] = "6"; }); },
     "a coloured cell holds notes"},
    {"a note of colour 0", [] { return edited([](Json& json) { json["notes"][5] = "01"; }); },
     "\"notes\" is not 81 lists of colours"},
    {"a note that is no digit", [] { return edited([](Json& json) { json["notes"][5] = "1A"; }); },
     "\"notes\" is not 81 lists of colours"},
    {"a note written twice", [] { return edited([](Json& json) { json["notes"][5] = "22"; }); },
     "\"notes\" is not 81 lists of colours"},
    {"notes out of order", [] { return edited([](Json& json) { json["notes"][5] = "21"; }); },
     "\"notes\" is not 81 lists of colours"},
    {"notes as a bit mask", [] { return edited([](Json& json) { json["notes"][5] = 3; }); },
     "\"notes\" is not 81 lists of colours"},
    {"notes of 80 cells", [] { return edited([](Json& json) { json["notes"].erase(80); }); },
     "\"notes\" is not 81 lists of colours"},
    {"notes that are a text",
     [] { return edited([](Json& json) { json["notes"] = std::string(81, '0'); }); },
     "\"notes\" is not 81 lists of colours"},
    {"no notes", [] { return edited([](Json& json) { json.erase("notes"); }); }, "no \"notes\""},
    {"notes in a file of the version before them",
     [] { return edited([](Json& json) { json["version"] = 1; }); },
     "the file holds an unknown \"notes\""},
    {"no hints, written out", [] { return edited([](Json& json) { json["hints"] = 0; }); },
     "\"hints\" is out of range"},
    {"hints past the count", [] { return edited([](Json& json) { json["hints"] = 32768; }); },
     "\"hints\" is out of range"},
    {"hints in a text", [] { return edited([](Json& json) { json["hints"] = "2"; }); },
     "\"hints\" is not a whole number"},
    {"hints in a file of the first version",
     [] {
         return edited([](Json& json) {
             json["version"] = 1;
             // Notes go too, so the refusal comes from "hints" rather than from the earlier notes
             // check.
             json.erase("notes");
             json["hints"] = 1;
         });
     },
     "the file holds an unknown \"hints\""},
    {"a book of no kind",
     [] { return edited([](Json& json) {
              json["book"] = {{"kind", "library"}};
          }); },
     "no such book kind \"library\""},
    {"a graded book without its level",
     [] { return edited([](Json& json) {
              json["book"] = {{"kind", "graded"}};
          }); },
     "no \"level\""},
    {"a level by its shown name",
     [] {
         return edited([](Json& json) {
             json["book"] = {{"kind", "graded"}, {"level", "やさしい"}};
         });
     },
     "no such level"},
    {"a file book with a relative path",
     [] {
         return edited([](Json& json) { json["book"] = {{"kind", "file"}, {"path", "a.txt"}}; });
     },
     "the book's path is not absolute"},
    {"the standard book with a path",
     [] {
         return edited([](Json& json) { json["book"] = {{"kind", "standard"}, {"path", "/a"}}; });
     },
     "\"book\" holds an unknown \"path\""},
    {"a number box longer than the box holds",
     [] {
         // One byte past the limit.
         return edited(
             [](Json& json) { json["problemNumber"] = std::string(NUMBER_TEXT_LIMIT + 1, '1'); });
     },
     "\"problemNumber\" is too long"},
    {"a number box that is a number",
     [] { return edited([](Json& json) { json["problemNumber"] = 1; }); },
     "\"problemNumber\" is not a text"},
};

// Each bad file is named once, moved aside beside an earlier bad file that stays as it was, and
// the game goes on without it.
TEST(SavedGameFile, BadFilesAreNamedAndSetAside) {
    // Each row gets its own folder holding an earlier game.json.bad, so the new bad file must take
    // the next free name, game.json.bad.1, and leave "earlier" untouched.
    for (const BadCase& row : BAD_CASES) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        const std::string path = folder.path("game.json");
        const std::string text = row.text();
        const std::string fault = row.fault;
        TestFolder::write(path, text);
        TestFolder::write(path + ".bad", "earlier");
        const SavedGameFile file(path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(file.load().has_value());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "irodorin: " + path + ": " + fault + "\n");
        EXPECT_FALSE(file.exists());
        EXPECT_EQ(TestFolder::read(path + ".bad"), "earlier");
        EXPECT_EQ(TestFolder::read(path + ".bad.1"), text);
        // The same text must come from readSavedGame alone, so the line on standard error is the
        // reader's fault as it stands.
        EXPECT_EQ(readSavedGame(text).fault, fault);
    }
}

// A file that cannot be read for a passing reason may hold a good game: named, and left where it
// is, and nothing writes over it. One too big for a saved game is not the game's, and goes aside.
TEST(SavedGameFile, AnUnreadableFileStaysWhereItIs) {
    TestFolder folder;
    const std::string path = folder.path("game.json");
    const SavedGameFile file(path);
    TestFolder::write(path, savedGameText(goodGame()));
    testing::internal::CaptureStderr();
    bool stays = false;
    {
        // While none is in scope, reading fails with "Too many open files"; the block ends it
        // before the second load.
        const FewDescriptors none(0);
        EXPECT_FALSE(file.load(&stays).has_value());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "irodorin: " + path + ": cannot read: Too many open files\n");
    EXPECT_TRUE(stays);
    // Nothing was moved or written: the folder still holds only game.json, and the next load
    // brings the game back and clears stays.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"game.json"});
    EXPECT_EQ(file.load(&stays), goodGame());
    EXPECT_FALSE(stays);

    // One byte over KEPT_FILE_LIMIT is not a passing failure but a bad file, so it goes aside as
    // game.json.bad, the first free name.
    TestFolder::write(path, std::string(KEPT_FILE_LIMIT + 1, ' '));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.load().has_value());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "irodorin: " + path + ": too big\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"game.json.bad"});
}

}  // namespace
}  // namespace irodorin
