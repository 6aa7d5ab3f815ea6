// The rules the random player checks after every operation: members of RandomPlay, included by
// random_play.h.
#pragma once

#include "testing/random_play.h"

namespace irodorin::random_play {

// Runs one operation and checks every rule that holds after any operation.
template <typename Source>
template <typename Operation>
void RandomPlay<Source>::run(const std::string& name, Operation operation) {
    if (!m_failure.empty()) return;
    ++m_step;
    m_lastOperation = name;
    const auto cellsBefore = picture().cells;
    const int hintLevel = m_game->hintLevel();
    operation();
    m_lastLog = m_view->takeLog();
    // A hint shown ends with its marks and words taken away; the checks of each operation are
    // of what it does besides.
    if (hintLevel != 0 && m_game->hintLevel() == 0) {
        const std::vector<std::string> ended{"setHintMarks -", "setHintText "};
        const auto at = std::search(m_lastLog.begin(), m_lastLog.end(), ended.begin(), ended.end());
        if (at == m_lastLog.end()) fail("the hint ended without being taken away");
        if (at != m_lastLog.end()) m_lastLog.erase(at, at + 2);
    }
    checkCellsKeepTheirFill(cellsBefore);
    checkPictureIsTheState();
    checkBoard();
    checkCountersAndClock();
    checkNotes();
}

template <typename Source>
void RandomPlay<Source>::fail(const std::string& what) {
    if (!m_failure.empty()) return;
    m_failure = "step " + std::to_string(m_step) + " (" + m_lastOperation + "): " + what;
}

template <typename Source>
void RandomPlay<Source>::checkPictureIsTheState() {
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        if (picture().cells[i] != m_game->cellColor(cell)) {
            fail("cell " + std::to_string(i) + " shows " + colorText(picture().cells[i]) +
                 " but the game holds " + colorText(m_game->cellColor(cell)));
        }
        if (picture().answers[i] != m_game->answerColor(cell)) {
            fail("overlay " + std::to_string(i) + " shows " + colorText(picture().answers[i]) +
                 " but the game holds " + colorText(m_game->answerColor(cell)));
        }
    }
    if (picture().answersShown != m_game->answersShown()) fail("overlay visibility differs");
    if (picture().lines != m_game->lineColor()) fail("block line colour differs");
    if (picture().selected != m_game->selectedColor()) fail("selected colour differs");
}

// Every cell shows the default colour, grey, its given colour or its solution colour, and
// the overlays and block lines belong to the problem on the board.
template <typename Source>
void RandomPlay<Source>::checkBoard() {
    const ColorValue lines = m_problem == nullptr ? DEFAULT_PANEL : BLOCK_LINE_COLOR;
    if (picture().lines != lines) fail("block lines " + colorText(picture().lines));
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        const ColorValue shown = picture().cells[i];
        bool allowed = shown == DEFAULT_PANEL;
        ColorValue answer = DEFAULT_PANEL;
        if (m_problem != nullptr) {
            answer = PALETTE[m_problem->solutionDigit(cell) - 1];
            const Digit given = m_problem->givenDigit(cell);
            allowed = given != 0 ? shown == PALETTE[given - 1]
                                 : shown == EMPTY_CELL_COLOR || shown == answer;
        }
        if (!allowed) fail("cell " + std::to_string(i) + " shows " + colorText(shown));
        if (picture().answers[i] != answer) {
            fail("overlay " + std::to_string(i) + " shows " + colorText(picture().answers[i]));
        }
    }
}

// A cell once coloured keeps its colour until a problem is set, and one operation colours
// at most one cell.
template <typename Source>
void RandomPlay<Source>::checkCellsKeepTheirFill(const std::array<ColorValue, CELL_COUNT>& before) {
    if (m_setProblemFound) return;
    int changed = 0;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (picture().cells[i] == before[i]) continue;
        ++changed;
        if (before[i] != EMPTY_CELL_COLOR) {
            fail("cell " + std::to_string(i) + " changed from " + colorText(before[i]) + " to " +
                 colorText(picture().cells[i]));
        }
    }
    if (changed > 1) fail(std::to_string(changed) + " cells changed at once");
}

template <typename Source>
void RandomPlay<Source>::checkCountersAndClock() {
    const int mistakes = m_game->mistakeCount();
    if (mistakes < 0 || mistakes > MISTAKE_LIMIT || mistakes != m_mistakes) {
        fail("mistake count " + std::to_string(mistakes) + ", expected " +
             std::to_string(m_mistakes));
    }
    if (picture().mistakesText != (m_everSet ? std::to_string(m_mistakes) : "")) {
        fail("the mistakes box shows \"" + picture().mistakesText + "\"");
    }
    if (picture().paused != m_paused || m_game->paused() != m_paused) {
        fail(m_paused ? "the board is not paused" : "the board is paused");
    }
    if (picture().timerRunning != (m_everSet && !m_stopped && !m_paused)) {
        fail(picture().timerRunning ? "the timer runs" : "the timer is stopped");
    }
    if (picture().timerRunning) {
        if (m_game->clock().seconds() != m_ticks) {
            fail("the clock counted " + std::to_string(m_game->clock().seconds()) + " of " +
                 std::to_string(m_ticks) + " ticks");
        }
        if (picture().timeText != m_game->clock().text()) {
            fail("the time box shows \"" + picture().timeText + "\"");
        }
    }
}

}  // namespace irodorin::random_play
