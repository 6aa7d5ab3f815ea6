// The statistics page and its chart: dots where the times say and the median line at scales 1
// and 2, the words a screen reader gets, the figures in order, and a page with no solve.
#include "commands/solves_chart.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "commands/solves_page.h"

namespace irodorin {
namespace {

Solve solve(const char* book, std::int16_t seconds, std::int16_t hints, const char* date) {
    Solve made;
    made.book = book;
    made.number = 1;
    made.seconds = seconds;
    made.hints = hints;
    made.date = date;
    made.time = "12:00";
    return made;
}

// A helped 1:50 first, then 0:30, 1:30 and 1:40 unhelped: an axis to 2:00 in steps of 0:30.
const std::vector<Solve> HISTORY = {
    solve("hard", 110, 1, "2026-12-01"),
    solve("hard", 30, 0, "2026-12-01"),
    solve("hard", 90, 0, "2026-12-02"),
    solve("hard", 100, 0, "2026-12-04"),
};

int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// On a 400 × 200 chart the plot is 324 × 164 from (64, 10): four solves stand at x 104, 185,
// 266 and 347; 1:50 at y 24, 1:40 at 38, 1:30 at 51, 1:00 at 92 and 0:30 at 133, with the
// axis's faint lines at 10, 51, 92, 133 and 174.
TEST(SolvesChart, DotsAndTheMedianLineStandWhereTheTimesSayAtEachScaleAndPalette) {
    SolvesChart chart(QStringLiteral("むずかしい"),
                      solveFigures(pointsOf(HISTORY), "2026-12-04")[0], nullptr);
    chart.resize(400, 200);
    EXPECT_EQ(chart.axisSeconds(), 120);
    // The style's own palette, then a dark one: the chart paints from whichever it is given.
    QPalette dark = chart.palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Highlight, QColor(0xF0, 0xA0, 0x30));
    const struct {
        QPalette palette;
        int scale;
    } LOOKS[] = {{chart.palette(), 1}, {chart.palette(), 2}, {dark, 1}, {dark, 2}};
    for (const auto& look : LOOKS) {
        const QPalette& palette = look.palette;
        const int scale = look.scale;
        SCOPED_TRACE(scale);
        SCOPED_TRACE(palette.color(QPalette::Base).name().toStdString());
        chart.setPalette(palette);
        const QColor ink = palette.color(QPalette::Highlight);
        const QColor line = palette.color(QPalette::Text);
        const QColor paper = palette.color(QPalette::Base);
        QImage image(chart.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        chart.render(&image);
        const auto at = [&](int x, int y) { return image.pixelColor(x * scale, y * scale); };
        const auto nearer = [](QColor pixel, QColor to, QColor than) {
            return distance(pixel, to) < distance(pixel, than);
        };
        // Solid dots at 1:30 and 1:40, off the line; every device pixel of the centre's.
        for (const QPoint dot : {QPoint(266, 51), QPoint(347, 38)}) {
            for (int dx = 0; dx < scale; ++dx) {
                EXPECT_EQ(image.pixelColor(dot.x() * scale + dx, dot.y() * scale + dx), ink)
                    << dot.x() << "," << dot.y();
            }
            EXPECT_EQ(at(dot.x(), dot.y() + 6), paper) << "a dot is small";
        }
        // The helped 1:50 is hollow: paper at its centre, ink on its rim.
        EXPECT_EQ(at(104, 24), paper);
        EXPECT_TRUE(nearer(at(107, 24), ink, paper));
        EXPECT_TRUE(nearer(at(101, 24), ink, paper));
        // The median of the unhelped: 0:30, then 1:00 (of 0:30 and 1:30), then 1:30.
        EXPECT_TRUE(nearer(at(266, 92), line, ink));
        EXPECT_TRUE(nearer(at(347, 51), line, ink));
        EXPECT_TRUE(nearer(at(225, 113), line, paper)) << "between the two";
        EXPECT_EQ(at(300, 150), paper);
        EXPECT_EQ(at(300, 20), paper);
    }
}

// What the chart shows, in words for a screen reader, on a chart that takes the focus by Tab.
TEST(SolvesChart, DescribesItselfInWords) {
    SolvesChart chart(QStringLiteral("むずかしい"),
                      solveFigures(pointsOf(HISTORY), "2026-12-04")[0], nullptr);
    EXPECT_EQ(chart.focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Chart);
    EXPECT_EQ(accessible->text(QAccessible::Name),
              QStringLiteral("むずかしいの解いた時間のグラフ"));
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("解いた順に4回の時間を点で示します。"
                             "最高記録は0: 0: 30、ヒントなしの最近20回の中央値は0: 1: 30です。"
                             "ヒントを使った1回は白抜きの点です。"
                             "2026-12-01から2026-12-04まで。"));

    std::vector<Solve> helpedOnly = {solve("standard", 50, 2, "2026-12-04")};
    SolvesChart helped(QStringLiteral("標準"), solveFigures(pointsOf(helpedOnly), "2026-12-04")[0],
                       nullptr);
    EXPECT_EQ(helped.accessibleDescription(), QStringLiteral("解いた順に1回の時間を点で示します。"
                                                             "ヒントなしで解いた回はありません。"
                                                             "ヒントを使った1回は白抜きの点です。"
                                                             "2026-12-04から2026-12-04まで。"));
}

QStringList texts(const SolvesPage& page) {
    QStringList found;
    for (const QLabel* label : page.widget()->findChildren<QLabel*>()) found += label->text();
    return found;
}

// A part for each book with solves, in the page's order, its figures read in order before its
// chart; until the history is read the page says that it is being read, never that there is no
// solve, and with no solve at all it says so in words.
TEST(SolvesPage, EachBookItsFiguresThenItsChart) {
    SolvesPage page;
    EXPECT_EQ(texts(page), QStringList{QStringLiteral("記録を読んでいます…")});
    page.showSolves({}, QStringLiteral("2026-12-03"));
    EXPECT_EQ(texts(page),
              QStringList{QStringLiteral(
                  "まだ解いた記録はありません。これから解く問題が一つずつここに加わります。")});
    std::vector<Solve> solves = HISTORY;
    Solve outside = solve("outside", 45, 0, "2026-12-03");
    outside.givens = std::string(81, '0');
    outside.name = "a.sdm";
    solves.push_back(outside);
    solves.push_back(solve("standard", 3725, 0, "2026-12-03"));
    page.showSolves(pointsOf(solves), QStringLiteral("2026-12-05"));
    EXPECT_EQ(texts(page), (QStringList{"標準",
                                        "解いた問題 1問",
                                        "解いた回数 1回",
                                        "最高記録 1: 2: 5",
                                        "ヒントなしの最近20回の中央値 1: 2: 5",
                                        "ヒントを使った割合 0%",
                                        "続けて解いた日数 今0日、最長1日",
                                        "むずかしい",
                                        "解いた問題 1問",
                                        "解いた回数 4回",
                                        "最高記録 0: 0: 30",
                                        "ヒントなしの最近20回の中央値 0: 1: 30",
                                        "ヒントを使った割合 25%",
                                        "続けて解いた日数 今1日、最長2日",
                                        "ほかの問題",
                                        "解いた問題 1問",
                                        "解いた回数 1回",
                                        "最高記録 0: 0: 45",
                                        "ヒントなしの最近20回の中央値 0: 0: 45",
                                        "ヒントを使った割合 0%",
                                        "続けて解いた日数 今0日、最長1日"}));
    const QList<SolvesChart*> charts = page.widget()->findChildren<SolvesChart*>();
    ASSERT_EQ(charts.size(), 3);
    EXPECT_EQ(charts[1]->accessibleName(), QStringLiteral("むずかしいの解いた時間のグラフ"));
}

// Once the puzzle of the day has been solved on its day, its days in a row stand above the books.
TEST(SolvesPage, TheDaysOfThePuzzleOfTheDayAboveTheBooks) {
    SolvesPage page;
    Solve monday = solve("easy", 90, 0, "2027-01-04");
    monday.number = 500'004;
    Solve tuesday = solve("easy", 80, 0, "2027-01-05");
    tuesday.number = 500'005;
    page.showSolves(pointsOf({monday, tuesday}), QStringLiteral("2027-01-05"));
    const QStringList shown = texts(page);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("今日の問題を続けて解いた日数 今2日、最長2日"));
    EXPECT_EQ(shown[1], QStringLiteral("やさしい"));
}

}  // namespace
}  // namespace irodorin
