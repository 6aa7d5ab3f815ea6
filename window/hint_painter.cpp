// A hint's marks drawn over the board: outlines, rings and struck notes, never a fill.
#include "window/hint_painter.h"

#include <QPainter>
#include <QPen>

#include "desktop/shown_colours.h"
#include "panels/panel.h"

namespace irodorin {
namespace {

// Magenta is none of the palette's colours and stands out on all of them and on the grey; the
// black edge beside it keeps it apart from the pink.
const QColor HINT_INK(0xFF, 0x00, 0xFF);

QRect inset(const QRect& rect, int by) { return rect.adjusted(by, by, -by, -by); }

// Where to look: a magenta band outside the cells, edged in black, over the borders and lines
// around them, so the cells inside keep their whole faces.
void outline(QPainter& painter, const QRect& around) {
    fillFrame(painter, inset(around, -3), 1, Qt::black);
    fillFrame(painter, inset(around, -2), 2, HINT_INK);
}

QRect unitRect(int unit, const std::function<QRect(CellIndex)>& cellRect) {
    const int k = unit % BOARD_SIZE;
    if (unit < BOARD_SIZE) {
        return cellRect(CellIndex{k * BOARD_SIZE}).united(cellRect(CellIndex{k * BOARD_SIZE + 8}));
    }
    if (unit < 2 * BOARD_SIZE) {
        return cellRect(CellIndex{k}).united(cellRect(CellIndex{8 * BOARD_SIZE + k}));
    }
    const int first = (k / 3 * 3) * BOARD_SIZE + k % 3 * 3;
    return cellRect(CellIndex{first}).united(cellRect(CellIndex{first + 2 * BOARD_SIZE + 2}));
}

}  // namespace

QRect noteRect(const QRect& cell, int digit) {
    const QRect face = inset(cell, 1);
    const int column = (digit - 1) % 3;
    const int row = (digit - 1) / 3;
    const int left = face.x() + face.width() * column / 3;
    const int right = face.x() + face.width() * (column + 1) / 3;
    const int top = face.y() + face.height() * row / 3;
    const int bottom = face.y() + face.height() * (row + 1) / 3;
    return {left, top, right - left, bottom - top};
}

void paintHintMarks(QPainter& painter, const HintMarks& marks,
                    const std::function<QRect(CellIndex)>& cellRect) {
    for (int unit = 0; unit < UNIT_COUNT_ON_BOARD; ++unit) {
        if (marks.focusUnits.test(static_cast<std::size_t>(unit))) {
            outline(painter, unitRect(unit, cellRect));
        }
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        const QRect cell = cellRect(CellIndex{i});
        if (marks.focusCells.test(static_cast<std::size_t>(i))) outline(painter, cell);
        // A proof: a magenta ring just inside the border, black inside it.
        if (marks.proofCells.test(static_cast<std::size_t>(i))) {
            fillFrame(painter, inset(cell, 1), 2, HINT_INK);
            fillFrame(painter, inset(cell, 3), 1, Qt::black);
        }
    }
    if (marks.placeCell >= 0 && marks.placeCell < CELL_COUNT) {
        const QRect cell = cellRect(CellIndex{marks.placeCell});
        // To be filled: a ring of the colour it takes; filled by the hint: a white ring.
        const QColor ring = marks.placed || marks.placeDigit < 1 || marks.placeDigit > PALETTE_SIZE
                                ? QColor(Qt::white)
                                : toQColor(shownColour(PALETTE[marks.placeDigit - 1]));
        fillFrame(painter, inset(cell, 1), 1, Qt::black);
        fillFrame(painter, inset(cell, 2), 3, ring);
        fillFrame(painter, inset(cell, 5), 1, Qt::black);
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        const QRect cell = cellRect(CellIndex{i});
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if (marks.missing.has(CellIndex{i}, digit)) {
                const QRect place = noteRect(cell, digit);
                fillFrame(painter, place, 1, Qt::black);
                fillFrame(painter, inset(place, 1), 1, HINT_INK);
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (marks.struck.masks[i] == 0) continue;
        const QRect cell = cellRect(CellIndex{i});
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if (!marks.struck.has(CellIndex{i}, digit)) continue;
            // From corner to corner of the note's ninth, a white halo under the black stroke so
            // that it shows on the darkest note as on the grey.
            const QRectF place = QRectF(noteRect(cell, digit)).adjusted(1, 1, -1, -1);
            const QLineF stroke(place.bottomLeft(), place.topRight());
            painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(stroke);
            painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(stroke);
        }
    }
    painter.restore();
}

}  // namespace irodorin
