// The game's window: the board, the palette, the boxes, the buttons and the clock timer.
#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include "game/game_view.h"
#include "game/puzzle_game.h"
#include "puzzle/puzzle_book.h"
#include "window/bell.h"
#include "window/layout.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace irodorin {

class Announcer;
class Board;
class BoardAccessibility;
class Panel;

// The faces every text of the window asks for, at the toolkit's default size. The program makes
// it the application's font as well, so that what Qt itself lays out (an empty text box, a text
// box's menu) finds Japanese glyphs too and no second face is loaded.
QFont windowFont();

// The program's only window. It creates every control in its start state, then its one
// PuzzleGame, and calls start() before it returns, so the window is ready to be shown. It
// hands each event to exactly one game operation and shows what the game tells it; it keeps
// no state of the game. A key makes the operations of the mouse event it stands for. It owns its
// controls through Qt's parent links, and its bell and the game as members.
class Form1 : public QWidget, public GameView {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    void setCellColor(CellIndex cell, ColorValue color) override;
    void setAnswerColor(CellIndex cell, ColorValue color) override;
    void setAnswersShown(bool shown) override;
    void setLineColor(ColorValue color) override;
    void setSelectedColor(ColorValue color) override;
    void setMistakesText(std::string_view text) override;
    void setTimeText(std::string_view text) override;
    void setMessage(std::string_view text) override;
    std::string problemNumberText() const override;
    void setProblemNumberText(std::string_view text) override;
    // Hides QObject::startTimer(int): the window never starts a QObject timer of its own, and
    // Timer1 is the clock timer the game means.
    void startTimer() override;
    void stopTimer() override;
    void beep() override;
    void setPaused(bool paused) override;

private:
    // Plain pointers: each control is owned by its Qt parent.
    struct Controls {
        std::array<QWidget*, ONE_OFF_COUNT> oneOff{};
        std::array<Panel*, CELL_COUNT> cells{};
        std::array<Panel*, CELL_COUNT> answers{};
        std::array<Panel*, 2 * LINE_COUNT> lines{};
        std::array<Panel*, SWATCH_COUNT> swatches{};
        Board* board = nullptr;
        BoardAccessibility* boardAccessibility = nullptr;
        QLineEdit* problemNumber = nullptr;
        QLineEdit* mistakes = nullptr;
        QLineEdit* time = nullptr;
        QLabel* message = nullptr;
        QTimer* timer = nullptr;
        Announcer* announcer = nullptr;
    };

    static Controls createControls(Form1& form);
    void connectEvents();
    // A cell's description holds its answer while the answer squares are shown.
    void describeAnswer(CellIndex cell);

    const PuzzleBook m_book;
    const Controls m_controls;
    Bell m_bell;
    // Built after the controls, so nothing the game tells the window can find one missing.
    PuzzleGame m_game;
};

}  // namespace irodorin
