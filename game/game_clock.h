// The seconds of the current game and the text they are shown in.
#pragma once

#include <cstdint>
#include <string>

namespace irodorin {

// The time text: hours, minutes and seconds, each written by numberText and joined by ':'.
// 75 gives " 0: 1: 15"; -1 gives "-1:-1:-1".
std::string formatTimeText(std::int16_t seconds);

// An integer with a sign position: a blank before zero and positive values, '-' before
// negative ones; no leading zeros, no grouping.
std::string numberText(int value);

// Counts the ticks that the window's timer delivers; it never reads the time of day.
class GameClock {
public:
    // The highest count the 16-bit clock holds (9:06:07); a tick there leaves it where it is.
    static constexpr std::int16_t MAX_SECONDS = INT16_MAX;

    GameClock() { reset(-1); }

    void reset(std::int16_t seconds);
    void advance();

    std::int16_t seconds() const { return m_elapsedSeconds; }
    const std::string& text() const { return m_timeText; }

private:
    std::int16_t m_elapsedSeconds = -1;
    std::string m_timeText;
};

}  // namespace irodorin
