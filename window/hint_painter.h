// A hint's marks drawn over the board: outlines, rings and struck notes, never a fill.
#pragma once

#include <QRect>
#include <functional>

#include "game/hint_marks.h"
#include "puzzle/cell_index.h"

class QPainter;

namespace irodorin {

// Paints `marks` with `painter` on the board, where `cellRect` gives each cell's rectangle,
// border included. Straight edges are filled rectangles on whole pixels, crisp at every scale;
// only the strokes through notes are drawn smoothed.
void paintHintMarks(QPainter& painter, const HintMarks& marks,
                    const std::function<QRect(CellIndex)>& cellRect);

// Where note `digit` (1 to 9) stands in a cell: the ninth of its face, inside its one-pixel
// border, numbered in reading order, as the notes are drawn.
QRect noteRect(const QRect& cell, int digit);

}  // namespace irodorin
