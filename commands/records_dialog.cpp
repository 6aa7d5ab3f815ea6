// The table of best times, opened with Ctrl+T or 「記録」 in the game menu.
#include "commands/records_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "commands/solves_page.h"
#include "desktop/look.h"
#include "game/game_clock.h"

namespace irodorin {
namespace {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

// Where a book stands in the table: the standard book, the levels in order, then outside.
int bookPlace(const Record& record) {
    if (record.book == STANDARD_BOOK_KEY) return 0;
    const auto level = levelFromName(record.book);
    return level ? 1 + static_cast<int>(*level) : 1 + LEVEL_COUNT;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

RecordsDialog::RecordsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecordsDialog"));
    setWindowTitle(QStringLiteral("記録"));
    setFont(dialogFont());

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("RecordsSummary"));
    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("RecordsTable"));
    m_table->setAccessibleName(QStringLiteral("問題ごとの最高記録"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("問題集"), QStringLiteral("問題"),
                                        QStringLiteral("最高記録"), QStringLiteral("日付"),
                                        QStringLiteral("回数")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumSize(560, 320);

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("RecordsClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* table = new QWidget;
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(m_summary);
    tableLayout->addWidget(m_table);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("RecordsPages"));
    pages->addTab(table, windowTitle());
    m_solves = new SolvesPage;
    pages->addTab(m_solves, SolvesPage::title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
}

void RecordsDialog::showRecords(std::vector<Record> records) {
    // Sorted by pointer: records are large, and sorting them in place would grow the program
    // more than this table is worth.
    std::vector<const Record*> order;
    for (const Record& record : records) order.push_back(&record);
    std::sort(order.begin(), order.end(), [](const Record* a, const Record* b) {
        const int placeA = bookPlace(*a);
        const int placeB = bookPlace(*b);
        return std::tie(placeA, a->name, a->number) < std::tie(placeB, b->name, b->number);
    });
    m_summary->setText(records.empty()
                           ? QStringLiteral("まだ記録はありません。")
                           : QStringLiteral("%1問の記録があります。").arg(records.size()));
    // The column of helped solves, once there is one: a player who never asks for a hint sees
    // the table as it ever was.
    const bool helped = std::any_of(records.begin(), records.end(),
                                    [](const Record& record) { return record.helped > 0; });
    m_table->setColumnCount(helped ? 6 : 5);
    if (helped) {
        m_table->setHorizontalHeaderItem(5, new QTableWidgetItem(QStringLiteral("ヒントあり")));
    }
    m_table->setRowCount(static_cast<int>(order.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const Record& record = *order[static_cast<std::size_t>(row)];
        m_table->setItem(row, 0, cell(toQString(bookDisplayName(record))));
        m_table->setItem(row, 1, cell(QString::number(record.number), Qt::AlignRight));
        // Solved only with help: no best time, no date.
        const bool best = record.hasBest();
        m_table->setItem(
            row, 2,
            cell(best ? toQString(formatTimeText(record.bestSeconds)) : QString(), Qt::AlignRight));
        m_table->setItem(row, 3, cell(best ? toQString(record.date) : QString()));
        m_table->setItem(row, 4, cell(QString::number(record.solves), Qt::AlignRight));
        if (helped) m_table->setItem(row, 5, cell(QString::number(record.helped), Qt::AlignRight));
    }
    m_table->resizeColumnsToContents();
    m_table->setFocus();
}

void RecordsDialog::present(std::vector<Record> records) {
    showRecords(std::move(records));
    show();
    raise();
    activateWindow();
}

}  // namespace irodorin
