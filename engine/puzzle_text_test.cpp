/*
 * Tests the puzzle-text reader on each accepted layout and each reported fault, and tests the
 * checker that turns givens into a problem. Each case feeds text to parsePuzzles, or lines to a
 * PuzzleTextReader, and compares the entries that come back. describe renders each entry as its
 * line number followed by either its 81 givens or its fault. All the CLASSIC constants draw the
 * same grid, so every good entry must equal at(line).
 */
#include "engine/puzzle_text.h"

#include <gtest/gtest.h>

#include <string>

namespace irodorin {
namespace {

constexpr std::string_view CLASSIC =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr std::string_view CLASSIC_SOLUTION =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
constexpr std::string_view CLASSIC_DOTS =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

constexpr std::string_view CLASSIC_SDK =
    "#Aauthor\n#Ddescription\n"
    "53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n...419..5\n"
    "....8..79\n";
constexpr std::string_view CLASSIC_SS =
    "*-----------*\n"
    "|53.|.7.|...|\n|6..|195|...|\n|.98|...|.6.|\n"
    "|---+---+---|\n"
    "|8..|.6.|..3|\n|4..|8.3|..1|\n|7..|.2.|..6|\n"
    "|---+---+---|\n"
    "|.6.|...|28.|\n|...|419|..5|\n|...|.8.|.79|\n"
    "*-----------*\n";
// The same grid as some programs draw it, spaced, with '!' between blocks.
constexpr std::string_view CLASSIC_SPACED =
    " 5 3 . ! . 7 . ! . . .\n 6 . . ! 1 9 5 ! . . .\n . 9 8 ! . . . ! . 6 .\n"
    " - - - + - - - + - - -\n"
    " 8 . . ! . 6 . ! . . 3\n 4 . . ! 8 . 3 ! . . 1\n 7 . . ! . 2 . ! . . 6\n"
    " - - - + - - - + - - -\n"
    " . 6 . ! . . . ! 2 8 .\n . . . ! 4 1 9 ! . . 5\n . . . ! . 8 . ! . 7 9\n";

// An entry written as line, then the 81 givens or the fault.
std::string describe(const PuzzleEntry& entry) {
    // The line is the one where the entry begins, counted from 1. A nine-line grid reports its
    // first row, not a header or its last row, and a grid cut short reports that same first row.
    return std::to_string(entry.line) + " " +
           (entry.fault.empty() ? gridText(entry.givens) : entry.fault);
}

std::vector<std::string> describeAll(const std::vector<PuzzleEntry>& entries) {
    std::vector<std::string> lines;
    for (const PuzzleEntry& entry : entries) lines.push_back(describe(entry));
    return lines;
}

// Every layout of CLASSIC, dots included, must come back as these 81 digits, so between cases only
// the line number varies.
std::string at(int line) { return std::to_string(line) + " " + std::string(CLASSIC); }

// The text as a Japanese input method types it: full-width digits and points.
std::string fullWidth(std::string_view text) {
    std::string wide;
    // Each digit becomes three bytes whose last byte is 0x90 plus the digit, so '7' ends in 0x97.
    // Each point becomes the full-width point. Every other byte is kept, newlines included, so the
    // text keeps its line structure.
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            wide += "\xEF\xBC";
            wide += static_cast<char>(0x90 + (c - '0'));
        } else {
            wide += c == '.' ? std::string("．") : std::string(1, c);
        }
    }
    return wide;
}

struct TextCase {
    const char* name;
    std::string text;
    std::vector<std::string> entries;
};

TEST(ParsePuzzles, ReadsEveryForm) {
    const std::string classic(CLASSIC);
    const TextCase cases[] = {
        {"one line", classic, {at(1)}},
        {"dots, line break at the end", std::string(CLASSIC_DOTS) + "\n", {at(1)}},
        {"CRLF", classic + "\r\n" + std::string(CLASSIC_DOTS) + "\r\n", {at(1), at(2)}},
        {"comments, blank lines, trailing comments",
         "# my puzzles\n\n" + classic + "   \n" + classic + " \t#2 hard\n" + classic +
             " 17 clues\n\n\n",
         {at(3), at(4), at(5)}},
        {"a line after the last without a break", classic + "\n" + classic, {at(1), at(2)}},
        {"byte order mark", "\xEF\xBB\xBF" + classic, {at(1)}},
        {"nine-line grid with headers", std::string(CLASSIC_SDK), {at(3)}},
        {"two nine-line grids",
         std::string(CLASSIC_SDK) + std::string(CLASSIC_SDK),
         {at(3), at(14)}},
        {"nine-line grids back to back",
         std::string(CLASSIC_SDK.substr(CLASSIC_SDK.find('5'))) +
             std::string(CLASSIC_SDK.substr(CLASSIC_SDK.find('5'))),
         {at(1), at(10)}},
        {"drawn grid", std::string(CLASSIC_SS), {at(2)}},
        {"drawn grid, CRLF, then a line puzzle",
         [] {
             // Every LF becomes CRLF, and the puzzle is appended with no break, so the last line
             // also has no terminator.
             std::string crlf;
             for (const char c : CLASSIC_SS)
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf + std::string(CLASSIC);
         }(),
         {at(2), at(14)}},
        {"spaced grid with '!'", std::string(CLASSIC_SPACED), {at(1)}},
        {"empty text", "", {}},
        {"only comments", "# nothing\n\n   \n", {}},
        {"titles before nine-line grids",
         "Grid 01\n" + std::string(CLASSIC_SDK.substr(CLASSIC_SDK.find('5'))) + "Grid 02\n" +
             std::string(CLASSIC_SDK.substr(CLASSIC_SDK.find('5'))),
         {at(2), at(12)}},
        {"titles in words, in Japanese, indented, between line puzzles",
         "Puzzles for the train\n" + classic + "\n問題 2\n  Hard: x-wing\n" + classic + "\n[3]\n" +
             classic,
         {at(2), at(5), at(7)}},
        {"title of a drawn grid", "Grid 01\n" + std::string(CLASSIC_SS), {at(3)}},
        {"titles between rules",
         "*** Set 1 ***\n" + classic + "\n-- Hard 2 --\n" + std::string(CLASSIC_SS) +
             "=== 3 ===\n+ end +\n" + classic,
         {at(2), at(5), at(19)}},
        {"full-width digits and points",
         fullWidth(CLASSIC_DOTS) + "\n" + fullWidth(CLASSIC),
         {at(1), at(2)}},
        {"a nine-line grid indented with ideographic spaces, in full-width digits",
         [] {
             std::string indented;
             for (int row = 0; row < 9; ++row) {
                 indented += "\u3000\u3000" + fullWidth(CLASSIC_DOTS.substr(row * 9, 9)) + "\n";
             }
             return "問題 1\n" + indented;
         }(),
         {at(2)}},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The entries must match in count and order, so an extra or missing entry fails the case.
        EXPECT_EQ(describeAll(parsePuzzles(row.text)), row.entries);
    }
}

TEST(ParsePuzzles, NamesWhatIsWrongAndWhere) {
    const std::string classic(CLASSIC);
    const std::string sdkRows = "53..7....\n6..195...\n.98....6.\n";
    const TextCase cases[] = {
        {"words after digits",
         "1. Easy\n" + classic,
         {"1 パズルの行ではありません（マスが2個）", at(2)}},
        {"a letter among the digits",
         "53..7x" + classic.substr(6),
         {"1 6文字目の「x」は数字ではありません"}},
        {"a multi-byte character",
         "53..7色" + classic.substr(6),
         {"1 6文字目に数字でない文字があります"}},
        {"80 cells",
         classic.substr(1) + "\n" + classic,
         {"1 パズルの行ではありません（マスが80個）", at(2)}},
        {"82 cells", classic + "0", {"1 マスが81個より多い行です"}},
        {"grid stopping after 3 rows at the end",
         "#header\n" + sdkRows,
         {"2 盤面が3行で途切れています"}},
        {"grid cut by a blank line",
         sdkRows + "\n" + classic,
         {"1 盤面が3行で途切れています", at(5)}},
        {"grid cut by a header",
         "\n" + sdkRows + "#next\n" + std::string(CLASSIC_SDK),
         {"2 盤面が3行で途切れています", at(8)}},
        {"grid cut by a line puzzle", sdkRows + classic, {"1 盤面が3行で途切れています", at(4)}},
        {"grid cut by a title",
         sdkRows + "Grid 02\n" + std::string(CLASSIC_SDK),
         {"1 盤面が3行で途切れています", at(7)}},
        {"grid cut by a bad row",
         sdkRows + "53..7x...\n",
         {"1 盤面が3行で途切れています", "4 6文字目の「x」は数字ではありません"}},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(describeAll(parsePuzzles(row.text)), row.entries);
    }
}

TEST(ParsePuzzles, HugeLinesCostOnlyTheirReading) {
    const std::string digits(2'000'000, '1');
    const std::string letters(2'000'000, 'a');
    EXPECT_EQ(describeAll(parsePuzzles(digits + "\n1" + letters + "\n" + letters + "\n" +
                                       std::string(CLASSIC))),
              (std::vector<std::string>{"1 マスが81個より多い行です",
                                        "2 2文字目の「a」は数字ではありません", at(4)}));
}

TEST(PuzzleTextReader, HandsOverEntriesAsTheirLinesArrive) {
    PuzzleTextReader reader;
    // A one-line puzzle is complete as soon as its line arrives, so it is handed over at once, and
    // takeEntries leaves nothing behind.
    reader.addLine(CLASSIC);
    EXPECT_EQ(describeAll(reader.takeEntries()), std::vector<std::string>{at(1)});
    EXPECT_TRUE(reader.takeEntries().empty());
    for (int row = 0; row < 8; ++row) reader.addLine(CLASSIC_DOTS.substr(row * 9, 9));
    EXPECT_TRUE(reader.takeEntries().empty());
    reader.addLine(CLASSIC_DOTS.substr(72, 9));
    EXPECT_EQ(describeAll(reader.takeEntries()), std::vector<std::string>{at(2)});
    reader.addLine("53..7....\r");
    EXPECT_TRUE(reader.takeEntries().empty());
    reader.finish();
    EXPECT_EQ(describeAll(reader.takeEntries()),
              std::vector<std::string>{"11 盤面が1行で途切れています"});
}

TEST(CheckPuzzle, GivesTheProblemAndItsLevel) {
    const CheckedPuzzle checked = checkPuzzle(gridFromText(CLASSIC).value());
    ASSERT_TRUE(checked.problem.has_value());
    EXPECT_EQ(checked.fault, "");
    EXPECT_EQ(gridText(checked.problem->solution), CLASSIC_SOLUTION);
    EXPECT_EQ(gridText(checked.problem->givens), CLASSIC);
    EXPECT_EQ(checked.level, Level::Easy);
}

TEST(CheckPuzzle, SaysWhatIsWrong) {
    struct Case {
        const char* name;
        std::string_view base;
        std::vector<std::pair<int, int>> changes;
        const char* fault;
    };
    const std::string empty(CELL_COUNT, '0');
    // Cell 8 set to 5 clashes with both row 1 (cell 0) and column 9 (cell 71). Cell 72 set to 8
    // clashes with both row 9 (cell 76) and column 1 (cell 27). Both cases expect the row, so a
    // row clash is named ahead of a column clash. Cell 72 set to 5 clashes only with column 1, and
    // cell 20 set to 5 only with block 1.
    const Case cases[] = {
        {"row", CLASSIC, {{8, 5}}, "１行目に同じ色が二つあります"},
        {"column", CLASSIC, {{72, 5}}, "１列目に同じ色が二つあります"},
        {"block", CLASSIC, {{20, 5}}, "１番目のブロックに同じ色が二つあります"},
        {"last row", CLASSIC, {{72, 8}}, "９行目に同じ色が二つあります"},
        {"digit out of range", CLASSIC, {{2, 10}}, "0から9の外の数字があります"},
        {"negative digit", CLASSIC, {{2, -3}}, "0から9の外の数字があります"},
        // Row 1 holds 1 to 8, so its last cell must be 9, which column 9 already has below.
        {"no solution",
         empty,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {17, 9}},
         "解がありません"},
        {"more than one", empty, {{40, 5}}, "解が一つに決まりません"},
        {"empty grid", empty, {}, "解が一つに決まりません"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Grid givens = gridFromText(row.base).value();
        // The cast does no check, so 10 and -3 reach checkPuzzle as they are.
        for (const auto& [cell, digit] : row.changes) givens[cell] = static_cast<Digit>(digit);
        const CheckedPuzzle checked = checkPuzzle(givens);
        EXPECT_EQ(checked.fault, row.fault);
        EXPECT_FALSE(checked.problem.has_value());
    }
}

}  // namespace
}  // namespace irodorin
