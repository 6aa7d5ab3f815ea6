// The time text and the clock that counts the window's ticks.
#include "game/game_clock.h"

#include <gtest/gtest.h>

namespace irodorin {
namespace {

// Each row is checked under a SCOPED_TRACE of its count. For -61, floorDiv gives -1 hours and -2
// minutes, -2 % 60 stays -2, and -61 % 60 truncates to -1.
TEST(TimeText, Table) {
    struct Case {
        std::int16_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, " 0: 0: 0"},
        {59, " 0: 0: 59"},
        {60, " 0: 1: 0"},
        {75, " 0: 1: 15"},
        {3599, " 0: 59: 59"},
        {3600, " 1: 0: 0"},
        {3725, " 1: 2: 5"},
        {32767, " 9: 6: 7"},
        // Hours and minutes round down but the remainders truncate, so every part of -1 is -1.
        {-1, "-1:-1:-1"},
        {-61, "-1:-2:-1"},
        {-3600, "-1: 0: 0"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(formatTimeText(row.seconds), row.text);
    }
}

// 12345 shows that wide numbers are neither padded to a width nor grouped into thousands.
TEST(NumberText, SignPositionWithoutPaddingOrGrouping) {
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(7), " 7");
    EXPECT_EQ(numberText(-7), "-7");
    EXPECT_EQ(numberText(12345), " 12345");
}

// The constructor's reset(-1) sets the text as well as the count, so the text is ready before any
// tick.
TEST(GameClock, StartsAtMinusOne) {
    const GameClock clock;
    EXPECT_EQ(clock.seconds(), -1);
    EXPECT_EQ(clock.text(), "-1:-1:-1");
}

// Advancing from 59 and from 3599 shows the carries into minutes and into hours.
TEST(GameClock, AdvanceCarriesIntoMinutesAndHours) {
    GameClock clock;
    clock.reset(59);
    EXPECT_EQ(clock.text(), " 0: 0: 59");
    clock.advance();
    EXPECT_EQ(clock.seconds(), 60);
    EXPECT_EQ(clock.text(), " 0: 1: 0");

    clock.reset(3599);
    EXPECT_EQ(clock.text(), " 0: 59: 59");
    clock.advance();
    EXPECT_EQ(clock.seconds(), 3600);
    EXPECT_EQ(clock.text(), " 1: 0: 0");
}

// Each starting count, the highest included, is advanced once before reset(0), which must replace
// both the count and the text.
TEST(GameClock, ResetToZeroShowsZeroAtOnce) {
    for (const std::int16_t earlier :
         {std::int16_t{-1}, std::int16_t{75}, GameClock::MAX_SECONDS}) {
        SCOPED_TRACE(earlier);
        GameClock clock;
        clock.reset(earlier);
        clock.advance();
        clock.reset(0);
        EXPECT_EQ(clock.seconds(), 0);
        EXPECT_EQ(clock.text(), " 0: 0: 0");
    }
}

// 32767 seconds is 9 hours (32400), 6 minutes (360) and 7 seconds; ticks at that count leave it
// unchanged.
TEST(GameClock, StaysAtItsHighestCount) {
    GameClock clock;
    clock.reset(32766);
    clock.advance();
    EXPECT_EQ(clock.seconds(), 32767);
    EXPECT_EQ(clock.text(), " 9: 6: 7");
    // A 16-bit wrap would show -32768 seconds, a negative time on a running clock.
    clock.advance();
    clock.advance();
    EXPECT_EQ(clock.seconds(), 32767);
    EXPECT_EQ(clock.text(), " 9: 6: 7");
}

}  // namespace
}  // namespace irodorin
