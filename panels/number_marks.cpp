// Number marks: each palette colour's number, drawn on the squares that show the colour.
#include "panels/number_marks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desktop/look.h"
#include "desktop/shown_colours.h"
#include "game/colour_measure.h"
#include "panels/panel.h"

namespace irodorin {
namespace {

// A digit's height is about seven tenths of the face's pixel size, so this makes the digit a
// little under half the square: large enough to read at a glance on the 25-pixel squares, and
// leaving a margin of colour all round it on every square.
inline constexpr double SIZE_SHARE = 0.66;

// Snaps a length to the device's pixel grid, so that a digit's outline falls the same way on
// every square at any screen scale.
qreal toDevicePixels(qreal value, qreal ratio) { return std::round(value * ratio) / ratio; }

}  // namespace

ColorValue markInk(ColorValue color) { return markInkFor(shownColour(color)); }

QFont markFont(int innerHeight) {
    QFont font = windowFont();
    // Pixels rather than points: the size follows the square, whatever the screen's dots per
    // inch, and Qt scales device-independent pixels to the screen.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(innerHeight * SIZE_SHARE))));
    font.setBold(true);
    return font;
}

void NumberMarks::setShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    for (Panel* square : m_squares) square->update();
}

void NumberMarks::carry(Panel& square) {
    square.setMarks(this);
    m_squares.push_back(&square);
}

void NumberMarks::paint(QPainter& painter, const QRect& inner, ColorValue color) const {
    const std::optional<int> number = paletteNumber(color);
    if (!number) return;
    paintNumber(painter, QRectF(inner), inner.height(), *number);
}

void NumberMarks::paintNumber(QPainter& painter, const QRectF& area, int faceHeight,
                              int number) const {
    const Face& marks = face(faceHeight);
    const QRectF& ink = marks.inkBoxes[number - 1];
    // The ink's own box is centred, not the line's: a digit sits high in its line, above the
    // room kept for descenders.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPointF origin(toDevicePixels(area.center().x() - ink.center().x(), ratio),
                         toDevicePixels(area.center().y() - ink.center().y(), ratio));
    painter.setFont(marks.font);
    painter.setPen(toQColor(markInk(PALETTE[number - 1])));
    painter.drawText(origin, QString(QChar(u'0' + number)));
}

const NumberMarks::Face& NumberMarks::face(int innerHeight) const {
    const auto found = std::find_if(m_faces.begin(), m_faces.end(), [&](const Face& item) {
        return item.innerHeight == innerHeight;
    });
    if (found != m_faces.end()) return *found;
    Face item{innerHeight, markFont(innerHeight), {}};
    const QFontMetricsF metrics(item.font);
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        item.inkBoxes[k] = metrics.tightBoundingRect(QString(QChar(u'1' + k)));
    }
    return m_faces.emplace_back(item);
}

}  // namespace irodorin
