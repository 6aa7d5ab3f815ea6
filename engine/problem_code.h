// The names a numbered problem travels under outside the window: the puzzle of the day and the
// code that names a problem on the clipboard and on paper.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

// How many problems the stored book holds; a code past it names nothing.
inline constexpr std::uint32_t STANDARD_BOOK_SIZE = 5;

// A problem of the stored five (no level) or of a graded book, by its number.
struct NumberedProblem {
    std::optional<Level> level;
    std::uint32_t number = 0;

    friend bool operator==(const NumberedProblem&, const NumberedProblem&) = default;
};

// A calendar date, as the local calendar reads it.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The day the puzzles of the day are counted from: it holds problem 500,001.
inline constexpr CalendarDate FIRST_DAILY_DATE{2027, 1, 1};
inline constexpr std::uint32_t FIRST_DAILY_NUMBER = 500'001;

// The puzzle of `date`, the same on every machine and in every version: the level follows the
// weekday (Monday and Tuesday easy, Wednesday and Thursday medium, Friday and Saturday hard,
// Sunday expert) and the number counts the days from FIRST_DAILY_DATE, on from 500,001 and back
// from 500,000. Nothing for a date so far off that its number falls outside the book, or for a
// date the calendar does not have.
std::optional<NumberedProblem> dailyProblem(CalendarDate date);

// The date whose puzzle `problem` is, if it is one of the puzzles of the day.
std::optional<CalendarDate> dailyDate(const NumberedProblem& problem);

// "irodorin:hard:123456": the same in every language.
std::string problemCode(const NumberedProblem& problem);

// What a code names, if it names a problem the book holds: a known book key, a number from 1 to
// the book's size written as plain decimal digits, and nothing else (blanks around it allowed).
std::optional<NumberedProblem> parseProblemCode(std::string_view text);

// The puzzle as it goes on the clipboard: its 81 givens ('.' for a cell to fill) on one line and,
// for a numbered problem, its code on the next. Only the puzzle: never a move of the player's.
std::string copiedProblemText(const std::array<Digit, CELL_COUNT>& givens,
                              const std::optional<NumberedProblem>& numbered);

// A code found in a pasted text: the code as written, what it names (nothing when it names no
// problem a book holds) and whether a puzzle was pasted beside it, with its givens when it was
// well formed.
struct PastedCode {
    std::string code;
    std::optional<NumberedProblem> problem;
    bool besidePuzzle = false;
    std::optional<std::array<Digit, CELL_COUNT>> givens;
};

// The code in `text`, alone or beside a puzzle's givens, or nothing when no line of the text is
// meant as a code (the text is then a puzzle to read as ever).
std::optional<PastedCode> findProblemCode(std::string_view text);

// Whether `text` is meant as a code (it begins with the code's prefix), right or wrong.
bool looksLikeProblemCode(std::string_view text);

}  // namespace irodorin
