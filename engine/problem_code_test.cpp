// The puzzle of the day is pinned to the calendar, and a problem's code reads back as the problem
// it names and nothing else.
#include "engine/problem_code.h"

#include <gtest/gtest.h>

#include <string>

namespace irodorin {
namespace {

// Fixed for good: players on every machine and in every version compare times on these.
TEST(DailyProblem, FollowsTheCalendarAndTheWeekday) {
    struct Case {
        CalendarDate date;
        NumberedProblem problem;
    };
    const Case cases[] = {
        {{2027, 1, 1}, {Level::Hard, 500'001}},     // Friday, the first day counted
        {{2027, 1, 4}, {Level::Easy, 500'004}},     // Monday
        {{2027, 1, 5}, {Level::Easy, 500'005}},     // Tuesday
        {{2027, 1, 6}, {Level::Medium, 500'006}},   // Wednesday
        {{2027, 1, 7}, {Level::Medium, 500'007}},   // Thursday
        {{2027, 1, 9}, {Level::Hard, 500'009}},     // Saturday
        {{2027, 1, 10}, {Level::Expert, 500'010}},  // Sunday
        {{2027, 12, 31}, {Level::Hard, 500'365}},
        {{2028, 2, 29}, {Level::Easy, 500'425}},     // a leap day
        {{2100, 3, 1}, {Level::Easy, 526'723}},      // 2100 is no leap year
        {{2026, 12, 31}, {Level::Medium, 500'000}},  // counting down before the first day
        {{2026, 12, 14}, {Level::Easy, 499'983}},
        {{658, 1, 18}, {Level::Easy, 1}},  // the first and last days the book holds
        {{3395, 12, 14}, {Level::Easy, 1'000'000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                     std::to_string(c.date.day));
        EXPECT_EQ(dailyProblem(c.date), c.problem);
        EXPECT_EQ(dailyDate(c.problem), c.date);
    }
}

TEST(DailyProblem, NoProblemForADateOutsideTheBookOrTheCalendar) {
    const CalendarDate dates[] = {{658, 1, 17}, {3395, 12, 15}, {2027, 2, 29}, {2027, 4, 31},
                                  {2027, 0, 1}, {2027, 13, 1},  {2027, 1, 0}};
    for (const CalendarDate& date : dates) {
        SCOPED_TRACE(std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                     std::to_string(date.day));
        EXPECT_EQ(dailyProblem(date), std::nullopt);
    }
}

TEST(DailyProblem, OnlyTheDaysOwnLevelMakesAProblemOfTheDay) {
    // 500,004 is a Monday's: easy, not hard; the stored five are never a day's.
    EXPECT_EQ(dailyDate({Level::Hard, 500'004}), std::nullopt);
    EXPECT_EQ(dailyDate({std::nullopt, 3}), std::nullopt);
}

TEST(ProblemCode, EveryBookRoundTrips) {
    const NumberedProblem problems[] = {{std::nullopt, 1},      {std::nullopt, 5},
                                        {Level::Easy, 1},       {Level::Medium, 777'777},
                                        {Level::Hard, 123'456}, {Level::Expert, 1'000'000}};
    for (const NumberedProblem& problem : problems) {
        const std::string code = problemCode(problem);
        SCOPED_TRACE(code);
        EXPECT_EQ(parseProblemCode(code), problem);
        EXPECT_TRUE(looksLikeProblemCode(code));
    }
    EXPECT_EQ(problemCode({Level::Hard, 123'456}), "irodorin:hard:123456");
    EXPECT_EQ(problemCode({std::nullopt, 2}), "irodorin:standard:2");
    EXPECT_EQ(parseProblemCode("  irodorin:expert:7\r\n"), (NumberedProblem{Level::Expert, 7}));
}

TEST(ProblemCode, RefusesWhatNamesNoProblem) {
    const char* const codes[] = {
        "irodorin:hard:0",     "irodorin:hard:1000001",
        "irodorin:standard:6", "irodorin:hard:99999999999",
        "irodorin:master:5",   "irodorin:むずかしい:5",
        "irodorin:Hard:5",     "irodorin:hard:",
        "irodorin:hard",       "irodorin::5",
        "irodorin:hard:-5",    "irodorin:hard:+5",
        "irodorin:hard:05",    "irodorin:hard:5x",
        "irodorin:hard:5 6",   "irodorin:hard:5:6",
        "irodorin:hard:5.0",   "irodorin:hard:５",
    };
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(parseProblemCode(code), std::nullopt);
        EXPECT_TRUE(looksLikeProblemCode(code));
    }
    EXPECT_EQ(parseProblemCode("hard:5"), std::nullopt);
    EXPECT_FALSE(looksLikeProblemCode("hard:5"));
    EXPECT_FALSE(looksLikeProblemCode("53..7...."));
}

}  // namespace
}  // namespace irodorin
