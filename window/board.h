// The board as one widget for the keyboard: the cursor over the cells and the pause cover.
#pragma once

#include <QWidget>
#include <array>

#include "game/board_cursor.h"
#include "game/hint_marks.h"
#include "puzzle/cell_index.h"

namespace irodorin {

class Panel;

// Lies over the cells and block lines of Form1, which created it after them, and holds
// pointers to the 81 cell Panels, which stay Form1's own children. Tab gives it focus; a mouse
// click never does. While the game runs it is transparent for the mouse, so every click goes
// to the cell beneath as if the board were not there, and it paints nothing but the keyboard
// cursor. While paused it paints one cover over the whole board and swallows the clicks on it.
//
// It calls no game operation: each key it takes becomes a signal, which Form1 binds to the
// same operations as the mouse action that the key stands for. The Pause key is not among them:
// it works wherever the focus is, so Form1 binds it for the whole window.
class Board : public QWidget {
    Q_OBJECT

public:
    Board(QWidget* parent, const std::array<Panel*, CELL_COUNT>& cells);

    CellIndex cursor() const { return m_cursor; }
    Panel* cell(CellIndex cell) const { return m_cells[cell.value]; }
    bool cursorShown() const;
    // What the game tells the window; the cover hides the cells, their answers and the lines.
    void setPaused(bool paused);
    // A hint's marks, painted over the cells beneath the cursor; empty marks paint nothing.
    void setHintMarks(const HintMarks& marks);
    const HintMarks& hintMarks() const { return m_hintMarks; }

signals:
    void cursorMoved(irodorin::CellIndex cell);
    // Digit key 1 to 9, for the palette colour of that number.
    void colorKey(int number);
    // Space or Enter judged the cell under the cursor.
    void judgeKey(irodorin::CellIndex cell);
    void pauseKey();
    // N turns note mode on or off.
    void noteModeKey();
    // Ctrl with digit 1 to 9 (main row or keypad): that colour's note in the cell under the
    // cursor.
    void noteKey(irodorin::CellIndex cell, int digit);
    // Backspace or Delete: the notes of the cell under the cursor.
    void clearNotesKey(irodorin::CellIndex cell);
    // H asked for a hint.
    void hintKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect cellRect(CellIndex cell) const;
    void moveCursorBy(CursorMove move);
    void setKeyboardInUse(bool inUse);
    // The note keys held with Ctrl, which the board takes before the window's shortcuts.
    bool noteKeyPressed(QKeyEvent* event);

    std::array<Panel*, CELL_COUNT> m_cells;
    CellIndex m_cursor{0};
    // Whether the player's last input was a key rather than a mouse press: the cursor shows
    // only then, so a game played with the mouse looks as it always has.
    bool m_keyboardInUse = false;
    bool m_paused = false;
    HintMarks m_hintMarks;
};

}  // namespace irodorin
