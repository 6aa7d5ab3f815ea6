// What the rules tell the player in the message label, as data the window words.
#pragma once

#include <string>

namespace irodorin {

// Start: a problem is set or a game restored. Limit: the tenth mistake. Solved: the last cell
// filled, with the clock's text and the hints asked for the problem.
struct GameMessage {
    enum class Kind { Start, Limit, Solved };

    Kind kind = Kind::Start;
    std::string time;
    int hints = 0;

    friend bool operator==(const GameMessage&, const GameMessage&) = default;
};

// The message in the design's own words, Japanese: what a view that speaks no other language
// shows, and how the game's tests record it.
std::string designText(const GameMessage& message);

}  // namespace irodorin
