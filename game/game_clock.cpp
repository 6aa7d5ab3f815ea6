// The seconds of the current game and the text they are shown in.
#include "game/game_clock.h"

namespace irodorin {
namespace {

int floorDiv(int a, int b) {
    const int quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

}  // namespace

std::string formatTimeText(std::int16_t seconds) {
    // Hours and minutes are floored but the remainders truncate toward zero, so a negative
    // count gives -1 in every part rather than a clock face counting back from 59.
    const int hours = floorDiv(seconds, 3600);
    const int minutes = floorDiv(seconds, 60) % 60;
    const int secs = seconds % 60;
    return numberText(hours) + ":" + numberText(minutes) + ":" + numberText(secs);
}

std::string numberText(int value) {
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);
    return text;
}

void GameClock::reset(std::int16_t seconds) {
    m_elapsedSeconds = seconds;
    m_timeText = formatTimeText(m_elapsedSeconds);
}

void GameClock::advance() {
    if (m_elapsedSeconds < MAX_SECONDS) {
        ++m_elapsedSeconds;
    }
    m_timeText = formatTimeText(m_elapsedSeconds);
}

}  // namespace irodorin
