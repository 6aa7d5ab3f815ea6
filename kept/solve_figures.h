// What a history of solves says of each book: counts, the best and the recent median time, the
// share helped, and the days in a row played.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kept/solves.h"

namespace irodorin {

// The parts of the statistics page: the standard book, the four levels, then every puzzle from
// outside (files and pastes) together.
inline constexpr int SHELF_COUNT = 2 + LEVEL_COUNT;
inline constexpr int OTHER_SHELF = SHELF_COUNT - 1;
// How many of the latest unhelped solves the recent median is taken over.
inline constexpr std::size_t RECENT_SOLVES = 20;

// The part a solve of `book` belongs to: 0 standard, 1 to LEVEL_COUNT the levels easiest first,
// OTHER_SHELF.
int shelfOf(std::string_view book);

// A day as a count from 1970-01-01, for the runs of days; the text is YYYY-MM-DD.
std::int64_t dayNumber(std::string_view date);

// What the figures take of a solve, in 16 bytes: a history of SOLVES_KEPT is read into little
// more memory than the file's pieces.
struct SolvePoint {
    // The problem's number, or an outside puzzle's givens hashed.
    std::uint64_t problem = 0;
    std::int32_t day = 0;
    std::int16_t seconds = 0;
    std::int8_t shelf = 0;
    bool helped = false;
};
SolvePoint pointOf(const SolveView& solve);
std::vector<SolvePoint> pointsOf(const std::vector<Solve>& solves);
// The history as points, read a piece at a time on the caller's thread; none when the file is
// not the game's (named on standard error, as SolvesFile::load does).
std::vector<SolvePoint> loadPoints(const SolvesFile& file);

// Solves in the order they were made, as the chart draws them.
struct ChartSolve {
    std::int16_t seconds = 0;
    bool helped = false;
    std::int64_t day = 0;

    friend bool operator==(const ChartSolve&, const ChartSolve&) = default;
};

// The median of the times of the last RECENT_SOLVES unhelped solves among solves[0, end); none
// when there is none. An even count takes the mean of the middle two, rounded down.
std::optional<std::int16_t> recentMedian(const std::vector<ChartSolve>& solves, std::size_t end);

// Days in a row with at least one solve among sorted distinct `days`: the longest run, and the
// run that is still going `today` (one that ended yesterday still is: today is not over).
struct DayRuns {
    std::int64_t current = 0;
    std::int64_t longest = 0;
    friend bool operator==(const DayRuns&, const DayRuns&) = default;
};
DayRuns dayRuns(const std::vector<std::int64_t>& days, std::int64_t today);

struct BookFigures {
    int shelf = 0;
    // Distinct problems solved, and solves.
    std::int64_t problems = 0;
    std::int64_t solves = 0;
    std::int64_t helped = 0;
    // Among unhelped solves: a helped time is never the best, as in the records.
    std::optional<std::int16_t> best;
    std::optional<std::int16_t> median;
    DayRuns days;
    std::vector<ChartSolve> chart;
};

// The days in a row on which the puzzle of the day was solved on its own date (a day's puzzle
// played on a later date keeps no such day), counted to `today`, YYYY-MM-DD, as dayRuns counts.
DayRuns dailyRuns(const std::vector<SolvePoint>& solves, std::string_view today);

// One BookFigures for each part that has solves, in page order. `today` is YYYY-MM-DD. A later
// part above the books (the puzzle of the day) takes its days from the same dayRuns.
std::vector<BookFigures> solveFigures(const std::vector<SolvePoint>& solves,
                                      std::string_view today);

}  // namespace irodorin
