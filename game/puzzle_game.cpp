// The one game on the window and every rule of play.
#include "game/puzzle_game.h"

#include <algorithm>
#include <string>

#include "game/problem_number.h"

namespace irodorin {

std::string designText(const GameMessage& message) {
    switch (message.kind) {
        case GameMessage::Kind::Start:
            return std::string(START_MESSAGE);
        case GameMessage::Kind::Limit:
            return std::string(LIMIT_MESSAGE);
        case GameMessage::Kind::Solved:
            break;
    }
    return std::string(SOLVED_MESSAGE_BEFORE_TIME) + message.time +
           std::string(SOLVED_MESSAGE_AFTER_TIME) + hintCountText(message.hints);
}

PuzzleGame::PuzzleGame(const Book& book, GameView& view) : m_book(book), m_view(view) {
    m_cellColor.fill(DEFAULT_PANEL);
    m_answerColor.fill(DEFAULT_PANEL);
}

ColorValue PuzzleGame::swatchColor(int swatch) const {
    return swatch == SELECTED_SWATCH ? m_selectedColor : PALETTE[swatch];
}

void PuzzleGame::startClock() {
    m_clockRunning = true;
    m_view.startTimer();
}

void PuzzleGame::stopClock() {
    m_clockRunning = false;
    m_view.stopTimer();
}

void PuzzleGame::start() {
    stopClock();
    m_clock.reset(-1);
    m_view.setTimeText(m_clock.text());
}

void PuzzleGame::setProblem() {
    endHint();
    // A new game is never hidden: the clock it starts must be seen to run.
    if (m_paused) {
        m_paused = false;
        m_view.setPaused(false);
    }
    m_mistakeCount = 0;
    m_view.setMistakesText("0");
    m_view.setGameMessage({});
    m_clock.reset(0);
    startClock();
    m_view.setTimeText(m_clock.text());

    // Text that reads as no number finds no problem, like a number that has none.
    const auto number = parseProblemValue(m_view.problemNumberText());
    const Problem* problem = number ? m_book.find(*number) : nullptr;
    if (problem == nullptr) return;

    m_problem = *problem;
    m_hintCount = 0;
    m_lineColor = BLOCK_LINE_COLOR;
    m_view.setLineColor(m_lineColor);
    m_answersShown = false;
    m_view.setAnswersShown(false);
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        m_answerColor[i] = PALETTE[problem->solutionDigit(cell) - 1];
        m_view.setAnswerColor(cell, m_answerColor[i]);
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        const Digit given = problem->givenDigit(cell);
        m_cellColor[i] = given != 0 ? PALETTE[given - 1] : EMPTY_CELL_COLOR;
        m_view.setCellColor(cell, m_cellColor[i]);
    }
    const Notes before = notes();
    m_noteHistory = NoteHistory();
    showNotesChangedFrom(before);
}

void PuzzleGame::toggleAnswers() {
    m_answersShown = !m_answersShown;
    m_view.setAnswersShown(m_answersShown);
}

void PuzzleGame::stepProblemUp() {
    const auto value = parseProblemValue(m_view.problemNumberText());
    if (!value) {
        m_view.setProblemNumberText("1");
    } else if (*value >= 100) {
        m_view.setProblemNumberText("100");
    } else {
        m_view.setProblemNumberText(plainText(*value + 1));
    }
}

void PuzzleGame::stepProblemDown() {
    const auto value = parseProblemValue(m_view.problemNumberText());
    if (!value || *value <= 1) {
        m_view.setProblemNumberText("1");
    } else {
        m_view.setProblemNumberText(plainText(*value - 1));
    }
}

void PuzzleGame::swatchPressed(int swatch) {
    if (swatch < 0 || swatch >= SWATCH_COUNT) return;
    m_selectedSwatch = static_cast<std::int16_t>(swatch);
}

void PuzzleGame::swatchClicked(int /*swatch*/) {
    // The colour comes from the press that preceded this click, which is the same swatch for
    // every click the window reports.
    m_selectedColor = swatchColor(m_selectedSwatch);
    m_view.setSelectedColor(m_selectedColor);
}

void PuzzleGame::colorKey(int number) {
    if (m_paused || number < 1 || number > PALETTE_SIZE) return;
    swatchPressed(number - 1);
    swatchClicked(number - 1);
}

void PuzzleGame::cellClicked(CellIndex cell) {
    // Before a problem is set there is no game to judge: no grey cell, a clock at -1.
    // While paused the board is hidden, so nothing on it can be judged.
    if (!cell.isValid() || !problemIsSet() || m_paused) return;
    if (m_noteMode) {
        cellRightClicked(cell);
        return;
    }
    endHint();

    m_view.setMistakesText(plainText(m_mistakeCount));
    m_view.setTimeText(m_clock.text());

    if (m_mistakeCount < MISTAKE_LIMIT) {
        if (m_answerColor[cell.value] == m_selectedColor &&
            m_cellColor[cell.value] == EMPTY_CELL_COLOR) {
            // The colour judged right is the one painted. It differs from the last pressed
            // swatch's only after a press released outside that swatch.
            fillRight(cell, m_selectedColor);
        } else {
            m_view.beep();
            ++m_mistakeCount;
            m_view.setMistakesText(plainText(m_mistakeCount));
            if (m_mistakeCount >= MISTAKE_LIMIT) {
                m_view.setGameMessage({GameMessage::Kind::Limit, {}, 0});
                stopClock();
                m_view.setTimeText("");
            }
        }
    }

    finishIfComplete();
}

void PuzzleGame::fillRight(CellIndex cell, ColorValue color) {
    m_cellColor[cell.value] = color;
    m_view.setCellColor(cell, color);
    cleanNotesAfterFill(cell);
}

void PuzzleGame::finishIfComplete() {
    m_emptyCount = static_cast<std::int16_t>(greyCount());
    if (m_emptyCount == 0) {
        m_view.setGameMessage({GameMessage::Kind::Solved, m_clock.text(), m_hintCount});
        stopClock();
        m_view.setTimeText("");
        m_view.beep();
    }
}

void PuzzleGame::tick() {
    m_clock.advance();
    m_view.setTimeText(m_clock.text());
}

void PuzzleGame::togglePause() {
    if (m_paused) {
        resume();
    } else {
        pause();
    }
}

void PuzzleGame::pause() {
    if (m_paused || !m_clockRunning || !problemIsSet()) return;
    m_paused = true;
    stopClock();
    m_view.setPaused(true);
}

int PuzzleGame::greyCount() const {
    return static_cast<int>(std::count(m_cellColor.begin(), m_cellColor.end(), EMPTY_CELL_COLOR));
}

// setProblem() does not count the grey cells, so emptyCount() may be stale; the board is not.
bool PuzzleGame::underWay() const {
    return problemIsSet() && m_mistakeCount < MISTAKE_LIMIT && greyCount() > 0;
}

bool PuzzleGame::solved() const { return problemIsSet() && greyCount() == 0; }

GameState PuzzleGame::state() const {
    GameState state;
    state.problem = m_problem;
    for (int i = 0; i < CELL_COUNT; ++i) {
        state.cells[i] = static_cast<Digit>(paletteNumber(m_cellColor[i]).value_or(0));
    }
    state.selectedSwatch = m_selectedSwatch;
    state.selectedColor = m_selectedColor;
    state.mistakes = m_mistakeCount;
    state.seconds = std::max<std::int16_t>(m_clock.seconds(), 0);
    state.answersShown = m_answersShown;
    state.paused = m_paused;
    state.notes = notes();
    state.hints = m_hintCount;
    return state;
}

void PuzzleGame::restore(const GameState& state) {
    endHint();
    m_problem = state.problem;
    m_hintCount = state.hints;
    m_mistakeCount = state.mistakes;
    m_view.setMistakesText(plainText(m_mistakeCount));
    m_view.setGameMessage({});
    stopClock();
    m_clock.reset(state.seconds);
    m_view.setTimeText(m_clock.text());

    m_lineColor = BLOCK_LINE_COLOR;
    m_view.setLineColor(m_lineColor);
    m_answersShown = state.answersShown;
    m_view.setAnswersShown(m_answersShown);
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        m_answerColor[i] = PALETTE[m_problem.solutionDigit(cell) - 1];
        m_view.setAnswerColor(cell, m_answerColor[i]);
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Digit digit = state.cells[i];
        m_cellColor[i] = digit != 0 ? PALETTE[digit - 1] : EMPTY_CELL_COLOR;
        m_view.setCellColor(CellIndex{i}, m_cellColor[i]);
    }
    const Notes before = notes();
    m_noteHistory = NoteHistory(state.notes);
    showNotesChangedFrom(before);
    m_emptyCount = static_cast<std::int16_t>(greyCount());
    m_selectedSwatch = state.selectedSwatch;
    m_selectedColor = state.selectedColor;
    m_view.setSelectedColor(m_selectedColor);
    // Whatever it was when it was kept: a game that comes back unseen must not cost the player
    // time before they look at it.
    m_paused = true;
    m_view.setPaused(true);
}

void PuzzleGame::resume() {
    m_paused = false;
    m_view.setPaused(false);
    startClock();
}

}  // namespace irodorin
