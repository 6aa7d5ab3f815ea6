// Candidate notes on the board's cells, the note look of the selected colour, and the rings of
// the colour picked out.
#pragma once

#include <QRect>
#include <optional>
#include <vector>

#include "game/color_value.h"
#include "game/notes.h"

class QPainter;

namespace irodorin {

class NumberMarks;
class Panel;

// Where note `digit` (1 to 9) of a square whose inside is `inner` logical pixels lies, at a
// screen scale of `ratio`: a circle centred in the ninth of the inside that belongs to the
// number, in reading order, on whole device pixels. With number marks the circle is larger, to
// hold its digit. Tests read the dots' pixels at these places.
QRectF noteDotRect(const QRect& inner, int digit, qreal ratio, bool withNumbers);

// How the squares that carry notes paint them. Form1 owns the one instance and hands it the
// cells and the selected-colour swatch; each asks it, as it paints, what to draw over its
// colour. A square with no notes, no note look and no colour picked out draws nothing more, so
// a board without notes looks as it always has.
//
// The colour picked out (「選んだ色を強調」) is the one flag of that option: while set, every
// carried cell holding that colour gets a ring inside its rim, and each note of that colour a
// ring round its dot; nothing is filled.
class NoteDots {
public:
    explicit NoteDots(const NumberMarks& marks) : m_marks(marks) {}
    NoteDots(const NoteDots&) = delete;
    NoteDots& operator=(const NoteDots&) = delete;

    // From now on the square asks how to paint its notes: a board cell, or the selected-colour
    // swatch, which takes the note look in note mode. It must live as long as this object is
    // used.
    void carry(Panel& square, bool boardCell);
    // Repaints every square carried when it changes.
    void setPickedOut(std::optional<ColorValue> color);
    std::optional<ColorValue> pickedOut() const { return m_pickedOut; }

    // Draws `notes` as dots on the grey face `inner` of a board cell, with the picked-out rings;
    // or, on the swatch with `noteLook`, `color` as a note shows it. True when it drew the
    // colour's number itself, so that the square's own mark is not drawn as well.
    bool paint(QPainter& painter, const QRect& inner, ColorValue color, NoteMask notes,
               bool boardCell, bool noteLook) const;

private:
    void paintDot(QPainter& painter, const QRectF& dot, int digit, bool ringed) const;

    const NumberMarks& m_marks;
    std::vector<Panel*> m_squares;
    std::optional<ColorValue> m_pickedOut;
};

}  // namespace irodorin
