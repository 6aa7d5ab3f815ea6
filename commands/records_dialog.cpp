// The table of best times, opened with Ctrl+T or 「記録」 in the game menu.
#include "commands/records_dialog.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "books/shelf.h"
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

// The stored five and the graded books in the game's language; a file by its own name.
QString bookText(const Record& record) {
    if (record.book == STANDARD_BOOK_KEY) return bookName(std::nullopt);
    if (const auto level = levelFromName(record.book); level && record.book == levelKey(*level)) {
        return bookName(*level);
    }
    // The kept files name a pasted puzzle's book in the design's words.
    if (record.book == OUTSIDE_BOOK_KEY && (record.name.empty() || record.name == "貼り付け")) {
        return pasteName();
    }
    return toQString(bookDisplayName(record));
}

// The kept date, YYYY-MM-DD, in the order and words of the game's language.
QString dateText(const std::string& kept) {
    const QDate date = QDate::fromString(toQString(kept), Qt::ISODate);
    return date.isValid() ? recordDateText(date) : toQString(kept);
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

QString recordDateText(const QDate& date) {
    //: A date's format, as QDate::toString reads it; month names are English.
    return QLocale::c().toString(date, RecordsDialog::tr("yyyy-MM-dd"));
}

RecordsDialog::RecordsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecordsDialog"));
    setFont(dialogFont());

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("RecordsSummary"));
    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("RecordsTable"));
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumSize(560, 320);

    auto* close = new QPushButton(this);
    m_close = close;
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
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("RecordsPages"));
    m_pages->addTab(table, QString());
    m_solves = new SolvesPage;
    m_pages->addTab(m_solves, QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    retranslate();
}

void RecordsDialog::retranslate() {
    setWindowTitle(tr("記録"));
    m_pages->setTabText(0, windowTitle());
    m_pages->setTabText(1, SolvesPage::title());
    m_table->setAccessibleName(tr("問題ごとの最高記録"));
    m_table->setHorizontalHeaderLabels(
        {tr("問題集"), tr("問題"), tr("最高記録"), tr("日付"), tr("回数"), tr("ヒントあり")});
    m_close->setText(tr("閉じる"));
}

// An open table follows the language the player chooses.
void RecordsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        showRecords(m_records);
    }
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
    m_summary->setText(
        records.empty() ? tr("まだ記録はありません。")
                        : tr("%n問の記録があります。", nullptr, static_cast<int>(records.size())));
    // The column of helped solves, once there is one: a player who never asks for a hint sees
    // the table as it ever was.
    const bool helped = std::any_of(records.begin(), records.end(),
                                    [](const Record& record) { return record.helped > 0; });
    m_table->setColumnCount(helped ? 6 : 5);
    if (helped) {
        m_table->setHorizontalHeaderItem(5, new QTableWidgetItem(tr("ヒントあり")));
    }
    m_table->setRowCount(static_cast<int>(order.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const Record& record = *order[static_cast<std::size_t>(row)];
        m_table->setItem(row, 0, cell(bookText(record)));
        m_table->setItem(row, 1, cell(QString::number(record.number), Qt::AlignRight));
        // Solved only with help: no best time, no date.
        const bool best = record.hasBest();
        m_table->setItem(
            row, 2,
            cell(best ? toQString(formatTimeText(record.bestSeconds)) : QString(), Qt::AlignRight));
        m_table->setItem(row, 3, cell(best ? dateText(record.date) : QString()));
        m_table->setItem(row, 4, cell(QString::number(record.solves), Qt::AlignRight));
        if (helped) m_table->setItem(row, 5, cell(QString::number(record.helped), Qt::AlignRight));
    }
    m_table->resizeColumnsToContents();
    m_table->setFocus();
    m_records = std::move(records);
}

void RecordsDialog::present(std::vector<Record> records) {
    showRecords(std::move(records));
    show();
    raise();
    activateWindow();
}

}  // namespace irodorin
