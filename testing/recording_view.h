// A GameView for tests: logs every call as a line and keeps the picture the calls paint.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_view.h"

namespace irodorin {

// Lines read like "setCellColor 40 00FFFF", "setMessage お手つきは１０回までです。",
// "startTimer"; DEFAULT_PANEL is written "default". Notes are written as their digits in order
// ("setCellNotes 40 259", "setCellNotes 40 -" for none), and a note change as its kind and the
// fields that kind has ("notesChanged added 40 2", "notesChanged undone filled 120"). The
// picture starts as the window does.
class RecordingView : public GameView {
public:
    // The state the calls have painted. Each setter overwrites its own field with its latest
    // argument, except `beeps`, which counts calls. Fields without an initializer are filled by
    // the constructor or start empty.
    struct Picture {
        std::array<ColorValue, CELL_COUNT> cells;
        std::array<ColorValue, CELL_COUNT> answers;
        // Answers start out shown; only setAnswersShown(false) hides them.
        bool answersShown = true;
        ColorValue lines = DEFAULT_PANEL;
        ColorValue selected = START_SELECTED_COLOR;
        std::string mistakesText;
        std::string timeText;
        std::string message;
        // Written both by setProblemNumberText and by typeProblemNumber, and read back by
        // problemNumberText; only the setter adds a line to the log.
        std::string problemNumber = "1";
        bool timerRunning = false;
        // Counts every beep() since construction and is never reset, so a test can compare the
        // count before and after an operation.
        int beeps = 0;
        bool paused = false;
        std::array<NoteMask, CELL_COUNT> notes{};
        bool noteMode = false;
        HintMarks hintMarks;
        HintPlan hintPlan;
        // Level 0 means no hint is shown: setHintText then leaves hintText empty.
        int hintLevel = 0;
        std::string hintText;

        // The colour arrays have no member initializer, so both are filled here with
        // DEFAULT_PANEL, which colorText logs as "default".
        Picture() {
            cells.fill(DEFAULT_PANEL);
            answers.fill(DEFAULT_PANEL);
        }
    };

    // DEFAULT_PANEL is checked first so it never shows as hex. Any other colour is its rgb as six
    // upper-case, zero-padded hex digits, so rgb 0xFF becomes "0000FF".
    static std::string colorText(ColorValue color) {
        if (color == DEFAULT_PANEL) return "default";
        char text[8];
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color.rgb));
        return text;
    }

    // Tests the bits for digits 1 to 9 in rising order, so the text is always sorted: a mask with
    // the bits of 7 and 1 gives "17", and a mask with none gives "-".
    static std::string notesText(NoteMask notes) {
        std::string text;
        for (int digit = 1; digit <= 9; ++digit) {
            if ((notes & noteBit(digit)) != 0) text += static_cast<char>('0' + digit);
        }
        return text.empty() ? "-" : text;
    }

    // Undone and Redone get a prefix and any other act gets none. Cell, digit and count are all
    // formatted up front, but each kind writes only the fields it has.
    static std::string changeText(const NoteChange& change) {
        using Kind = NoteChange::Kind;
        std::string text;
        if (change.act == NoteChange::Act::Undone) text = "undone ";
        if (change.act == NoteChange::Act::Redone) text = "redone ";
        const std::string cell = std::to_string(change.cell.value);
        const std::string digit = std::to_string(change.digit);
        const std::string count = std::to_string(change.count);
        switch (change.kind) {
            case Kind::Added:
                return text + "added " + cell + " " + digit;
            case Kind::Removed:
                return text + "removed " + cell + " " + digit;
            case Kind::CellCleared:
                return text + "cellCleared " + cell + " " + count;
            case Kind::Filled:
                return text + "filled " + count;
            case Kind::AllCleared:
                return text + "allCleared " + count;
            case Kind::Cleaned:
                return text + "cleaned " + cell + " " + digit + " " + count;
        }
        // Reached only when kind matches none of the six cases above.
        return text + "?";
    }

    // "-" for none; else the parts a hint shows, each only when there: "focus=40 units=2,20
    // proof=1,2 struck=40:25 missing=40:2 place=40:2 placed".
    static std::string marksText(const HintMarks& marks) {
        // Empty marks are logged as "-", so a line never ends in a bare space.
        if (marks.empty()) return "-";
        std::string text;
        // Skips an empty list and puts a space only between parts, so absent parts leave no gaps.
        const auto part = [&text](const std::string& name, const std::string& list) {
            if (list.empty()) return;
            if (!text.empty()) text += ' ';
            text += name + "=" + list;
        };
        // Works on any set with size() and test(), listing the indices that are set,
        // comma-separated and in rising order, such as "2,20".
        const auto cells = [](const auto& set) {
            std::string list;
            for (std::size_t i = 0; i < set.size(); ++i) {
                if (!set.test(i)) continue;
                if (!list.empty()) list += ',';
                list += std::to_string(i);
            }
            return list;
        };
        // Lists each cell that has a nonzero mask as "cell:digits", for example "40:25".
        const auto notes = [](const Notes& notes) {
            std::string list;
            for (int i = 0; i < CELL_COUNT; ++i) {
                if (notes.masks[i] == 0) continue;
                if (!list.empty()) list += ',';
                list += std::to_string(i) + ":" + notesText(notes.masks[i]);
            }
            return list;
        };
        part("focus", cells(marks.focusCells));
        part("units", cells(marks.focusUnits));
        part("proof", cells(marks.proofCells));
        part("struck", notes(marks.struck));
        part("missing", notes(marks.missing));
        // A negative placeCell means the hint places nothing, so no place part is written.
        if (marks.placeCell >= 0) {
            part("place", std::to_string(marks.placeCell) + ":" + std::to_string(marks.placeDigit));
        }
        if (marks.placed) text += " placed";
        return text;
    }

    // The lines logged so far, and forgets them: a test asserts on one operation at a time.
    std::vector<std::string> takeLog() { return std::exchange(m_log, {}); }
    // Reads the log without clearing it, unlike takeLog.
    const std::vector<std::string>& log() const { return m_log; }
    const Picture& picture() const { return m_picture; }
    // What the player types into the problem-number box.
    void typeProblemNumber(std::string_view text) { m_picture.problemNumber = text; }

    // Each override below does the same two things: it updates the picture, then logs one line.
    // cell.value must be below CELL_COUNT because it indexes the arrays directly.
    void setCellColor(CellIndex cell, ColorValue color) override {
        m_picture.cells[cell.value] = color;
        record("setCellColor " + std::to_string(cell.value) + " " + colorText(color));
    }
    void setAnswerColor(CellIndex cell, ColorValue color) override {
        m_picture.answers[cell.value] = color;
        record("setAnswerColor " + std::to_string(cell.value) + " " + colorText(color));
    }
    void setAnswersShown(bool shown) override {
        m_picture.answersShown = shown;
        record(shown ? "setAnswersShown true" : "setAnswersShown false");
    }
    void setLineColor(ColorValue color) override {
        m_picture.lines = color;
        record("setLineColor " + colorText(color));
    }
    void setSelectedColor(ColorValue color) override {
        m_picture.selected = color;
        record("setSelectedColor " + colorText(color));
    }
    void setMistakesText(std::string_view text) override {
        m_picture.mistakesText = text;
        record("setMistakesText " + std::string(text));
    }
    void setTimeText(std::string_view text) override {
        m_picture.timeText = text;
        record("setTimeText " + std::string(text));
    }
    void setMessage(std::string_view text) override {
        m_picture.message = text;
        record("setMessage " + std::string(text));
    }
    // A read, so it logs nothing; it returns the last text that was either set or typed.
    std::string problemNumberText() const override { return m_picture.problemNumber; }
    void setProblemNumberText(std::string_view text) override {
        m_picture.problemNumber = text;
        record("setProblemNumberText " + std::string(text));
    }
    void startTimer() override {
        m_picture.timerRunning = true;
        record("startTimer");
    }
    void stopTimer() override {
        m_picture.timerRunning = false;
        record("stopTimer");
    }
    // Has no picture state of its own beyond the running count.
    void beep() override {
        ++m_picture.beeps;
        record("beep");
    }
    void setPaused(bool paused) override {
        m_picture.paused = paused;
        record(paused ? "setPaused true" : "setPaused false");
    }
    void setCellNotes(CellIndex cell, NoteMask notes) override {
        m_picture.notes[cell.value] = notes;
        record("setCellNotes " + std::to_string(cell.value) + " " + notesText(notes));
    }
    // Only logs. The picture's notes change only through setCellNotes, so a test checks the log to
    // see which change was reported.
    void notesChanged(const NoteChange& change) override {
        record("notesChanged " + changeText(change));
    }
    void setNoteMode(bool on) override {
        m_picture.noteMode = on;
        record(on ? "setNoteMode true" : "setNoteMode false");
    }

    void setHintMarks(const HintMarks& marks) override {
        m_picture.hintMarks = marks;
        record("setHintMarks " + marksText(marks));
    }
    // Plan and level are always stored. At level 0 the wording is not consulted and the text is
    // cleared, so the logged line is "setHintText " followed by nothing.
    void setHintText(const HintPlan& plan, int level) override {
        m_picture.hintPlan = plan;
        m_picture.hintLevel = level;
        m_picture.hintText = level == 0 ? std::string() : m_hintWording(plan, level);
        record("setHintText " + m_picture.hintText);
    }

    // The words a hint level is logged with: by default only its level ("level 2"), since the
    // rules make no words; a test of the words gives the window side's.
    using HintWording = std::function<std::string(const HintPlan&, int)>;
    // Affects only later setHintText calls; a hintText already stored stays as it was.
    void wordHintsWith(HintWording wording) { m_hintWording = std::move(wording); }

private:
    // Appends in call order, so the log is the exact sequence of calls the game made.
    void record(std::string line) { m_log.push_back(std::move(line)); }

    std::vector<std::string> m_log;
    Picture m_picture;
    // Default wording: the level alone, so level 2 gives "level 2".
    HintWording m_hintWording = [](const HintPlan&, int level) {
        return "level " + std::to_string(level);
    };
};

}  // namespace irodorin
