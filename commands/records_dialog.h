// The table of best times, opened with Ctrl+T or 「記録」 in the game menu.
#pragma once

#include <QDialog>
#include <vector>

#include "kept/records.h"

class QDate;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace irodorin {

class SolvesPage;

// A date as the records show it, in the order and words of the game's language.
QString recordDateText(const QDate& date);

// Owned by the window, built on first use. A table that a screen reader reads as one: each
// column has its header and each row its problem; Esc closes it like any dialog. The table is
// one page, the statistics of every solve the other (Ctrl+Tab between them).
class RecordsDialog : public QDialog {
    Q_OBJECT

public:
    explicit RecordsDialog(QWidget* parent);

    // Fills the table afresh: standard book first, then the graded books easiest first, then
    // puzzles from outside by name; within a book by number.
    void showRecords(std::vector<Record> records);
    // Fills the table, shows the dialog and brings it to the front.
    void present(std::vector<Record> records);
    SolvesPage& solvesPage() { return *m_solves; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    // What the table shows, to be shown again in another language.
    std::vector<Record> m_records;
    QPushButton* m_close = nullptr;
    QLabel* m_summary = nullptr;
    QTableWidget* m_table = nullptr;
    QTabWidget* m_pages = nullptr;
    SolvesPage* m_solves = nullptr;
};

}  // namespace irodorin
