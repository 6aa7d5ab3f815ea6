// What a history of solves says of each book: counts, the best and the recent median time, the
// share helped, and the days in a row played.
#include "kept/solve_figures.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <unordered_set>

#include "engine/problem_code.h"

namespace irodorin {

// Compares the book with the standard key and then with each level's key in LEVELS order; any
// other key, the outside book's or an unknown one, lands on OTHER_SHELF.
int shelfOf(std::string_view book) {
    if (book == STANDARD_BOOK_KEY) return 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (levelKey(LEVELS[static_cast<std::size_t>(i)]) == book) return 1 + i;
    }
    return OTHER_SHELF;
}

SolvePoint pointOf(const SolveView& solve) {
    SolvePoint point;
    // Outside puzzles are one problem by their givens, as in the records.
    point.problem = solve.book == OUTSIDE_BOOK_KEY ? std::hash<std::string_view>{}(solve.givens)
                                                   : static_cast<std::uint64_t>(solve.number);
    point.day = static_cast<std::int32_t>(dayNumber(solve.date));
    point.seconds = solve.seconds;
    point.shelf = static_cast<std::int8_t>(shelfOf(solve.book));
    // Any hint marks the solve as helped; mistakes alone do not.
    point.helped = solve.hints > 0;
    return point;
}

// Each Solve is passed as a SolveView whose texts point into that Solve, so they stay valid for
// the call to pointOf.
std::vector<SolvePoint> pointsOf(const std::vector<Solve>& solves) {
    std::vector<SolvePoint> points;
    for (const Solve& solve : solves) {
        points.push_back(pointOf({solve.book, solve.number, solve.givens, solve.name, solve.seconds,
                                  solve.date, solve.time, solve.mistakes, solve.hints}));
    }
    return points;
}

std::vector<SolvePoint> loadPoints(const SolvesFile& file) {
    std::vector<SolvePoint> points;
    SolvesScanner scanner([&](const SolveView& view) { points.push_back(pointOf(view)); });
    // A fault found partway through discards the points already gathered, so the caller gets
    // either the whole history or nothing.
    if (!file.scan(scanner).empty()) return {};
    return points;
}

// Days from the civil calendar's rule (a year of 365 days, leap years every fourth but the
// centuries not divisible by 400), counted from 1970-01-01.
std::int64_t dayNumber(std::string_view date) {
    // A text of the wrong length counts as day 0, the same day as 1970-01-01. The characters are
    // not checked for digits.
    if (date.size() != 10) return 0;
    const auto number = [&](std::size_t from, std::size_t length) {
        std::int64_t value = 0;
        for (std::size_t i = from; i < from + length; ++i) value = value * 10 + (date[i] - '0');
        return value;
    };
    std::int64_t year = number(0, 4);
    const std::int64_t month = number(5, 2);
    const std::int64_t day = number(8, 2);
    // Counting years from March puts the leap day at the end of the year. For example, 2024-03-01
    // gives dayOfYear 0, era 5, yearOfEra 24 and dayOfEra 8766, and returns 19783, which is 60
    // days after 2024-01-01 at 19723.
    year -= month <= 2 ? 1 : 0;
    // Floors the division for negative years, so an era always begins at a multiple of 400.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<std::int16_t> recentMedian(const std::vector<ChartSolve>& solves, std::size_t end) {
    std::array<std::int16_t, RECENT_SOLVES> times{};
    std::size_t count = 0;
    // Walks back from `end` and gathers up to RECENT_SOLVES unhelped times, newest first; helped
    // solves are passed over and do not use up the count.
    for (std::size_t i = std::min(end, solves.size()); i > 0 && count < RECENT_SOLVES; --i) {
        if (!solves[i - 1].helped) times[count++] = solves[i - 1].seconds;
    }
    if (count == 0) return std::nullopt;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(count / 2);
    // Only the first `count` slots take part. For times {50, 30, 40, 20}, the middle element
    // becomes 40, the largest value below it is 30, and the result is 35.
    std::nth_element(times.begin(), middle, times.begin() + static_cast<std::ptrdiff_t>(count));
    if (count % 2 == 1) return *middle;
    const std::int16_t below = *std::max_element(times.begin(), middle);
    // The two int16 values add as int, so the sum cannot overflow before it is halved.
    return static_cast<std::int16_t>((below + *middle) / 2);
}

DayRuns dayRuns(const std::vector<std::int64_t>& days, std::int64_t today) {
    DayRuns runs;
    std::int64_t run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // A gap starts a new run at 1. Because a repeated day would also restart the run, `days`
        // must be distinct. For days {5, 6, 8} and today 9, the longest run is 2 and the current
        // run is 1.
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        runs.longest = std::max(runs.longest, run);
    }
    // The current run stays 0 unless the last day played is today or yesterday.
    if (!days.empty() && (days.back() == today || days.back() == today - 1)) runs.current = run;
    return runs;
}

DayRuns dailyRuns(const std::vector<SolvePoint>& solves, std::string_view today) {
    std::vector<std::int64_t> days;
    for (const SolvePoint& solve : solves) {
        // Only level shelves have daily puzzles; numbers that do not fit in 32 bits cannot be the
        // puzzle's number.
        if (solve.shelf < 1 || solve.shelf > LEVEL_COUNT ||
            solve.problem > std::numeric_limits<std::uint32_t>::max()) {
            continue;
        }
        const std::optional<CalendarDate> date =
            dailyDate({LEVELS[static_cast<std::size_t>(solve.shelf - 1)],
                       static_cast<std::uint32_t>(solve.problem)});
        if (!date) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
        // The puzzle's date goes through dayNumber as text so that it compares with solve.day on
        // the same count.
        if (dayNumber(text) == solve.day) days.push_back(solve.day);
    }
    // dayRuns needs sorted distinct days, but several solves can fall on one day.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return dayRuns(days, dayNumber(today));
}

std::vector<BookFigures> solveFigures(const std::vector<SolvePoint>& solves,
                                      std::string_view today) {
    std::array<BookFigures, SHELF_COUNT> shelves;
    std::array<std::unordered_set<std::uint64_t>, SHELF_COUNT> problems;
    std::array<std::vector<std::int64_t>, SHELF_COUNT> days;
    for (int i = 0; i < SHELF_COUNT; ++i) shelves[static_cast<std::size_t>(i)].shelf = i;
    for (const SolvePoint& solve : solves) {
        // The shelf is used as an index without a check, so it must lie in 0..OTHER_SHELF, as
        // pointOf gives.
        const auto shelf = static_cast<std::size_t>(solve.shelf);
        BookFigures& figures = shelves[shelf];
        ++figures.solves;
        // A helped solve counts toward solves and helped but is never taken as the best time.
        if (solve.helped) {
            ++figures.helped;
        } else if (!figures.best || solve.seconds < *figures.best) {
            figures.best = solve.seconds;
        }
        // Outside puzzles count as distinct by the hash of their givens.
        problems[shelf].insert(solve.problem);
        figures.chart.push_back({solve.seconds, solve.helped, solve.day});
        // Days come in order but for a clock set back: a new one only where it changes.
        if (days[shelf].empty() || days[shelf].back() != solve.day) {
            days[shelf].push_back(solve.day);
        }
    }
    std::vector<BookFigures> figures;
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        BookFigures& shelf = shelves[i];
        // Shelves without solves are left out, so a position in the result is not a shelf number;
        // BookFigures::shelf gives it.
        if (shelf.solves == 0) continue;
        shelf.problems = static_cast<std::int64_t>(problems[i].size());
        shelf.median = recentMedian(shelf.chart, shelf.chart.size());
        // A clock set back may have dated a solve before the one made ahead of it.
        std::vector<std::int64_t>& played = days[i];
        std::sort(played.begin(), played.end());
        played.erase(std::unique(played.begin(), played.end()), played.end());
        shelf.days = dayRuns(played, dayNumber(today));
        figures.push_back(std::move(shelf));
    }
    return figures;
}

}  // namespace irodorin
