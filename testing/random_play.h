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

#include "engine/generator.h"
#include "game/board_cursor.h"
#include "game/notes.h"
#include "game/puzzle_game.h"
#include "puzzle/puzzle_book.h"
#include "testing/recording_view.h"

namespace irodorin::random_play {

// The stored problems, then a medium and a hard one (6 and 7), whose hints remove notes as well
// as fill cells.
inline const std::vector<Problem> PROBLEMS = [] {
    const PuzzleBook stored;
    std::vector<Problem> problems(stored.problems().begin(), stored.problems().end());
    problems.push_back(generate(Level::Medium, 1));
    problems.push_back(generate(Level::Hard, 1));
    return problems;
}();
inline const PuzzleBook BOOK{PROBLEMS};

// Texts the player may leave in the problem-number box, with the number each reads as. The
// numbers are whole or halves, so stepping them stays exact and their texts are easy to write.
struct BoxText {
    const char* text;
    std::optional<double> value;
};
inline const BoxText BOX_TEXTS[] = {
    {"1", 1},     {"2", 2},       {"3", 3},        {"4", 4},     {"5", 5},     {"1.0", 1},
    {"+2", 2},    {" 3 ", 3},     {"　４　", 4},   {"５", 5},    {"04.00", 4}, {"6", 6},
    {"7", 7},     {"0", 0},       {"-0", 0},       {"100", 100}, {"150", 150}, {"-3", -3},
    {"2.5", 2.5}, {"99.5", 99.5}, {"３．５", 3.5}, {"", {}},     {"abc", {}},  {"1e0", {}},
    {"inf", {}},  {"1,0", {}},    {"\xff", {}},    {"1 2", {}},  {"　", {}},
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
    // Hints taken to their fourth level, and those of them that removed notes.
    int hintMoves() const { return m_hintMoves; }
    int hintRemovals() const { return m_hintRemovals; }

private:
    enum class Mood { Careful, Reckless, Helped };

    int pick(int count) {
        return static_cast<int>(m_choices() % static_cast<std::uint32_t>(count));
    }
    bool chance(int percent) { return pick(100) < percent; }
    const RecordingView::Picture& picture() const { return m_view->picture(); }

    // One move of the player, which may take several operations. A careful player mostly
    // solves the board; a reckless one mostly runs into the tenth mistake; a helped one mostly
    // asks for hints, and so reaches the steps beyond singles that remove notes.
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
            AutoClean,
            Hint,
            EndHint
        };
        struct Weight {
            Move move;
            int careful;
            int reckless;
            int helped;

            int of(Mood mood) const {
                return mood == Mood::Careful ? careful : mood == Mood::Reckless ? reckless : helped;
            }
        };
        static constexpr Weight WEIGHTS[] = {
            {Right, 70, 10, 4},         {Wrong, 1, 30, 1},    {AnyCell, 1, 15, 1},
            {Swatch, 8, 15, 2},         {PressOnly, 3, 5, 1}, {Tick, 12, 14, 4},
            {Answers, 2, 3, 1},         {Type, 1, 3, 0},      {Step, 1, 3, 0},
            {Pause, 2, 2, 2},           {Minimise, 1, 1, 1},  {CursorKey, 6, 6, 2},
            {ColorKey, 3, 5, 1},        {JudgeKey, 2, 6, 1},  {Set, 1, 2, 1},
            {CloseAndRestore, 1, 1, 1}, {NoteKey, 6, 4, 3},   {RightClick, 4, 4, 2},
            {NoteMode, 2, 2, 1},        {ClearCell, 2, 2, 1}, {FillCandidates, 1, 1, 2},
            {ClearAll, 1, 1, 1},        {Undo, 3, 3, 3},      {Redo, 2, 2, 2},
            {UndoAndRedo, 1, 1, 1},     {AutoClean, 1, 1, 1}, {Hint, 3, 2, 200},
            {EndHint, 1, 1, 2},
        };
        int total = 0;
        for (const Weight& weight : WEIGHTS) total += weight.of(m_mood);
        int roll = pick(total);
        Move move = Set;
        for (const Weight& weight : WEIGHTS) {
            roll -= weight.of(m_mood);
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
                if (chance(80)) typeText(BOX_TEXTS[chance(60) ? pick(5) : 11 + pick(2)]);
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
            case Hint:
                // Several presses in a row, so that hints reach their fourth level.
                for (int presses = 1 + pick(HINT_LEVELS); presses > 0; --presses) hint();
                break;
            case EndHint:
                run("endHint", [&] { m_game->endHint(); });
                if (m_game->hintLevel() != 0) fail("Esc left the hint at its level");
                break;
        }
    }

    // The player's moves on the board, the swatches and the problem box, each with its checks:
    // random_play_moves.h.
    void closeAndRestore();
    void rightMove();
    void wrongMove();
    void cursorKey(CursorMove move);
    void colorKey(int number);
    void swatchPress(int swatch);
    void swatchClick(int swatch);
    void cellClick(CellIndex cell);
    template <typename Operation>
    void pause(const std::string& name, Operation operation);
    void tick();
    void toggleAnswers();
    void typeText(const BoxText& text);
    void stepUp();
    void stepDown();
    void checkBoxText();
    void setProblem();

    // The notes, their undo and what right moves clean of them, with their checks: note_play.h.
    CellIndex anyCellMostlyGrey();
    int greyCount() const;
    bool notesEditable() const;
    static bool seeEachOther(CellIndex a, CellIndex b);
    static Notes cleaned(Notes notes, CellIndex cell, int digit, bool wide);
    std::vector<std::string> noteLines(const Notes& before) const;
    bool refused(bool allowed, const Notes& before);
    void edited(const Notes& before, const Notes& expected, const std::string& change);
    template <typename Operation>
    void toggleNote(const std::string& name, CellIndex cell, int digit, Operation operation);
    void setNoteMode(bool on);
    void clearCell(CellIndex cell);
    Notes candidatesOnThePicture() const;
    void fillCandidates();
    void clearAll();
    void undoOrRedo(bool redo);
    void undoAndRedo(int count);
    void checkCleaning(CellIndex cell, bool right, const Notes& before);
    void checkNotes();

    // One press of H, the proof of a single and the move its fourth level makes, with their
    // checks: hint_play.h.
    std::string completionMessage() const;
    void hint();
    void checkSingleProof(const HintPlan& plan);
    void checkHintMove(const HintPlan& plan, const RecordingView::Picture& before,
                       const Notes& notesBefore);

    // The rules checked after every operation: random_play_checks.h.
    template <typename Operation>
    void run(const std::string& name, Operation operation);
    void fail(const std::string& what);
    void checkPictureIsTheState();
    void checkBoard();
    void checkCellsKeepTheirFill(const std::array<ColorValue, CELL_COUNT>& before);
    void checkCountersAndClock();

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
    // The hints asked for in this game, as the state must count them.
    int m_hints = 0;
    int m_hintMoves = 0;
    int m_hintRemovals = 0;
};

}  // namespace irodorin::random_play

// The members' definitions, one concern to a file.
#include "testing/hint_play.h"           // IWYU pragma: export
#include "testing/note_play.h"           // IWYU pragma: export
#include "testing/random_play_checks.h"  // IWYU pragma: export
#include "testing/random_play_moves.h"   // IWYU pragma: export
