// The 「統計」 page of the records window: for each book with solves, its figures and its chart.
#include "commands/solves_page.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "books/shelf.h"
#include "commands/solves_chart.h"
#include "game/game_clock.h"
#include "kept/solve_figures.h"

namespace irodorin {
namespace {

// Formats through the game clock's text and trims the spaces around it, so "0: 1: 30" stands with
// no padding.
QString timeText(std::int16_t seconds) {
    return QString::fromStdString(formatTimeText(seconds)).trimmed();
}

// Each figure and notice is a plain label that cannot be selected or clicked, named so that its
// kind can be found among the page's children.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    made->setTextInteractionFlags(Qt::NoTextInteraction);
    return made;
}

}  // namespace

// The content widget follows the scroll area's width; the reading notice stands until the first
// showSolves.
SolvesPage::SolvesPage(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("SolvesPage"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    showReading();
}

void SolvesPage::showReading() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("SolvesReading"), tr("記録を読んでいます…"), page));
    layout->addStretch();
    // Replacing the content widget deletes the previous one.
    setWidget(page);
}

void SolvesPage::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    if (m_read) {
        // A copy, so that the argument is not the very member that showSolves assigns again.
        const std::vector<SolvePoint> solves = m_solves;
        showSolves(solves, m_today);
    } else {
        showReading();
    }
}

QString SolvesPage::title() { return tr("統計"); }

void SolvesPage::showSolves(const std::vector<SolvePoint>& solves, const QString& today) {
    // Kept so that a change of language can build the same page again.
    m_solves = solves;
    m_today = today;
    m_read = true;
    // In the order the page shows the books: standard, the levels easiest first, then the rest.
    const std::array<QString, SHELF_COUNT> books{bookName(std::nullopt),  bookName(Level::Easy),
                                                 bookName(Level::Medium), bookName(Level::Hard),
                                                 bookName(Level::Expert), tr("ほかの問題")};
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // An empty result means no solve at all, and only the notice and any daily line are shown.
    std::vector<BookFigures> figures = solveFigures(solves, today.toStdString());
    if (figures.empty()) {
        layout->addWidget(label(
            QStringLiteral("SolvesNone"),
            tr("まだ解いた記録はありません。これから解く問題が一つずつここに加わります。"), page));
    }
    // Above the books, once the puzzle of the day has been solved on its day.
    if (const DayRuns daily = dailyRuns(solves, today.toStdString()); daily.longest > 0) {
        layout->addWidget(label(QStringLiteral("SolvesDaily"),
                                tr("今日の問題を続けて解いた日数 今%1日、最長%2日")
                                    .arg(daily.current)
                                    .arg(daily.longest),
                                page));
    }
    for (BookFigures& book : figures) {
        // The figure's shelf indexes the names above, so it must lie below SHELF_COUNT.
        const QString name = books[static_cast<std::size_t>(book.shelf)];
        QLabel* heading = label(QStringLiteral("SolvesBook"), name, page);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        layout->addWidget(heading);
        const auto solved = static_cast<int>(book.solves);
        // The share of solves that used a hint, rounded to the nearest whole percent: one helped
        // of four solves is 25.
        const int percent = static_cast<int>(std::lround(100.0 * static_cast<double>(book.helped) /
                                                         static_cast<double>(book.solves)));
        const QString lines[] = {
            tr("解いた問題 %n問", nullptr, static_cast<int>(book.problems)),
            tr("解いた回数 %n回", nullptr, solved),
            book.best ? tr("最高記録 %1").arg(timeText(*book.best)) : tr("最高記録 なし"),
            book.median ? tr("ヒントなしの最近20回の中央値 %1").arg(timeText(*book.median))
                        : tr("ヒントなしの最近20回の中央値 なし"),
            tr("ヒントを使った割合 %1%").arg(percent),
            tr("続けて解いた日数 今%1日、最長%2日").arg(book.days.current).arg(book.days.longest),
        };
        for (const QString& line : lines)
            layout->addWidget(label(QStringLiteral("SolvesFigure"), line, page));
        // The chart takes the book's figures by move; the loop does not read `book` after this.
        layout->addWidget(new SolvesChart(name, std::move(book), page));
    }
    // The stretch keeps the parts packed at the top when the page is taller than they are.
    layout->addStretch();
    // The old page and its charts go with it.
    setWidget(page);
}

}  // namespace irodorin
