// A coloured rectangle with a thin border: board cells, answers, block lines, swatches, pictures.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

#include "game/color_value.h"
#include "game/notes.h"

namespace irodorin {

// The one place a game colour becomes a Qt colour. DEFAULT_PANEL is the window's own
// background, as the style's palette gives it; every other value is its own RGB. What shows one
// of the nine passes it through shownColour first, so that it shows in the chosen colour set.
QColor toQColor(ColorValue color);

// A frame `width` pixels wide just inside `outer`, of filled rectangles rather than a stroked
// outline, so that every edge falls on whole pixels at any screen scale.
void fillFrame(QPainter& painter, const QRect& outer, int width, const QColor& color);

class NoteDots;
class NumberMarks;

// Shows its colour exactly, pixel for pixel, inside a one-pixel border: one of the nine in the
// colour set shown, any other colour as it is. It reports a press of
// any mouse button at once, and a click when the left button goes down and comes up over it,
// as a push button does; a right click likewise, apart. It accepts every press and release it gets,
// so none reaches its parent. A panel that holds something a player chooses or fills is named after
// its colour, and renamed as the colour changes, so that screen readers hear what it holds; one
// that carries number marks also shows its colour's number while they are shown. A board cell
// carried by NoteDots also shows its notes, and is renamed as they change.
class Panel : public QWidget {
    Q_OBJECT

public:
    // The accessible name for a colour the panel shows.
    using SpokenName = std::function<QString(ColorValue)>;

    explicit Panel(QWidget* parent, ColorValue color = DEFAULT_PANEL);

    // The colour of the game's state; the panel shows it in the shown colour set.
    void setColor(ColorValue color);
    ColorValue color() const { return m_color; }
    // Shows and names its colour again, after the shown colour set changed.
    void reshowColour();
    // Names the panel after its colour now and after every change of it. Qt announces each
    // new name to assistive technology; an unchanged name is not set again, so a colour set
    // afresh raises no event.
    void nameAfterColor(SpokenName spokenName);
    // Names the panel again from its colour: after the language changes.
    void updateName();
    // Drawn at the top left of the inner area and cut off by the border.
    void setPicture(const QPixmap& picture);
    // Called by NumberMarks::carry: the marks this panel asks how to paint.
    void setMarks(const NumberMarks* marks);

    // Called by NoteDots::carry: how this panel paints its notes, the note look and the
    // picked-out ring.
    void setNoteDots(const NoteDots* dots, bool boardCell);
    // A board cell's notes; renames the cell, whose name says them.
    void setNotes(NoteMask notes);
    NoteMask notes() const { return m_notes; }
    // The selected-colour swatch in note mode shows its colour as a note would.
    void setNoteLook(bool noteLook);
    bool noteLook() const { return m_noteLook; }

signals:
    void pressed();
    void clicked();
    // The right button went down and came up over the panel.
    void rightClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintNoColourDash(QPainter& painter) const;

    ColorValue m_color = DEFAULT_PANEL;
    SpokenName m_spokenName;
    QPixmap m_picture;
    const NumberMarks* m_marks = nullptr;
    bool m_leftDown = false;
    const NoteDots* m_noteDots = nullptr;
    bool m_boardCell = false;
    NoteMask m_notes = 0;
    bool m_noteLook = false;
    bool m_rightDown = false;
};

}  // namespace irodorin
