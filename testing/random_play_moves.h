// The random player's moves on the board, the swatches, the keys and the problem box, each
// checked against the model of the rules: members of RandomPlay, included by random_play.h.
#pragma once

#include "testing/random_play.h"

namespace irodorin::random_play {

// The window keeps only a game under way, and a fresh window on a fresh view brings it back
// paused: the same board, colours, counts and time, and the clock goes on from there.
template <typename Source>
void RandomPlay<Source>::closeAndRestore() {
    if (!m_game->underWay()) return;
    const GameState kept = m_game->state();
    const RecordingView::Picture before = picture();
    auto view = std::make_unique<RecordingView>();
    auto game = std::make_unique<PuzzleGame>(BOOK, *view);
    game->start();
    // A new run: note mode starts off, auto-clean comes from the settings.
    game->setAutoClean(m_autoClean);
    m_noteMode = false;
    // The new view's box starts with the text the closed one showed, so a later Set or step reads
    // the same number that m_boxValue models.
    view->typeProblemNumber(before.problemNumber);
    // The game is replaced before the view, so the old game is destroyed while the old view it was
    // built on still exists.
    m_game = std::move(game);
    m_view = std::move(view);
    m_paused = true;
    ++m_restores;
    // Every cell is painted afresh on the new view, as a found problem paints them.
    m_setProblemFound = true;
    run("restore", [&] { m_game->restore(kept); });
    // Cleared again so that operations after the restore are checked to leave filled cells alone.
    m_setProblemFound = false;

    // The kept state must come back whole, except that it is always paused.
    GameState expected = kept;
    expected.paused = true;
    if (!(m_game->state() == expected)) fail("the restored game differs from the kept one");
    if (m_game->selectedSwatch() != kept.selectedSwatch) fail("the pending press was lost");
    const RecordingView::Picture& after = picture();
    // The time box is left out here and checked on its own below against the kept seconds.
    if (after.cells != before.cells || after.answers != before.answers ||
        after.answersShown != before.answersShown || after.lines != before.lines ||
        after.selected != before.selected || after.mistakesText != before.mistakesText ||
        after.message != before.message || after.notes != before.notes) {
        fail("the restored board differs from the one closed");
    }
    // The undo history is not carried over, so m_seen restarts from the restored notes alone and
    // undo may bring back nothing older.
    if (m_game->canUndo() || m_game->canRedo()) fail("a restored game has note edits to undo");
    m_seen = {m_game->notes()};
    // The hint count is part of the kept state, so the model takes it from there.
    m_hints = kept.hints;
    if (after.timeText != formatTimeText(kept.seconds)) {
        fail("the restored clock shows \"" + after.timeText + "\"");
    }
}

// Chooses the colour of a grey cell and clicks it; sometimes a press on another swatch
// is released outside it in between, which must not change the colour that fills.
template <typename Source>
void RandomPlay<Source>::rightMove() {
    std::vector<int> grey;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (picture().cells[i] == EMPTY_CELL_COLOR) grey.push_back(i);
    }
    // With no grey cell there is nothing right to fill, so a click on any cell is played instead.
    if (grey.empty()) {
        cellClick(CellIndex{pick(CELL_COUNT)});
        return;
    }
    const CellIndex cell{grey[pick(static_cast<int>(grey.size()))]};
    // Swatches count from zero and digits from one, so digit 3 is swatch 2.
    const int swatch = m_problem->solutionDigit(cell) - 1;
    // A keyboard player walks the cursor there and chooses the colour by its number.
    const bool byKeys = chance(30);
    if (byKeys) {
        // Bounded, so that a cursor that does not move cannot hang the game.
        for (int i = 0; i < BOARD_SIZE && m_cursor.row() != cell.row(); ++i) {
            cursorKey(m_cursor.row() < cell.row() ? CursorMove::Down : CursorMove::Up);
        }
        for (int i = 0; i < BOARD_SIZE && m_cursor.column() != cell.column(); ++i) {
            cursorKey(m_cursor.column() < cell.column() ? CursorMove::Right : CursorMove::Left);
        }
    }
    // The colour is chosen only if it is not selected already, so some right moves are a bare
    // click.
    if (picture().selected != PALETTE[swatch]) {
        if (byKeys) {
            colorKey(swatch + 1);
        } else {
            swatchPress(swatch);
            swatchClick(swatch);
        }
    }
    // The stray press is never clicked, so the selection stays; m_strayPress is set only if it
    // recorded another swatch than the right one.
    if (chance(20)) {
        swatchPress(pick(SWATCH_COUNT));
        m_strayPress = m_game->selectedSwatch() != swatch;
    }
    const ColorValue before = picture().cells[cell.value];
    cellClick(byKeys ? m_cursor : cell);
    // A key fill is counted only when the chosen cell really changed, since the bounded walk may
    // leave the cursor elsewhere.
    if (byKeys && picture().cells[cell.value] != before) ++m_keyFills;
    // Cleared so that only this move's click counts as a fill after a stray press.
    m_strayPress = false;
}

// A wrong colour on a grey cell, or any colour on a given or filled one.
template <typename Source>
void RandomPlay<Source>::wrongMove() {
    const CellIndex cell{pick(CELL_COUNT)};
    if (m_problem != nullptr && picture().cells[cell.value] == EMPTY_CELL_COLOR) {
        const int right = m_problem->solutionDigit(cell) - 1;
        // An offset from 1 to PALETTE_SIZE - 1 taken round the palette never lands on the right
        // swatch: right 0 and a pick of 0 give swatch 1.
        const int swatch = (right + 1 + pick(PALETTE_SIZE - 1)) % PALETTE_SIZE;
        swatchPress(swatch);
        swatchClick(swatch);
    }
    // The click is judged, noted or ignored as cellClick decides for the current mode.
    cellClick(cell);
}

// The cursor belongs to the window; it only picks the cell that a key judges.
template <typename Source>
void RandomPlay<Source>::cursorKey(CursorMove move) {
    // No game operation runs and no step is counted; moveCursor alone decides where the cursor
    // goes.
    const CellIndex from = m_cursor;
    m_cursor = moveCursor(m_cursor, move);
    const int rows = std::abs(m_cursor.row() - from.row());
    const int columns = std::abs(m_cursor.column() - from.column());
    // Up and Down change the row by at most one and keep the column; every other move keeps the
    // row, and Left and Right move by at most one column.
    const bool alongRow = move != CursorMove::Up && move != CursorMove::Down;
    if (!m_cursor.isValid() || (alongRow ? rows != 0 : columns != 0 || rows > 1) ||
        ((move == CursorMove::Left || move == CursorMove::Right) && columns > 1)) {
        fail("the cursor went from " + std::to_string(from.value) + " to " +
             std::to_string(m_cursor.value));
    }
}

// As a press and click on its swatch; nothing for a number off the palette or while paused.
template <typename Source>
void RandomPlay<Source>::colorKey(int number) {
    // The numbers 0 and 10 that playOne sometimes passes fall outside the palette and must be
    // ignored.
    const bool chooses = !m_paused && number >= 1 && number <= PALETTE_SIZE;
    const int swatchBefore = m_game->selectedSwatch();
    const ColorValue expected = chooses ? PALETTE[number - 1] : picture().selected;
    run("colorKey " + std::to_string(number), [&] { m_game->colorKey(number); });
    if (picture().selected != expected) fail("the key selected " + colorText(picture().selected));
    if (m_game->selectedSwatch() != (chooses ? number - 1 : swatchBefore)) {
        fail("the key recorded swatch " + std::to_string(m_game->selectedSwatch()));
    }
    // run has already taken out the lines of an ending hint, so any line left here came from the
    // key.
    if (!chooses && !m_lastLog.empty()) fail("an ignored key wrote to the window");
}

// A press records its swatch but leaves the selected colour as it was until a click.
template <typename Source>
void RandomPlay<Source>::swatchPress(int swatch) {
    run("swatchPressed " + std::to_string(swatch), [&] { m_game->swatchPressed(swatch); });
    if (m_game->selectedSwatch() != swatch) fail("the press did not record its swatch");
}

template <typename Source>
void RandomPlay<Source>::swatchClick(int swatch) {
    // A click on SELECTED_SWATCH keeps the current selection; any other swatch selects its palette
    // colour.
    const ColorValue expected = swatch == SELECTED_SWATCH ? picture().selected : PALETTE[swatch];
    run("swatchClicked " + std::to_string(swatch), [&] { m_game->swatchClicked(swatch); });
    if (picture().selected != expected) {
        fail("the click selected " + colorText(picture().selected));
    }
}

// A paused board ignores the click, note mode turns it into a note toggle with the selected
// colour's number (0 when none), and otherwise it is judged.
template <typename Source>
void RandomPlay<Source>::cellClick(CellIndex cell) {
    if (m_paused) {
        run("cellClicked " + std::to_string(cell.value), [&] { m_game->cellClicked(cell); });
        if (!m_lastLog.empty()) fail("a click on the paused board wrote to the window");
        return;
    }
    if (m_noteMode) {
        toggleNote("cellClicked " + std::to_string(cell.value) + " in note mode", cell,
                   paletteNumber(picture().selected).value_or(0),
                   [&] { m_game->cellClicked(cell); });
        return;
    }
    const RecordingView::Picture before = picture();
    const Notes notesBefore = m_game->notes();
    const auto greyBefore = std::count(before.cells.begin(), before.cells.end(), EMPTY_CELL_COLOR);
    const bool empty = before.cells[cell.value] == EMPTY_CELL_COLOR;
    // Clicks are judged only on a problem and below the limit; after the tenth mistake they change
    // nothing.
    const bool judged = m_problem != nullptr && m_mistakes < MISTAKE_LIMIT;
    const bool right = judged && empty && before.answers[cell.value] == before.selected;
    const bool complete = m_problem != nullptr && greyBefore - (right ? 1 : 0) == 0;
    // The model is updated before the operation runs, because checkCountersAndClock inside run
    // compares against the new count and the stopped clock.
    if (judged && !right) ++m_mistakes;
    const bool tenthMistake = judged && !right && m_mistakes == MISTAKE_LIMIT;
    if (complete || tenthMistake) m_stopped = true;

    run("cellClicked " + std::to_string(cell.value), [&] { m_game->cellClicked(cell); });
    if (m_problem == nullptr) {
        if (!m_lastLog.empty()) fail("a click before any problem wrote to the window");
        return;
    }

    const ColorValue now = picture().cells[cell.value];
    if (now != (right ? before.selected : before.cells[cell.value])) {
        fail("the clicked cell holds " + colorText(now));
    }
    checkCleaning(cell, right, notesBefore);
    if (right && m_strayPress) ++m_fillsAfterStrayPress;
    // One beep for each judged wrong click and one more for completing the board.
    if (picture().beeps - before.beeps != (judged && !right ? 1 : 0) + (complete ? 1 : 0)) {
        fail("beeps " + std::to_string(picture().beeps - before.beeps));
    }
    if (complete) {
        if (picture().message != completionMessage())
            fail("completion message " + picture().message);
        if (!picture().timeText.empty()) fail("the time box was not emptied on completion");
        if (greyBefore != 0) ++m_completions;
    } else if (tenthMistake) {
        if (picture().message != LIMIT_MESSAGE) fail("tenth mistake message " + picture().message);
        if (!picture().timeText.empty()) fail("the time box was not emptied at ten mistakes");
        ++m_tenthMistakes;
    } else if (m_mistakes == MISTAKE_LIMIT && picture().timeText != m_game->clock().text()) {
        fail("after ten mistakes a click shows " + picture().timeText);
    }
}

// Pausing needs a running clock on a problem; toggling resumes, minimising never does.
template <typename Source>
template <typename Operation>
void RandomPlay<Source>::pause(const std::string& name, Operation operation) {
    // The same condition as the timer check, so pausing happens only when the timer runs.
    const bool clockRuns = m_problem != nullptr && m_everSet && !m_stopped && !m_paused;
    std::vector<std::string> expected;
    // Toggling while paused resumes; pause() while paused, or with no running clock, must write
    // nothing at all.
    if (m_paused && name == "togglePause") {
        m_paused = false;
        expected = {"setPaused false", "startTimer"};
    } else if (clockRuns) {
        m_paused = true;
        ++m_pauses;
        expected = {"stopTimer", "setPaused true"};
    }
    run(name, operation);
    if (m_lastLog != expected) fail("pausing made " + std::to_string(m_lastLog.size()) + " calls");
}

template <typename Source>
void RandomPlay<Source>::tick() {
    // Counted before the tick runs, so the clock check inside run expects this tick already.
    ++m_ticks;
    run("tick", [&] { m_game->tick(); });
}

template <typename Source>
void RandomPlay<Source>::toggleAnswers() {
    // The overlay toggles with or without a problem.
    const bool shown = picture().answersShown;
    run("toggleAnswers", [&] { m_game->toggleAnswers(); });
    if (picture().answersShown == shown) fail("toggleAnswers did not toggle");
}

// Typing only edits the view's box: no game operation runs and no step is counted.
template <typename Source>
void RandomPlay<Source>::typeText(const BoxText& text) {
    m_view->typeProblemNumber(text.text);
    m_boxValue = text.value;
}

template <typename Source>
void RandomPlay<Source>::stepUp() {
    // Unreadable text steps to 1, anything at 100 or above goes to 100, the rest adds one: 2.5
    // gives 3.5, 150 gives 100, -3 gives -2.
    m_boxValue = !m_boxValue ? 1 : *m_boxValue >= 100 ? 100 : *m_boxValue + 1;
    run("stepProblemUp", [&] { m_game->stepProblemUp(); });
    checkBoxText();
}

template <typename Source>
void RandomPlay<Source>::stepDown() {
    // Unreadable text or anything at 1 or below goes to 1: 99.5 gives 98.5, 0 and -3 give 1.
    m_boxValue = !m_boxValue || *m_boxValue <= 1 ? 1 : *m_boxValue - 1;
    run("stepProblemDown", [&] { m_game->stepProblemDown(); });
    checkBoxText();
}

template <typename Source>
void RandomPlay<Source>::checkBoxText() {
    // Each step has just set m_boxValue, so it always holds a number here.
    if (picture().problemNumber != boxTextOf(*m_boxValue)) {
        fail("the box shows " + picture().problemNumber + ", not " + boxTextOf(*m_boxValue));
    }
}

template <typename Source>
void RandomPlay<Source>::setProblem() {
    const double value = m_boxValue.value_or(0);
    // Only a whole number from 1 to the book's size finds a problem: "1.0" finds the first, "2.5"
    // and "0" find none.
    const bool stored = value >= 1 && value <= static_cast<double>(BOOK.problems().size()) &&
                        value == std::floor(value);
    // With no problem found, the one on the board stays, but the counters and the clock restart
    // all the same.
    if (stored) m_problem = &BOOK.problems()[static_cast<int>(value) - 1];
    // A found problem repaints every cell, so the fill check skips this one operation.
    m_setProblemFound = stored;
    m_everSet = true;
    m_stopped = false;
    m_paused = false;
    m_mistakes = 0;
    m_ticks = 0;
    if (stored) m_hints = 0;
    const int mood = pick(100);
    // A fresh mood for each set: 40 in 100 careful, 40 reckless, 20 helped.
    m_mood = mood < 40 ? Mood::Careful : mood < 80 ? Mood::Reckless : Mood::Helped;

    const Notes notesBefore = m_game->notes();
    run("setProblem with \"" + picture().problemNumber + "\"", [&] { m_game->setProblem(); });
    m_setProblemFound = false;
    if (stored) {
        if (!(m_game->notes() == Notes{})) fail("a new problem starts with notes");
        if (m_game->canUndo() || m_game->canRedo()) fail("a new problem has edits to undo");
        // The notes of the new game start empty, and so does all that undo may bring back.
        m_seen = {Notes{}};
    } else if (!(m_game->notes() == notesBefore)) {
        fail("a number with no problem changed the notes");
    }
    // The start message shows whether or not a problem was found.
    if (picture().message != START_MESSAGE) fail("set problem message " + picture().message);
}

}  // namespace irodorin::random_play
