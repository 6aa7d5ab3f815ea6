// Reads puzzles from the text of a puzzle file or the clipboard, and checks one before play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grid.h"
#include "puzzle/book_id.h"

namespace irodorin {

// What is wrong with a puzzle, as data for the window to word: its kind, the number it names
// (the character's place, the cells counted, the rows read, the unit's number), the unit
// (0 a row, 1 a column, 2 a block) and the character that is not a digit.
struct PuzzleFault {
    enum class Kind : std::uint8_t {
        None,
        TooManyCells,
        NotAPuzzleLine,
        WrongCellCount,
        NotADigit,
        NotADigitUnnamed,
        CutShort,
        DigitOutOfRange,
        RepeatedColour,
        NoSolution,
        ManySolutions,
    };

    Kind kind = Kind::None;
    int number = 0;
    int unit = 0;
    char character = 0;

    friend bool operator==(const PuzzleFault&, const PuzzleFault&) = default;
};

// The fault in the design's own words, Japanese, as `fault` below holds it; empty for None.
std::string designFaultText(const PuzzleFault& fault);

// One puzzle of a text, or a piece of the text that should have been one.
struct PuzzleEntry {
    // The line, counted from 1, on which the puzzle (or the malformed piece) starts.
    int line = 0;
    Grid givens{};
    // Empty for a well-formed puzzle; otherwise what is wrong with it, in Japanese, for the
    // player to read (the window puts the file's name and the line in front).
    std::string fault;
    // The same fault as data, for a window in another language.
    PuzzleFault why;
};

// Takes a text one line at a time, so that a file of any size can be read without holding it
// whole. Forms read: one puzzle per line as 81 characters (digits 1 to 9, '0' or '.' for an
// empty cell; lines starting with '#' skipped); nine lines of nine such characters (with '#'
// header lines); and the same grid with '|' between blocks and lines of '-' between bands.
// Full-width digits and points, and the ideographic space, read as their ASCII forms. A line
// whose first character can start no row (a letter, "Grid 01"), or that begins like a drawn line
// but holds words ("-- Hard --"), is a title and skipped like a '#' line; like one, it ends a
// grid being read, which is then cut short.
class PuzzleTextReader {
public:
    // One line without its line break ("\r" at its end is dropped).
    void addLine(std::string_view line);
    // The text has ended: a grid left unfinished becomes a malformed entry.
    void finish();
    // The entries completed since the last call, in order.
    std::vector<PuzzleEntry> takeEntries();
    // The line the grid being read started on, or 0 when no grid is being read: where the entry
    // of a grid starts, however many lines its rows span.
    int gridLine() const { return m_gridRows > 0 ? m_gridLine : 0; }

private:
    void endGrid();

    int m_lineNumber = 0;
    // The grid being read over several lines: its first line and the rows read so far.
    int m_gridLine = 0;
    int m_gridRows = 0;
    Grid m_grid{};
    std::vector<PuzzleEntry> m_entries;
    // The line with its full-width characters folded, kept to spare an allocation a line.
    std::string m_folded;
};

// Every entry of a whole text.
std::vector<PuzzleEntry> parsePuzzles(std::string_view text);

// A puzzle that passed every check, with its solution and grade, or what is wrong with it
// (rule broken by a clue, no solution, more than one), in Japanese.
struct CheckedPuzzle {
    std::optional<Problem> problem;
    Level level = Level::Easy;
    std::string fault;
    PuzzleFault why;
};
CheckedPuzzle checkPuzzle(const Grid& givens);

}  // namespace irodorin
