// The board as one widget for the keyboard: the cursor over the cells and the pause cover.
#include "window/board.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "panels/panel.h"
#include "window/hint_painter.h"
#include "window/layout.h"

namespace irodorin {
namespace {

// The cursor's two rings, each this wide: black against light colours, white inside it against
// dark ones, so that one of them stands out on every colour a cell can have.
constexpr int CURSOR_RING = 2;

// Keys that only change the meaning of another key do not count as using the keyboard.
bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
    }
}

}  // namespace

Board::Board(QWidget* parent, const std::array<Panel*, CELL_COUNT>& cells)
    : QWidget(parent), m_cells(cells) {
    setObjectName(QStringLiteral("Board"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool Board::cursorShown() const { return m_keyboardInUse && !m_paused && hasFocus(); }

void Board::setPaused(bool paused) {
    m_paused = paused;
    setAttribute(Qt::WA_TransparentForMouseEvents, !paused);
    update();
}

void Board::setHintMarks(const HintMarks& marks) {
    if (marks == m_hintMarks) return;
    m_hintMarks = marks;
    update();
}

QRect Board::cellRect(CellIndex cell) const {
    return m_cells[cell.value]->geometry().translated(-pos());
}

void Board::moveCursorBy(CursorMove move) {
    const CellIndex moved = moveCursor(m_cursor, move);
    if (moved == m_cursor) return;
    update(cellRect(m_cursor));
    m_cursor = moved;
    update(cellRect(m_cursor));
    emit cursorMoved(m_cursor);
}

// Mouse presses are watched only while the keyboard is in use, so a game played with the mouse
// pays nothing for the cursor.
void Board::setKeyboardInUse(bool inUse) {
    if (inUse == m_keyboardInUse) return;
    m_keyboardInUse = inUse;
    if (inUse) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    update(cellRect(m_cursor));
}

bool Board::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        setKeyboardInUse(false);
    }
    return QWidget::eventFilter(watched, event);
}

void Board::focusInEvent(QFocusEvent* event) {
    // Tab is a key like any other; focus that comes back with the window keeps the last choice.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        setKeyboardInUse(true);
    }
    update(cellRect(m_cursor));
}

void Board::focusOutEvent(QFocusEvent* /*event*/) { update(cellRect(m_cursor)); }

// Ctrl with a digit is a note of that colour, on the main row and the keypad alike (the keypad
// adds its own modifier). Shift+digit is left alone: on many layouts it never arrives as a digit.
bool Board::noteKeyPressed(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (held != Qt::ControlModifier || key < Qt::Key_1 || key > Qt::Key_9) return false;
    setKeyboardInUse(true);
    if (!m_paused && !event->isAutoRepeat()) emit noteKey(m_cursor, key - Qt::Key_0);
    return true;
}

void Board::keyPressEvent(QKeyEvent* event) {
    if (noteKeyPressed(event)) return;
    const int key = event->key();
    // Keys held with Ctrl, Alt or Meta are the window's shortcuts, not moves on the board.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
        isModifierKey(key)) {
        event->ignore();
        return;
    }
    setKeyboardInUse(true);
    // A held key repeats, but a mouse button held down clicks only once: only the cursor moves
    // on a repeat, so that no held key can run up mistakes.
    const bool once = !event->isAutoRepeat();
    if (m_paused) {
        if (key == Qt::Key_P && once) emit pauseKey();
        return;
    }
    switch (key) {
        case Qt::Key_Left:
            moveCursorBy(CursorMove::Left);
            break;
        case Qt::Key_Right:
            moveCursorBy(CursorMove::Right);
            break;
        case Qt::Key_Up:
            moveCursorBy(CursorMove::Up);
            break;
        case Qt::Key_Down:
            moveCursorBy(CursorMove::Down);
            break;
        case Qt::Key_Home:
            moveCursorBy(CursorMove::RowStart);
            break;
        case Qt::Key_End:
            moveCursorBy(CursorMove::RowEnd);
            break;
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
        case Qt::Key_5:
        case Qt::Key_6:
        case Qt::Key_7:
        case Qt::Key_8:
        case Qt::Key_9:
            if (once) emit colorKey(key - Qt::Key_0);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (once) emit judgeKey(m_cursor);
            break;
        case Qt::Key_P:
            if (once) emit pauseKey();
            break;
        case Qt::Key_N:
            if (once) emit noteModeKey();
            break;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (once) emit clearNotesKey(m_cursor);
            break;
        case Qt::Key_H:
            if (once) emit hintKey();
            break;
        default:
            event->ignore();
            break;
    }
}

// Only while paused does the mouse reach the board, and then its clicks fall on the cover.
void Board::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Board::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void Board::paintEvent(QPaintEvent* /*event*/) {
    if (m_paused) {
        QPainter painter(this);
        const QColor ink = palette().color(QPalette::WindowText);
        painter.fillRect(rect(), toQColor(DEFAULT_PANEL));
        fillFrame(painter, rect(), 1, ink);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter,
                         QCoreApplication::translate("Layout", PAUSED_TEXT.data()));
        return;
    }
    if (m_hintMarks.empty() && !cursorShown()) return;
    QPainter painter(this);
    if (!m_hintMarks.empty()) {
        paintHintMarks(painter, m_hintMarks, [this](CellIndex cell) { return cellRect(cell); });
    }
    if (!cursorShown()) return;
    // Inside the cell's border, which the block lines may cover.
    const QRect inner = cellRect(m_cursor).adjusted(1, 1, -1, -1);
    fillFrame(painter, inner, CURSOR_RING, Qt::black);
    fillFrame(painter, inner.adjusted(CURSOR_RING, CURSOR_RING, -CURSOR_RING, -CURSOR_RING),
              CURSOR_RING, Qt::white);
}

}  // namespace irodorin
