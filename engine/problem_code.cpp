// The names a numbered problem travels under outside the window.
#include "engine/problem_code.h"

#include <array>
#include <charconv>

#include "engine/generator.h"
#include "engine/puzzle_text.h"

namespace irodorin {
namespace {

inline constexpr std::string_view CODE_PREFIX = "irodorin:";

// Days since 1970-01-01 of a proleptic Gregorian date (the civil-days reckoning, exact for any
// year an int holds here).
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Shifting January and February into the previous year puts the leap day at the year's end:
    // 2028-02-29 becomes day 365 of year 2027 here, so no month needs a leap test.
    year -= month <= 2 ? 1 : 0;
    // Splits the years into 400-year eras; subtracting 399 first makes the division round down for
    // negative years.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<std::int64_t>(year - era * 400);
    // Counts from March: month 3, day 1 gives (153·0+2)/5 + 0 = 0, and February gives 153·11 over
    // 5 = 337 plus its day.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the days in 400 Gregorian years (400·365 + 97 leap days).
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil. dailyProblem relies on the round trip to refuse dates the calendar
// lacks.
constexpr CalendarDate civilFromDays(std::int64_t days) {
    days += 719468;
    // Rounds the era down for days before the offset, as in daysFromCivil.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    // shifted 0 to 9 are March to December and 10 and 11 are January and February.
    const auto month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    // January and February belong to the year after the March-based year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

constexpr std::int64_t FIRST_DAILY_DAYS =
    daysFromCivil(FIRST_DAILY_DATE.year, FIRST_DAILY_DATE.month, FIRST_DAILY_DATE.day);

// By weekday, Monday first.
constexpr std::array<Level, 7> DAILY_LEVELS{Level::Easy, Level::Easy, Level::Medium, Level::Medium,
                                            Level::Hard, Level::Hard, Level::Expert};

// 1970-01-01 was a Thursday: Monday-first index 3.
constexpr int mondayFirstWeekday(std::int64_t days) {
    // C++ keeps the sign of a negative remainder, so adding 7 keeps the index from 0 to 6. For
    // example, day 0 gives 3 (Thursday) and day −1 gives (−1+7+3)%7 = 2 (Wednesday).
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

std::uint32_t bookSize(const std::optional<Level>& level) {
    return level ? GRADED_BOOK_SIZE : STANDARD_BOOK_SIZE;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(BLANKS);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<NumberedProblem> dailyProblem(CalendarDate date) {
    // Day 31 of a 30-day month passes this check and is refused by the round trip below.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
    const std::int64_t days = daysFromCivil(date.year, date.month, date.day);
    // 31 February and the like come back as another date.
    if (civilFromDays(days) != date) return std::nullopt;
    // For example, 2027-01-04 is FIRST_DAILY_DAYS + 3, giving 500,004, and 2026-12-31 gives
    // 500,000. The 64-bit sum cannot wrap before the range check.
    const std::int64_t number = FIRST_DAILY_NUMBER + (days - FIRST_DAILY_DAYS);
    if (number < 1 || number > GRADED_BOOK_SIZE) return std::nullopt;
    return NumberedProblem{DAILY_LEVELS[mondayFirstWeekday(days)],
                           static_cast<std::uint32_t>(number)};
}

std::optional<CalendarDate> dailyDate(const NumberedProblem& problem) {
    if (!problem.level || problem.number < 1 || problem.number > GRADED_BOOK_SIZE) {
        return std::nullopt;
    }
    const std::int64_t days =
        FIRST_DAILY_DAYS + (static_cast<std::int64_t>(problem.number) - FIRST_DAILY_NUMBER);
    // The number alone fixes the day, so a level other than that weekday's is refused. For
    // example, Hard 500,004 falls on a Monday, whose level is Easy.
    if (DAILY_LEVELS[mondayFirstWeekday(days)] != *problem.level) return std::nullopt;
    return civilFromDays(days);
}

std::string problemCode(const NumberedProblem& problem) {
    const std::string_view book = problem.level ? levelKey(*problem.level) : STANDARD_BOOK_KEY;
    return std::string(CODE_PREFIX) + std::string(book) + ":" + std::to_string(problem.number);
}

bool looksLikeProblemCode(std::string_view text) { return trimmed(text).starts_with(CODE_PREFIX); }

std::optional<NumberedProblem> parseProblemCode(std::string_view text) {
    text = trimmed(text);
    if (!text.starts_with(CODE_PREFIX)) return std::nullopt;
    text.remove_prefix(CODE_PREFIX.size());
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view book = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    NumberedProblem problem;
    if (book != STANDARD_BOOK_KEY) {
        // Only the key: the code reads the same in every language.
        problem.level = levelFromName(book);
        if (!problem.level || levelName(*problem.level) == book) return std::nullopt;
    }
    // Plain digits only: no sign, no blanks, no leading zero, nothing after.
    if (digits.empty() || digits.size() > 7 || digits.front() == '0') return std::nullopt;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, problem.number);
    // A stop short of the end refuses trailing text such as "5x" or "5 6".
    if (error != std::errc{} || stop != end) return std::nullopt;
    // For example, "standard:6" is refused because the stored book holds five.
    if (problem.number > bookSize(problem.level)) return std::nullopt;
    return problem;
}

std::string copiedProblemText(const std::array<Digit, CELL_COUNT>& givens,
                              const std::optional<NumberedProblem>& numbered) {
    std::string text;
    text.reserve(CELL_COUNT + 32);
    for (const Digit digit : givens) {
        // A given of 1 to 9 becomes its digit character, and 0 becomes '.'.
        text += digit == 0 ? '.' : static_cast<char>('0' + digit);
    }
    text += '\n';
    if (numbered) text += problemCode(*numbered) + '\n';
    return text;
}

std::optional<PastedCode> findProblemCode(std::string_view text) {
    std::optional<PastedCode> found;
    std::string rest;
    std::size_t from = 0;
    // Using <= reads a last line that has no line break. After the last line, end + 1 passes the
    // size and ends the loop.
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        // Only the first code line is taken. Later ones go to the puzzle text, where a line
        // starting with a letter reads as a title.
        if (!found && looksLikeProblemCode(line)) {
            found =
                PastedCode{std::string(trimmed(line)), parseProblemCode(line), false, std::nullopt};
        } else {
            rest += line;
            rest += '\n';
        }
        from = end + 1;
    }
    if (!found) return std::nullopt;
    const std::vector<PuzzleEntry> entries = parsePuzzles(rest);
    found->besidePuzzle = !entries.empty();
    // Givens come only from the first entry, and only when that entry parsed without a fault.
    if (found->besidePuzzle && entries.front().fault.empty())
        found->givens = entries.front().givens;
    return found;
}

}  // namespace irodorin
