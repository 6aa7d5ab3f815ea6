// A GameView for tests: logs every call as a line and keeps the picture the calls paint.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_view.h"

namespace irodorin {

// Lines read like "setCellColor 40 00FFFF", "setMessage お手つきは１０回までです。",
// "startTimer"; DEFAULT_PANEL is written "default". The picture starts as the window does.
class RecordingView : public GameView {
public:
    struct Picture {
        std::array<ColorValue, CELL_COUNT> cells;
        std::array<ColorValue, CELL_COUNT> answers;
        bool answersShown = true;
        ColorValue lines = DEFAULT_PANEL;
        ColorValue selected = START_SELECTED_COLOR;
        std::string mistakesText;
        std::string timeText;
        std::string message;
        std::string problemNumber = "1";
        bool timerRunning = false;
        int beeps = 0;
        bool paused = false;

        Picture() {
            cells.fill(DEFAULT_PANEL);
            answers.fill(DEFAULT_PANEL);
        }
    };

    static std::string colorText(ColorValue color) {
        if (color == DEFAULT_PANEL) return "default";
        char text[8];
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color.rgb));
        return text;
    }

    // The lines logged so far, and forgets them: a test asserts on one operation at a time.
    std::vector<std::string> takeLog() { return std::exchange(m_log, {}); }
    const std::vector<std::string>& log() const { return m_log; }
    const Picture& picture() const { return m_picture; }
    // What the player types into the problem-number box.
    void typeProblemNumber(std::string_view text) { m_picture.problemNumber = text; }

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
    void beep() override {
        ++m_picture.beeps;
        record("beep");
    }
    void setPaused(bool paused) override {
        m_picture.paused = paused;
        record(paused ? "setPaused true" : "setPaused false");
    }

private:
    void record(std::string line) { m_log.push_back(std::move(line)); }

    std::vector<std::string> m_log;
    Picture m_picture;
};

}  // namespace irodorin
