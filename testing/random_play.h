// Long games of random play through every operation the window calls, notes and their undo
// included, with the rules of play checked after each one. Shared by the seeded tests and the
// fuzzer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board_cursor.h"
#include "game/notes.h"
#include "game/puzzle_game.h"
#include "puzzle/puzzle_book.h"
#include "testing/recording_view.h"

namespace irodorin::random_play {

inline const PuzzleBook BOOK;

// Texts the player may leave in the problem-number box, with the number each reads as. The
// numbers are whole or halves, so stepping them stays exact and their texts are easy to write.
struct BoxText {
    const char* text;
    std::optional<double> value;
};
inline const BoxText BOX_TEXTS[] = {
    {"1", 1},       {"2", 2},        {"3", 3},      {"4", 4},     {"5", 5},     {"1.0", 1},
    {"+2", 2},      {" 3 ", 3},      {"　４　", 4}, {"５", 5},    {"04.00", 4}, {"6", 6},
    {"0", 0},       {"-0", 0},       {"100", 100},  {"150", 150}, {"-3", -3},   {"2.5", 2.5},
    {"99.5", 99.5}, {"３．５", 3.5}, {"", {}},      {"abc", {}},  {"1e0", {}},  {"inf", {}},
    {"1,0", {}},    {"\xff", {}},    {"1 2", {}},   {"　", {}},
};

// What the box must show after a step: whole numbers as digits, halves with ".5".
inline std::string boxTextOf(double value) {
    const double magnitude = std::fabs(value);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(static_cast<long long>(magnitude));
    if (magnitude != std::floor(magnitude)) text += ".5";
    return text;
}

inline std::string colorText(ColorValue color) { return RecordingView::colorText(color); }

// Plays one game session whose every choice comes from `Source` (a seeded generator, or the
// fuzzer's bytes), and keeps a small model of what the rules promise: the problem on the board,
// the mistakes, whether the clock must run and how far it has counted, note mode and
// auto-clean, and every value the notes have shown since the game began (cleaned as right moves
// clean them), which is all that undo and redo may bring back. `Source` gives a number with
// each call and says when it has no more to give.
template <typename Source>
class RandomPlay {
public:
    explicit RandomPlay(Source source)
        : m_choices(std::move(source)),
          m_view(std::make_unique<RecordingView>()),
          m_game(std::make_unique<PuzzleGame>(BOOK, *m_view)) {
        m_game->start();
        m_view->takeLog();
    }

    // Plays until `steps` operations have run; returns the first broken rule, or "".
    std::string play(int steps) {
        while (m_failure.empty() && m_step < steps && !m_choices.done()) {
            playOne();
        }
        return m_failure;
    }

    int completions() const { return m_completions; }
    int tenthMistakes() const { return m_tenthMistakes; }
    int fillsAfterPressReleasedElsewhere() const { return m_fillsAfterStrayPress; }
    int pauses() const { return m_pauses; }
    int keyFills() const { return m_keyFills; }
    int restores() const { return m_restores; }
    int noteEdits() const { return m_noteEdits; }
    // Right moves whose cleaning took notes from other cells than their own.
    int wideCleanings() const { return m_wideCleanings; }
    int undos() const { return m_undos; }
    int redos() const { return m_redos; }

private:
    enum class Mood { Careful, Reckless };

    int pick(int count) {
        return static_cast<int>(m_choices() % static_cast<std::uint32_t>(count));
    }
    bool chance(int percent) { return pick(100) < percent; }
    const RecordingView::Picture& picture() const { return m_view->picture(); }

    // One move of the player, which may take several operations. A careful player mostly
    // solves the board; a reckless one mostly runs into the tenth mistake.
    void playOne() {
        enum Move {
            Right,
            Wrong,
            AnyCell,
            Swatch,
            PressOnly,
            Tick,
            Answers,
            Type,
            Step,
            Pause,
            Minimise,
            CursorKey,
            ColorKey,
            JudgeKey,
            Set,
            CloseAndRestore,
            NoteKey,
            RightClick,
            NoteMode,
            ClearCell,
            FillCandidates,
            ClearAll,
            Undo,
            Redo,
            UndoAndRedo,
            AutoClean
        };
        struct Weight {
            Move move;
            int careful;
            int reckless;
        };
        static constexpr Weight WEIGHTS[] = {
            {Right, 70, 10},        {Wrong, 1, 30},     {AnyCell, 1, 15}, {Swatch, 8, 15},
            {PressOnly, 3, 5},      {Tick, 12, 14},     {Answers, 2, 3},  {Type, 1, 3},
            {Step, 1, 3},           {Pause, 2, 2},      {Minimise, 1, 1}, {CursorKey, 6, 6},
            {ColorKey, 3, 5},       {JudgeKey, 2, 6},   {Set, 1, 2},      {CloseAndRestore, 1, 1},
            {NoteKey, 6, 4},        {RightClick, 4, 4}, {NoteMode, 2, 2}, {ClearCell, 2, 2},
            {FillCandidates, 1, 1}, {ClearAll, 1, 1},   {Undo, 3, 3},     {Redo, 2, 2},
            {UndoAndRedo, 1, 1},    {AutoClean, 1, 1},
        };
        int total = 0;
        for (const Weight& weight : WEIGHTS) {
            total += m_mood == Mood::Careful ? weight.careful : weight.reckless;
        }
        int roll = pick(total);
        Move move = Set;
        for (const Weight& weight : WEIGHTS) {
            roll -= m_mood == Mood::Careful ? weight.careful : weight.reckless;
            if (roll < 0) {
                move = weight.move;
                break;
            }
        }
        switch (move) {
            case Right:
                rightMove();
                break;
            case Wrong:
                wrongMove();
                break;
            case AnyCell:
                cellClick(CellIndex{pick(CELL_COUNT)});
                break;
            case Swatch: {
                const int swatch = pick(SWATCH_COUNT);
                swatchPress(swatch);
                swatchClick(swatch);
                break;
            }
            case PressOnly:
                swatchPress(pick(SWATCH_COUNT));
                break;
            case Tick:
                // The window's timer delivers ticks only while it runs.
                if (picture().timerRunning) tick();
                break;
            case Answers:
                toggleAnswers();
                break;
            case Type:
                typeText(BOX_TEXTS[pick(static_cast<int>(std::size(BOX_TEXTS)))]);
                break;
            case Step:
                chance(50) ? stepUp() : stepDown();
                break;
            case Pause:
                pause("togglePause", [&] { m_game->togglePause(); });
                break;
            case Minimise:
                pause("pause", [&] { m_game->pause(); });
                break;
            case CursorKey:
                cursorKey(static_cast<CursorMove>(pick(6)));
                break;
            case ColorKey:
                // Now and then a number that no key gives.
                colorKey(chance(95) ? 1 + pick(PALETTE_SIZE) : pick(2) * 10);
                break;
            case JudgeKey:
                cellClick(m_cursor);
                break;
            case Set:
                // Mostly the stored problems, so that games get played.
                if (chance(80)) typeText(BOX_TEXTS[pick(5)]);
                setProblem();
                break;
            case CloseAndRestore:
                closeAndRestore();
                break;
            case NoteKey: {
                // Now and then a digit that no key gives.
                const int digit = chance(95) ? 1 + pick(PALETTE_SIZE) : pick(2) * 10;
                const CellIndex cell = chance(50) ? m_cursor : anyCellMostlyGrey();
                toggleNote("toggleNote " + std::to_string(cell.value) + " " + std::to_string(digit),
                           cell, digit, [&] { m_game->toggleNote(cell, digit); });
                break;
            }
            case RightClick: {
                const CellIndex cell = anyCellMostlyGrey();
                toggleNote("cellRightClicked " + std::to_string(cell.value), cell,
                           paletteNumber(picture().selected).value_or(0),
                           [&] { m_game->cellRightClicked(cell); });
                break;
            }
            case NoteMode:
                // Mostly off, so that most clicks are judged and games come to their ends.
                setNoteMode(chance(25));
                break;
            case ClearCell:
                clearCell(anyCellMostlyGrey());
                break;
            case FillCandidates:
                fillCandidates();
                break;
            case ClearAll:
                clearAll();
                break;
            case Undo:
                undoOrRedo(false);
                break;
            case Redo:
                undoOrRedo(true);
                break;
            case UndoAndRedo:
                undoAndRedo(1 + pick(6));
                break;
            case AutoClean:
                m_autoClean = chance(70);
                m_game->setAutoClean(m_autoClean);
                break;
        }
    }

    CellIndex anyCellMostlyGrey() {
        std::vector<int> grey;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (picture().cells[i] == EMPTY_CELL_COLOR) grey.push_back(i);
        }
        if (grey.empty() || chance(15)) return CellIndex{pick(CELL_COUNT)};
        return CellIndex{grey[pick(static_cast<int>(grey.size()))]};
    }

    int greyCount() const {
        return static_cast<int>(
            std::count(picture().cells.begin(), picture().cells.end(), EMPTY_CELL_COLOR));
    }

    // A game under way and not paused: the only time notes may change.
    bool notesEditable() const {
        return m_problem != nullptr && !m_paused && m_mistakes < MISTAKE_LIMIT && greyCount() > 0;
    }

    static bool seeEachOther(CellIndex a, CellIndex b) {
        return a.row() == b.row() || a.column() == b.column() || a.block() == b.block();
    }

    // What a right move leaves of `notes`: see the README's rule.
    static Notes cleaned(Notes notes, CellIndex cell, int digit, bool wide) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (i == cell.value) {
                notes.masks[i] = 0;
            } else if (wide && seeEachOther(CellIndex{i}, cell)) {
                notes.masks[i] &= static_cast<NoteMask>(~(1u << (digit - 1)));
            }
        }
        return notes;
    }

    // The lines that tell the view how the notes went from `before` to the game's notes now.
    std::vector<std::string> noteLines(const Notes& before) const {
        std::vector<std::string> lines;
        for (int i = 0; i < CELL_COUNT; ++i) {
            const NoteMask now = m_game->notes().masks[i];
            if (now != before.masks[i]) {
                lines.push_back("setCellNotes " + std::to_string(i) + " " +
                                RecordingView::notesText(now));
            }
        }
        return lines;
    }

    // A note edit that may not happen leaves everything as it was and tells the view nothing.
    bool refused(bool allowed, const Notes& before) {
        if (allowed) return false;
        if (!m_lastLog.empty()) fail("a note edit that may not happen wrote to the window");
        if (!(m_game->notes() == before)) fail("a note edit that may not happen changed notes");
        return true;
    }

    // An edit happened: the notes are `expected`, the view heard each changed cell and then
    // `change`, and the value joins those undo may bring back.
    void edited(const Notes& before, const Notes& expected, const std::string& change) {
        if (!(m_game->notes() == expected)) fail("the notes are not those the edit makes");
        std::vector<std::string> lines = noteLines(before);
        lines.push_back("notesChanged " + change);
        if (m_lastLog != lines)
            fail("the edit made " + std::to_string(m_lastLog.size()) + " calls");
        if (!(m_seen.back() == expected)) m_seen.push_back(expected);
        ++m_noteEdits;
    }

    // Ctrl with a digit, a right-click, or a click in note mode: a note of colour `digit` (0 for
    // none chosen) added or removed, never judged.
    template <typename Operation>
    void toggleNote(const std::string& name, CellIndex cell, int digit, Operation operation) {
        const Notes before = m_game->notes();
        const bool allowed = notesEditable() && cell.isValid() && digit >= 1 &&
                             digit <= PALETTE_SIZE &&
                             picture().cells[cell.value] == EMPTY_CELL_COLOR;
        run(name, operation);
        if (refused(allowed, before)) return;
        Notes expected = before;
        expected.masks[cell.value] ^= static_cast<NoteMask>(1u << (digit - 1));
        const bool added = (expected.masks[cell.value] & (1u << (digit - 1))) != 0;
        edited(before, expected,
               std::string(added ? "added " : "removed ") + std::to_string(cell.value) + " " +
                   std::to_string(digit));
    }

    void setNoteMode(bool on) {
        const bool changes = on != m_noteMode;
        m_noteMode = on;
        run(on ? "setNoteMode true" : "setNoteMode false", [&] { m_game->setNoteMode(on); });
        if (m_lastLog !=
            (changes ? std::vector<std::string>{on ? "setNoteMode true" : "setNoteMode false"}
                     : std::vector<std::string>{})) {
            fail("note mode made " + std::to_string(m_lastLog.size()) + " calls");
        }
    }

    void clearCell(CellIndex cell) {
        const Notes before = m_game->notes();
        const bool allowed = notesEditable() && picture().cells[cell.value] == EMPTY_CELL_COLOR;
        run("clearCellNotes " + std::to_string(cell.value), [&] { m_game->clearCellNotes(cell); });
        if (refused(allowed, before)) return;
        Notes expected = before;
        expected.masks[cell.value] = 0;
        edited(before, expected,
               "cellCleared " + std::to_string(cell.value) + " " +
                   std::to_string(before.count() - expected.count()));
    }

    // Each grey cell's candidates, worked out from the picture: every colour that no cell it
    // sees shows.
    Notes candidatesOnThePicture() const {
        Notes notes;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (picture().cells[i] != EMPTY_CELL_COLOR) continue;
            NoteMask mask = ALL_NOTES;
            for (int j = 0; j < CELL_COUNT; ++j) {
                const auto digit = paletteNumber(picture().cells[j]);
                if (digit && seeEachOther(CellIndex{i}, CellIndex{j})) {
                    mask &= static_cast<NoteMask>(~(1u << (*digit - 1)));
                }
            }
            notes.masks[i] = mask;
        }
        return notes;
    }

    void fillCandidates() {
        const Notes before = m_game->notes();
        const bool allowed = notesEditable();
        run("fillCandidates", [&] { m_game->fillCandidates(); });
        if (refused(allowed, before)) return;
        const Notes expected = candidatesOnThePicture();
        edited(before, expected, "filled " + std::to_string(expected.count()));
    }

    void clearAll() {
        const Notes before = m_game->notes();
        const bool allowed = notesEditable();
        run("clearAllNotes", [&] { m_game->clearAllNotes(); });
        if (refused(allowed, before)) return;
        edited(before, Notes{}, "allCleared " + std::to_string(before.count()));
    }

    // One undo or redo. Either it does nothing, or it changes some notes, tells the view each
    // changed cell and then what it took back or made again, and brings back a value the board
    // has shown, as right moves since have cleaned it.
    void undoOrRedo(bool redo) {
        const Notes before = m_game->notes();
        const bool able = redo ? m_game->canRedo() : m_game->canUndo();
        if (able && !notesEditable()) fail("undo or redo offered while notes may not change");
        run(redo ? "redo" : "undo", [&] { redo ? m_game->redo() : m_game->undo(); });
        if (refused(able, before)) return;
        std::vector<std::string> lines = noteLines(before);
        if (lines.empty()) fail("an undo or redo that changed nothing");
        const std::string act = redo ? "notesChanged redone " : "notesChanged undone ";
        if (m_lastLog.size() != lines.size() + 1 ||
            !std::equal(lines.begin(), lines.end(), m_lastLog.begin()) ||
            !m_lastLog.back().starts_with(act)) {
            fail("the undo or redo made " + std::to_string(m_lastLog.size()) + " calls");
        }
        if (std::find(m_seen.begin(), m_seen.end(), m_game->notes()) == m_seen.end()) {
            fail("undo or redo brought back notes the board never showed, or a cleaned note");
        }
        if (!(redo ? m_game->canUndo() : m_game->canRedo())) {
            fail(redo ? "a redo cannot be undone" : "an undo cannot be redone");
        }
        ++(redo ? m_redos : m_undos);
    }

    // Several undos, then as many redos: the notes are back where they were.
    void undoAndRedo(int count) {
        const Notes start = m_game->notes();
        int undone = 0;
        for (int i = 0; i < count && m_game->canUndo(); ++i, ++undone) undoOrRedo(false);
        for (int i = 0; i < undone; ++i) undoOrRedo(true);
        if (!(m_game->notes() == start)) fail("undos and as many redos changed the notes");
    }

    // The window keeps only a game under way, and a fresh window on a fresh view brings it back
    // paused: the same board, colours, counts and time, and the clock goes on from there.
    void closeAndRestore() {
        if (!m_game->underWay()) return;
        const GameState kept = m_game->state();
        const RecordingView::Picture before = picture();
        auto view = std::make_unique<RecordingView>();
        auto game = std::make_unique<PuzzleGame>(BOOK, *view);
        game->start();
        // A new run: note mode starts off, auto-clean comes from the settings.
        game->setAutoClean(m_autoClean);
        m_noteMode = false;
        view->typeProblemNumber(before.problemNumber);
        m_game = std::move(game);
        m_view = std::move(view);
        m_paused = true;
        ++m_restores;
        // Every cell is painted afresh on the new view, as a found problem paints them.
        m_setProblemFound = true;
        run("restore", [&] { m_game->restore(kept); });
        m_setProblemFound = false;

        GameState expected = kept;
        expected.paused = true;
        if (!(m_game->state() == expected)) fail("the restored game differs from the kept one");
        if (m_game->selectedSwatch() != kept.selectedSwatch) fail("the pending press was lost");
        const RecordingView::Picture& after = picture();
        if (after.cells != before.cells || after.answers != before.answers ||
            after.answersShown != before.answersShown || after.lines != before.lines ||
            after.selected != before.selected || after.mistakesText != before.mistakesText ||
            after.message != before.message || after.notes != before.notes) {
            fail("the restored board differs from the one closed");
        }
        if (m_game->canUndo() || m_game->canRedo()) fail("a restored game has note edits to undo");
        m_seen = {m_game->notes()};
        if (after.timeText != formatTimeText(kept.seconds)) {
            fail("the restored clock shows \"" + after.timeText + "\"");
        }
    }

    // Chooses the colour of a grey cell and clicks it; sometimes a press on another swatch
    // is released outside it in between, which must not change the colour that fills.
    void rightMove() {
        std::vector<int> grey;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (picture().cells[i] == EMPTY_CELL_COLOR) grey.push_back(i);
        }
        if (grey.empty()) {
            cellClick(CellIndex{pick(CELL_COUNT)});
            return;
        }
        const CellIndex cell{grey[pick(static_cast<int>(grey.size()))]};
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
        if (picture().selected != PALETTE[swatch]) {
            if (byKeys) {
                colorKey(swatch + 1);
            } else {
                swatchPress(swatch);
                swatchClick(swatch);
            }
        }
        if (chance(20)) {
            swatchPress(pick(SWATCH_COUNT));
            m_strayPress = m_game->selectedSwatch() != swatch;
        }
        const ColorValue before = picture().cells[cell.value];
        cellClick(byKeys ? m_cursor : cell);
        if (byKeys && picture().cells[cell.value] != before) ++m_keyFills;
        m_strayPress = false;
    }

    // A wrong colour on a grey cell, or any colour on a given or filled one.
    void wrongMove() {
        const CellIndex cell{pick(CELL_COUNT)};
        if (m_problem != nullptr && picture().cells[cell.value] == EMPTY_CELL_COLOR) {
            const int right = m_problem->solutionDigit(cell) - 1;
            const int swatch = (right + 1 + pick(PALETTE_SIZE - 1)) % PALETTE_SIZE;
            swatchPress(swatch);
            swatchClick(swatch);
        }
        cellClick(cell);
    }

    // The cursor belongs to the window; it only picks the cell that a key judges.
    void cursorKey(CursorMove move) {
        const CellIndex from = m_cursor;
        m_cursor = moveCursor(m_cursor, move);
        const int rows = std::abs(m_cursor.row() - from.row());
        const int columns = std::abs(m_cursor.column() - from.column());
        const bool alongRow = move != CursorMove::Up && move != CursorMove::Down;
        if (!m_cursor.isValid() || (alongRow ? rows != 0 : columns != 0 || rows > 1) ||
            ((move == CursorMove::Left || move == CursorMove::Right) && columns > 1)) {
            fail("the cursor went from " + std::to_string(from.value) + " to " +
                 std::to_string(m_cursor.value));
        }
    }

    // As a press and click on its swatch; nothing for a number off the palette or while paused.
    void colorKey(int number) {
        const bool chooses = !m_paused && number >= 1 && number <= PALETTE_SIZE;
        const int swatchBefore = m_game->selectedSwatch();
        const ColorValue expected = chooses ? PALETTE[number - 1] : picture().selected;
        run("colorKey " + std::to_string(number), [&] { m_game->colorKey(number); });
        if (picture().selected != expected)
            fail("the key selected " + colorText(picture().selected));
        if (m_game->selectedSwatch() != (chooses ? number - 1 : swatchBefore)) {
            fail("the key recorded swatch " + std::to_string(m_game->selectedSwatch()));
        }
        if (!chooses && !m_lastLog.empty()) fail("an ignored key wrote to the window");
    }

    void swatchPress(int swatch) {
        run("swatchPressed " + std::to_string(swatch), [&] { m_game->swatchPressed(swatch); });
        if (m_game->selectedSwatch() != swatch) fail("the press did not record its swatch");
    }

    void swatchClick(int swatch) {
        const ColorValue expected =
            swatch == SELECTED_SWATCH ? picture().selected : PALETTE[swatch];
        run("swatchClicked " + std::to_string(swatch), [&] { m_game->swatchClicked(swatch); });
        if (picture().selected != expected) {
            fail("the click selected " + colorText(picture().selected));
        }
    }

    void cellClick(CellIndex cell) {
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
        const auto greyBefore =
            std::count(before.cells.begin(), before.cells.end(), EMPTY_CELL_COLOR);
        const bool empty = before.cells[cell.value] == EMPTY_CELL_COLOR;
        const bool judged = m_problem != nullptr && m_mistakes < MISTAKE_LIMIT;
        const bool right = judged && empty && before.answers[cell.value] == before.selected;
        const bool complete = m_problem != nullptr && greyBefore - (right ? 1 : 0) == 0;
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
        if (picture().beeps - before.beeps != (judged && !right ? 1 : 0) + (complete ? 1 : 0)) {
            fail("beeps " + std::to_string(picture().beeps - before.beeps));
        }
        if (complete) {
            if (picture().message != "正解です。時間は" + m_game->clock().text() + "でした。") {
                fail("completion message " + picture().message);
            }
            if (!picture().timeText.empty()) fail("the time box was not emptied on completion");
            if (greyBefore != 0) ++m_completions;
        } else if (tenthMistake) {
            if (picture().message != LIMIT_MESSAGE)
                fail("tenth mistake message " + picture().message);
            if (!picture().timeText.empty()) fail("the time box was not emptied at ten mistakes");
            ++m_tenthMistakes;
        } else if (m_mistakes == MISTAKE_LIMIT && picture().timeText != m_game->clock().text()) {
            fail("after ten mistakes a click shows " + picture().timeText);
        }
    }

    // A right move takes its cell's notes, and with auto-clean its colour's notes from the
    // cells that see it, and says so once; a wrong one takes none. Neither is a step for undo:
    // every value undo may bring back is cleaned the same way.
    void checkCleaning(CellIndex cell, bool right, const Notes& before) {
        if (!right) {
            if (!(m_game->notes() == before)) fail("a click that filled nothing changed notes");
            return;
        }
        const int digit = m_problem->solutionDigit(cell);
        const Notes expected = cleaned(before, cell, digit, m_autoClean);
        if (!(m_game->notes() == expected)) fail("the right move cleaned the wrong notes");
        const int removed = before.count() - expected.count();
        const auto said = std::count_if(m_lastLog.begin(), m_lastLog.end(), [](const auto& line) {
            return line.starts_with("notesChanged");
        });
        const std::string line = "notesChanged cleaned " + std::to_string(cell.value) + " " +
                                 std::to_string(digit) + " " + std::to_string(removed);
        if (said != (removed > 0 ? 1 : 0) ||
            (removed > 0 &&
             std::find(m_lastLog.begin(), m_lastLog.end(), line) == m_lastLog.end())) {
            fail("the cleaning was told as " + std::to_string(said) + " changes");
        }
        if (removed > noteCount(before.masks[cell.value])) ++m_wideCleanings;
        for (Notes& seen : m_seen) seen = cleaned(seen, cell, digit, m_autoClean);
    }

    // Pausing needs a running clock on a problem; toggling resumes, minimising never does.
    template <typename Operation>
    void pause(const std::string& name, Operation operation) {
        const bool clockRuns = m_problem != nullptr && m_everSet && !m_stopped && !m_paused;
        std::vector<std::string> expected;
        if (m_paused && name == "togglePause") {
            m_paused = false;
            expected = {"setPaused false", "startTimer"};
        } else if (clockRuns) {
            m_paused = true;
            ++m_pauses;
            expected = {"stopTimer", "setPaused true"};
        }
        run(name, operation);
        if (m_lastLog != expected)
            fail("pausing made " + std::to_string(m_lastLog.size()) + " calls");
    }

    void tick() {
        ++m_ticks;
        run("tick", [&] { m_game->tick(); });
    }

    void toggleAnswers() {
        const bool shown = picture().answersShown;
        run("toggleAnswers", [&] { m_game->toggleAnswers(); });
        if (picture().answersShown == shown) fail("toggleAnswers did not toggle");
    }

    void typeText(const BoxText& text) {
        m_view->typeProblemNumber(text.text);
        m_boxValue = text.value;
    }

    void stepUp() {
        m_boxValue = !m_boxValue ? 1 : *m_boxValue >= 100 ? 100 : *m_boxValue + 1;
        run("stepProblemUp", [&] { m_game->stepProblemUp(); });
        checkBoxText();
    }

    void stepDown() {
        m_boxValue = !m_boxValue || *m_boxValue <= 1 ? 1 : *m_boxValue - 1;
        run("stepProblemDown", [&] { m_game->stepProblemDown(); });
        checkBoxText();
    }

    void checkBoxText() {
        if (picture().problemNumber != boxTextOf(*m_boxValue)) {
            fail("the box shows " + picture().problemNumber + ", not " + boxTextOf(*m_boxValue));
        }
    }

    void setProblem() {
        const double value = m_boxValue.value_or(0);
        const bool stored = value >= 1 && value <= 5 && value == std::floor(value);
        if (stored) m_problem = &BOOK.problems()[static_cast<int>(value) - 1];
        m_setProblemFound = stored;
        m_everSet = true;
        m_stopped = false;
        m_paused = false;
        m_mistakes = 0;
        m_ticks = 0;
        m_mood = chance(50) ? Mood::Careful : Mood::Reckless;

        const Notes notesBefore = m_game->notes();
        run("setProblem with \"" + picture().problemNumber + "\"", [&] { m_game->setProblem(); });
        m_setProblemFound = false;
        if (stored) {
            if (!(m_game->notes() == Notes{})) fail("a new problem starts with notes");
            if (m_game->canUndo() || m_game->canRedo()) fail("a new problem has edits to undo");
            m_seen = {Notes{}};
        } else if (!(m_game->notes() == notesBefore)) {
            fail("a number with no problem changed the notes");
        }
        if (picture().message != START_MESSAGE) fail("set problem message " + picture().message);
    }

    // Runs one operation and checks every rule that holds after any operation.
    template <typename Operation>
    void run(const std::string& name, Operation operation) {
        if (!m_failure.empty()) return;
        ++m_step;
        m_lastOperation = name;
        const auto cellsBefore = picture().cells;
        operation();
        m_lastLog = m_view->takeLog();
        checkCellsKeepTheirFill(cellsBefore);
        checkPictureIsTheState();
        checkBoard();
        checkCountersAndClock();
        checkNotes();
    }

    // Notes stand only in grey cells, the view shows the game's, and the modes are the model's.
    void checkNotes() {
        for (int i = 0; i < CELL_COUNT; ++i) {
            const NoteMask mask = m_game->notes().masks[i];
            if (picture().notes[i] != mask) {
                fail("cell " + std::to_string(i) + " shows notes " +
                     RecordingView::notesText(picture().notes[i]) + " but the game holds " +
                     RecordingView::notesText(mask));
            }
            if (mask > ALL_NOTES || (mask != 0 && picture().cells[i] != EMPTY_CELL_COLOR)) {
                fail("cell " + std::to_string(i) + " holds notes " + std::to_string(mask));
            }
        }
        if (m_game->noteMode() != m_noteMode || picture().noteMode != m_noteMode) {
            fail("note mode differs");
        }
        if (m_game->autoClean() != m_autoClean) fail("auto-clean differs");
        if ((m_game->canUndo() || m_game->canRedo()) && !notesEditable()) {
            fail("undo offered while notes may not change");
        }
    }

    void fail(const std::string& what) {
        if (!m_failure.empty()) return;
        m_failure = "step " + std::to_string(m_step) + " (" + m_lastOperation + "): " + what;
    }

    void checkPictureIsTheState() {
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
    void checkBoard() {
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
    void checkCellsKeepTheirFill(const std::array<ColorValue, CELL_COUNT>& before) {
        if (m_setProblemFound) return;
        int changed = 0;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (picture().cells[i] == before[i]) continue;
            ++changed;
            if (before[i] != EMPTY_CELL_COLOR) {
                fail("cell " + std::to_string(i) + " changed from " + colorText(before[i]) +
                     " to " + colorText(picture().cells[i]));
            }
        }
        if (changed > 1) fail(std::to_string(changed) + " cells changed at once");
    }

    void checkCountersAndClock() {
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

    Source m_choices;
    // Replaced together when the game is closed and restored.
    std::unique_ptr<RecordingView> m_view;
    std::unique_ptr<PuzzleGame> m_game;

    const Problem* m_problem = nullptr;
    std::optional<double> m_boxValue = 1;
    Mood m_mood = Mood::Reckless;
    bool m_everSet = false;
    bool m_setProblemFound = false;
    bool m_stopped = false;
    bool m_strayPress = false;
    bool m_paused = false;
    CellIndex m_cursor{0};
    bool m_noteMode = false;
    bool m_autoClean = true;
    // Every value the notes have shown since the game began, cleaned by each right move since.
    std::vector<Notes> m_seen{Notes{}};
    int m_mistakes = 0;
    int m_ticks = 0;

    int m_step = 0;
    std::string m_lastOperation;
    std::vector<std::string> m_lastLog;
    std::string m_failure;
    int m_completions = 0;
    int m_tenthMistakes = 0;
    int m_fillsAfterStrayPress = 0;
    int m_pauses = 0;
    int m_keyFills = 0;
    int m_restores = 0;
    int m_noteEdits = 0;
    int m_wideCleanings = 0;
    int m_undos = 0;
    int m_redos = 0;
};

}  // namespace irodorin::random_play
