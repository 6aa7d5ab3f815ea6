// The board as assistive technology meets it: a table of 9 x 9 cells with a focused cell.
#pragma once

#include <QObject>

#include "puzzle/cell_index.h"

namespace irodorin {

class Board;

// Makes the board a table to screen readers, rows and columns known, whose cell under the
// cursor is the focused object while the board has the focus, so that a screen reader reads
// each cell as the cursor reaches it. The cells stay Form1's children, so the table is made of
// accessible interfaces alone: the board's, each cell's and the window's, which lists the
// board in place of its cells.
//
// Form1 creates it with the board, as the board's child, and tells it when the game pauses or
// resumes: while paused the cover hides the board, and the table shows no cells either, so that
// a stopped clock cannot be used to read the board.
class BoardAccessibility : public QObject {
    Q_OBJECT

public:
    explicit BoardAccessibility(Board* board);

    // Lets Qt make the board's, the cells' and the window's accessible interfaces; once is
    // enough. It must come before the cells are named: Qt makes a control's interface when its
    // name is first set, and keeps that one.
    static void installFactory();

    Board* board() const { return m_board; }
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    // Whether a screen reader is on the cell: the board has the focus and its cursor is there.
    bool cellFocused(CellIndex cell) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusCursorCell();

    Board* m_board;
    bool m_paused = false;
};

}  // namespace irodorin
