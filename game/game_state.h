// Everything it takes to bring a game back as it stood: what the saved game keeps.
#pragma once

#include <array>
#include <cstdint>

#include "game/color_value.h"
#include "game/notes.h"
#include "puzzle/cell_index.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

// A plain value taken by PuzzleGame::state() and given back to PuzzleGame::restore(). It holds
// the problem itself rather than its number, so a game can come back when the book it came from
// cannot give it again.
struct GameState {
    Problem problem;
    // 0 for a grey cell, else the palette digit (1 to 9) the cell shows.
    std::array<Digit, CELL_COUNT> cells{};
    // The swatch last pressed, 0 to 9: a click on the selected swatch takes its colour from it.
    std::int16_t selectedSwatch = 0;
    // START_SELECTED_COLOR before any colour is chosen, else a palette colour.
    ColorValue selectedColor = START_SELECTED_COLOR;
    std::int16_t mistakes = 0;
    std::int16_t seconds = 0;
    bool answersShown = false;
    bool paused = false;
    // Only on grey cells.
    Notes notes;
    // Hints asked for in this game: one a request, whatever level it reached.
    std::int16_t hints = 0;

    friend bool operator==(const GameState& a, const GameState& b) {
        return a.problem.solution == b.problem.solution && a.problem.givens == b.problem.givens &&
               a.cells == b.cells && a.selectedSwatch == b.selectedSwatch &&
               a.selectedColor == b.selectedColor && a.mistakes == b.mistakes &&
               a.seconds == b.seconds && a.answersShown == b.answersShown && a.paused == b.paused &&
               a.notes == b.notes && a.hints == b.hints;
    }
};

}  // namespace irodorin
