// Candidate notes on the board's cells, the note look of the selected colour, and the rings of
// the colour picked out.
#include "panels/note_dots.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desktop/shown_colours.h"
#include "panels/number_marks.h"
#include "panels/panel.h"

namespace irodorin {
namespace {

// A dot without its number is a little over half its ninth: 7 pixels of a 13-pixel ninth at
// scale 1, so that nine of them stand apart and each slot's gap is seen.
inline constexpr double DOT_SHARE = 0.55;
// A digit's face in a dot of its number: its height about six tenths of the dot's, read in a
// 12-pixel dot at scale 1.
inline constexpr double DIGIT_FACE_SHARE = 1.3;
// The rings sit inside the keyboard cursor's two rings, which take the rim's outer 4 pixels.
inline constexpr int RING_INSET = 4;
inline constexpr int RING_WIDTH = 2;

// A circle of `diameter` device pixels centred in the span from `start` to `end` (device
// pixels), on whole device pixels.
double centredStart(double start, double end, double diameter) {
    return std::round((start + end - diameter) / 2);
}

int faceHeightFor(const QRectF& dot) {
    return std::max(1, static_cast<int>(std::lround(dot.height() * DIGIT_FACE_SHARE)));
}

}  // namespace

QRectF noteDotRect(const QRect& inner, int digit, qreal ratio, bool withNumbers) {
    const int slot = digit - 1;
    const double left = inner.x() * ratio;
    const double top = inner.y() * ratio;
    const double width = inner.width() * ratio;
    const double height = inner.height() * ratio;
    // The ninths' edges on whole device pixels, so the nine slots are as equal as pixels allow.
    const double x0 = std::round(left + (slot % 3) * width / 3);
    const double x1 = std::round(left + (slot % 3 + 1) * width / 3);
    const double y0 = std::round(top + (slot / 3) * height / 3);
    const double y1 = std::round(top + (slot / 3 + 1) * height / 3);
    const double ninth = std::min(x1 - x0, y1 - y0);
    const double diameter = withNumbers ? ninth - std::max(1.0, std::round(ratio))
                                        : std::max(1.0, std::round(ninth * DOT_SHARE));
    return {centredStart(x0, x1, diameter) / ratio, centredStart(y0, y1, diameter) / ratio,
            diameter / ratio, diameter / ratio};
}

void NoteDots::carry(Panel& square, bool boardCell) {
    square.setNoteDots(this, boardCell);
    m_squares.push_back(&square);
}

void NoteDots::setPickedOut(std::optional<ColorValue> color) {
    if (color == m_pickedOut) return;
    m_pickedOut = color;
    for (Panel* square : m_squares) square->update();
}

bool NoteDots::paint(QPainter& painter, const QRect& inner, ColorValue color, NoteMask notes,
                     bool boardCell, bool noteLook) const {
    if (!boardCell) {
        if (!noteLook) return false;
        // The swatch as a note of its colour: a dot on the grey of an empty cell, framed by the
        // colour, so a glance tells that a click writes notes.
        const int band = std::max(2, inner.width() / 6);
        const QRect face = inner.adjusted(band, band, -band, -band);
        painter.fillRect(face, toQColor(EMPTY_CELL_COLOR));
        const qreal ratio = painter.device()->devicePixelRatioF();
        const double diameter = std::round(face.width() * 0.6 * ratio);
        const QRectF dot(
            centredStart(face.left() * ratio, (face.right() + 1) * ratio, diameter) / ratio,
            centredStart(face.top() * ratio, (face.bottom() + 1) * ratio, diameter) / ratio,
            diameter / ratio, diameter / ratio);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(shownColour(color)));
        painter.drawEllipse(dot);
        painter.restore();
        if (const std::optional<int> number = paletteNumber(color); number && m_marks.shown()) {
            m_marks.paintNumber(painter, dot, faceHeightFor(dot), *number);
        }
        return true;
    }
    const bool ringCell = m_pickedOut && *m_pickedOut == color;
    if (notes == 0 && !ringCell) return false;
    if (ringCell) {
        const ColorValue ink = markInk(color);
        fillFrame(painter, inner.adjusted(RING_INSET, RING_INSET, -RING_INSET, -RING_INSET),
                  RING_WIDTH, toQColor(ink));
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const std::optional<int> picked = m_pickedOut ? paletteNumber(*m_pickedOut) : std::nullopt;
    for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
        if ((notes & noteBit(digit)) == 0) continue;
        paintDot(painter, noteDotRect(inner, digit, ratio, m_marks.shown()), digit,
                 picked == digit);
    }
    return false;
}

void NoteDots::paintDot(QPainter& painter, const QRectF& dot, int digit, bool ringed) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(shownColour(PALETTE[digit - 1])));
    painter.drawEllipse(dot);
    if (ringed) {
        // Black stands out on the grey face round every dot; a pen this wide, centred a pixel
        // outside the dot, draws the ring just round it.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, RING_WIDTH));
        painter.drawEllipse(dot.adjusted(-1, -1, 1, 1));
    }
    painter.restore();
    if (m_marks.shown()) m_marks.paintNumber(painter, dot, faceHeightFor(dot), digit);
}

}  // namespace irodorin
