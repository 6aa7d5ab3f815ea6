// A book's solves drawn in order: a dot at each time, hollow where a hint was used, and the
// running median of the recent unhelped times as a line.
#pragma once

#include <QWidget>
#include <vector>

#include "kept/solve_figures.h"

namespace irodorin {

// Owned by the statistics page, one per book with solves. It paints from its value alone (the
// book's solves and their figures) and says the same in words as its accessible description,
// so a screen reader that Tab brings to it reads what it shows. What falls on the same few
// pixels is drawn once: a history of any length costs no more than the pixels it covers.
class SolvesChart : public QWidget {
    Q_OBJECT

public:
    // The plot's margins in logical pixels, fixed so that a time stands at the same place
    // whatever font the desktop gives: the time axis's labels on the left, the dates below.
    static constexpr int LEFT = 64;
    static constexpr int RIGHT = 12;
    static constexpr int TOP = 10;
    static constexpr int BOTTOM = 26;

    SolvesChart(const QString& book, BookFigures figures, QWidget* parent);

    QSize sizeHint() const override;
    // The top of the time axis: the solves' longest time rounded up to a whole step.
    int axisSeconds() const { return m_axisSeconds; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString description() const;

    BookFigures m_figures;
    int m_axisSeconds = 0;
    int m_axisStep = 0;
};

}  // namespace irodorin
