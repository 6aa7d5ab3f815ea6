// The 「統計」 page of the records window: for each book with solves, its figures and its chart.
#pragma once

#include <QScrollArea>
#include <QString>
#include <vector>

#include "kept/solve_figures.h"

namespace irodorin {

// Owned by the records window, beside the table of best times. Filled afresh from the history of
// solves each time the window is shown; the figures are labels a screen reader reads in order,
// each book's chart after them takes the focus by Tab. With no solve at all it says so.
class SolvesPage : public QScrollArea {
    Q_OBJECT

public:
    // Says that the history is being read until the first showSolves.
    explicit SolvesPage(QWidget* parent = nullptr);

    // The page's name on its tab.
    static QString title();
    // `today` is the local date, YYYY-MM-DD, from which the days in a row are counted.
    void showSolves(const std::vector<SolvePoint>& solves, const QString& today);

protected:
    // The page's words follow the language the player chooses.
    void changeEvent(QEvent* event) override;

private:
    void showReading();

    std::vector<SolvePoint> m_solves;
    QString m_today;
    bool m_read = false;
};

}  // namespace irodorin
