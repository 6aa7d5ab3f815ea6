// Number marks: each palette colour's number, drawn on the squares that show the colour.
#pragma once

#include <QFont>
#include <QRectF>
#include <array>
#include <vector>

#include "game/color_value.h"

class QPainter;
class QRect;

namespace irodorin {

class Panel;

// The ink of the mark on a colour of the game's state as the window shows it: black or white,
// whichever has the higher WCAG 2 contrast ratio with the colour shown.
ColorValue markInk(ColorValue color);

// The face of the marks on a square whose inner area (inside the border) is `innerHeight`
// device-independent pixels high: the window's face, in a size that scales with the screen.
QFont markFont(int innerHeight);

// Whether number marks show, for every square that may carry one. Form1 owns the one instance
// and hands it each cell, answer and swatch as it creates them; a panel that carries marks asks
// it, each time it paints, whether and how to draw its colour's number. Nothing is drawn or
// measured while marks are off, so a window without them pays for nothing.
class NumberMarks {
public:
    NumberMarks() = default;
    NumberMarks(const NumberMarks&) = delete;
    NumberMarks& operator=(const NumberMarks&) = delete;

    bool shown() const { return m_shown; }
    // Repaints every square that carries marks.
    void setShown(bool shown);
    // From now on the square shows its colour's number while marks are shown. The square must
    // live as long as this object is used.
    void carry(Panel& square);
    // Draws the number of `color` centred in `inner`, if it is a palette colour; other colours
    // (grey, the selected swatch's start colour, the window's own) carry no mark.
    void paint(QPainter& painter, const QRect& inner, ColorValue color) const;
    // Draws palette number `number` centred in `area`, in its colour's ink, in the face of a
    // square `faceHeight` pixels high: the marks' digits, wherever a number goes (a note's dot).
    void paintNumber(QPainter& painter, const QRectF& area, int faceHeight, int number) const;

private:
    // One per square size; the boxes are where each digit's ink lies around its origin.
    struct Face {
        int innerHeight = 0;
        QFont font;
        std::array<QRectF, PALETTE_SIZE> inkBoxes;
    };
    const Face& face(int innerHeight) const;

    bool m_shown = false;
    std::vector<Panel*> m_squares;
    mutable std::vector<Face> m_faces;
};

}  // namespace irodorin
