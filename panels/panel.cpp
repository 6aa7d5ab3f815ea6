// A coloured rectangle with a thin border: board cells, answers, block lines, swatches, pictures.
#include "panels/panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <utility>

#include "desktop/shown_colours.h"
#include "panels/note_dots.h"
#include "panels/number_marks.h"

namespace irodorin {

QColor toQColor(ColorValue color) {
    if (color == DEFAULT_PANEL) return QApplication::palette().color(QPalette::Window);
    return QColor::fromRgb(color.rgb);
}

void fillFrame(QPainter& painter, const QRect& outer, int width, const QColor& color) {
    const int x = outer.x();
    const int y = outer.y();
    const int w = outer.width();
    const int h = outer.height();
    painter.fillRect(x, y, w, width, color);
    painter.fillRect(x, y + h - width, w, width, color);
    painter.fillRect(x, y + width, width, h - 2 * width, color);
    painter.fillRect(x + w - width, y + width, width, h - 2 * width, color);
}

Panel::Panel(QWidget* parent, ColorValue color) : QWidget(parent) {
    setAutoFillBackground(true);
    // Set even for DEFAULT_PANEL: an answer that inherited its colour would take on the colour
    // of the cell it sits in.
    setColor(color);
}

void Panel::setColor(ColorValue color) {
    m_color = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, toQColor(shownColour(color)));
    setPalette(colors);
    updateName();
}

void Panel::reshowColour() {
    setColor(m_color);
    update();
}

void Panel::nameAfterColor(SpokenName spokenName) {
    m_spokenName = std::move(spokenName);
    updateName();
}

void Panel::updateName() {
    if (!m_spokenName) return;
    const QString name = m_spokenName(m_color);
    if (name != accessibleName()) setAccessibleName(name);
}

void Panel::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void Panel::setMarks(const NumberMarks* marks) {
    m_marks = marks;
    update();
}

void Panel::setNoteDots(const NoteDots* dots, bool boardCell) {
    m_noteDots = dots;
    m_boardCell = boardCell;
    update();
}

void Panel::setNotes(NoteMask notes) {
    if (notes == m_notes) return;
    m_notes = notes;
    update();
    updateName();
}

void Panel::setNoteLook(bool noteLook) {
    if (noteLook == m_noteLook) return;
    m_noteLook = noteLook;
    update();
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!m_picture.isNull()) painter.drawPixmap(1, 1, m_picture);
    // Notes lie on the cell itself, under its answer square, which is a child drawn over it.
    const bool numbered =
        m_noteDots != nullptr && m_noteDots->paint(painter, rect().adjusted(1, 1, -1, -1), m_color,
                                                   m_notes, m_boardCell, m_noteLook);
    // The one place the marks flag is read: with marks off a panel paints as it always has.
    if (!numbered && m_marks != nullptr && m_marks->shown()) {
        m_marks->paint(painter, rect().adjusted(1, 1, -1, -1), m_color);
    }
    if (showsNoColourYet(m_color)) paintNoColourDash(painter);
    // Filled rectangles rather than a stroked outline: they stay exactly one pixel wide, aligned
    // to whole pixels, at every screen scale.
    const QColor border = palette().color(QPalette::WindowText);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, border);
    painter.fillRect(0, h - 1, w, 1, border);
    painter.fillRect(0, 1, 1, h - 2, border);
    painter.fillRect(w - 1, 1, 1, h - 2, border);
}

// A black dash across the middle, half the square wide: no colour yet, told by its shape.
void Panel::paintNoColourDash(QPainter& painter) const {
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int thickness = std::max(2, inner.height() / 8);
    const int length = inner.width() / 2;
    painter.fillRect(inner.x() + (inner.width() - length) / 2,
                     inner.y() + (inner.height() - thickness) / 2, length, thickness, Qt::black);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_leftDown = true;
    if (event->button() == Qt::RightButton) m_rightDown = true;
    emit pressed();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && m_rightDown) {
        m_rightDown = false;
        if (rect().contains(event->position().toPoint())) emit rightClicked();
        return;
    }
    if (event->button() != Qt::LeftButton || !m_leftDown) return;
    m_leftDown = false;
    // Qt sends the release to the panel that took the press, wherever the pointer is now.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace irodorin
