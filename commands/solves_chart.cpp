// A book's solves drawn in order: a dot at each time, hollow where a hint was used, and the
// running median of the recent unhelped times as a line.
#include "commands/solves_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDate>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <optional>

#include "commands/records_dialog.h"
#include "game/game_clock.h"

namespace irodorin {
namespace {

// A dot's radius; what falls in one cell of this many pixels square is drawn once.
constexpr int DOT_RADIUS = 3;
constexpr int BUCKET = 3;
// Steps of the time axis, from seconds to hours; the axis takes the first that needs no more
// than MAX_STEPS of them.
constexpr std::array<int, 13> STEPS{5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800};
constexpr int MAX_STEPS = 4;

QString timeText(int seconds) {
    return QString::fromStdString(formatTimeText(static_cast<std::int16_t>(seconds))).trimmed();
}

QString dateText(std::int64_t day) {
    // Day 0 is 1970-01-01, Julian day 2440588.
    return recordDateText(QDate::fromJulianDay(day + 2440588));
}

// A chart is a figure, not a window's client area, for a screen reader.
QAccessibleInterface* accessibleChart(const QString& key, QObject* object) {
    if (key == QLatin1String("irodorin::SolvesChart") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    }
    return nullptr;
}

// One dot drawn once at the device's scale, then stamped: thousands of stamps cost less than
// thousands of antialiased circles.
QPixmap dotStamp(const QColor& color, bool hollow, qreal scale) {
    constexpr int SIZE = 2 * DOT_RADIUS + 3;
    QPixmap stamp(QSize(SIZE, SIZE) * scale);
    stamp.setDevicePixelRatio(scale);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(SIZE / 2.0, SIZE / 2.0);
    if (hollow) {
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, DOT_RADIUS - 0.25, DOT_RADIUS - 0.25);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(centre, DOT_RADIUS + 0.5, DOT_RADIUS + 0.5);
    }
    return stamp;
}

}  // namespace

SolvesChart::SolvesChart(const QString& book, BookFigures figures, QWidget* parent)
    : QWidget(parent), m_figures(std::move(figures)) {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleChart);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("SolvesChart"));
    setFocusPolicy(Qt::TabFocus);
    setMinimumSize(240, 140);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    int longest = 0;
    for (const ChartSolve& solve : m_figures.chart) longest = std::max<int>(longest, solve.seconds);
    m_axisStep = STEPS.back();
    for (const int step : STEPS) {
        if ((longest + step - 1) / step <= MAX_STEPS) {
            m_axisStep = step;
            break;
        }
    }
    m_axisSeconds = std::max(m_axisStep, (longest + m_axisStep - 1) / m_axisStep * m_axisStep);

    setAccessibleName(tr("%1の解いた時間のグラフ").arg(book));
    setAccessibleDescription(description());
}

QSize SolvesChart::sizeHint() const { return {520, 200}; }

QString SolvesChart::description() const {
    const auto count = static_cast<int>(m_figures.chart.size());
    QString text = tr("解いた順に%n回の時間を点で示します。", nullptr, count);
    if (m_figures.best && m_figures.median) {
        text += tr("最高記録は%1、ヒントなしの最近20回の中央値は%2です。")
                    .arg(timeText(*m_figures.best), timeText(*m_figures.median));
    } else {
        text += tr("ヒントなしで解いた回はありません。");
    }
    if (m_figures.helped > 0) {
        text +=
            tr("ヒントを使った%n回は白抜きの点です。", nullptr, static_cast<int>(m_figures.helped));
    }
    if (!m_figures.chart.empty()) {
        text +=
            tr("%1から%2まで。")
                .arg(dateText(m_figures.chart.front().day), dateText(m_figures.chart.back().day));
    }
    return text;
}

void SolvesChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const int plotWidth = std::max(1, width() - LEFT - RIGHT);
    const int plotHeight = std::max(1, height() - TOP - BOTTOM);
    const auto count = static_cast<std::int64_t>(m_figures.chart.size());
    // Integer places, so that every line and dot falls on whole pixels at scale 1 and on the
    // same pixels doubled at scale 2.
    const auto xAt = [&](std::int64_t i) {
        return LEFT + static_cast<int>((2 * i + 1) * plotWidth / (2 * count));
    };
    const auto yAt = [&](int seconds) {
        return TOP + plotHeight -
               static_cast<int>(static_cast<std::int64_t>(seconds) * plotHeight / m_axisSeconds);
    };

    // The time axis: a faint line at each step with its time in the clock's format.
    painter.setFont(font());
    const QFontMetrics metrics(font());
    for (int seconds = 0; seconds <= m_axisSeconds; seconds += m_axisStep) {
        const int y = yAt(seconds);
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(LEFT, y, LEFT + plotWidth, y);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(QRect(0, y - metrics.height() / 2, LEFT - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, timeText(seconds));
    }
    painter.setPen(colours.color(QPalette::Text));
    painter.drawLine(LEFT, TOP, LEFT, TOP + plotHeight);
    if (count == 0) return;

    // The first and last solves' dates under their ends of the plot.
    const QRect dates(LEFT, TOP + plotHeight + 4, plotWidth, BOTTOM - 4);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop, dateText(m_figures.chart.front().day));
    if (m_figures.chart.back().day != m_figures.chart.front().day) {
        painter.drawText(dates, Qt::AlignRight | Qt::AlignTop,
                         dateText(m_figures.chart.back().day));
    }

    // Each solve a dot, unless one of its kind already stands in its few pixels.
    // The device's, not the screen's: a chart rendered into an image of another scale is crisp too.
    const qreal scale = painter.device()->devicePixelRatioF();
    const QColor ink = colours.color(QPalette::Highlight);
    const std::array<QPixmap, 2> stamps{dotStamp(ink, false, scale), dotStamp(ink, true, scale)};
    const int columns = plotWidth / BUCKET + 1;
    const int rows = plotHeight / BUCKET + 1;
    std::vector<bool> drawn(2 * static_cast<std::size_t>(columns * rows));
    for (std::int64_t i = 0; i < count; ++i) {
        const ChartSolve& solve = m_figures.chart[static_cast<std::size_t>(i)];
        const int x = xAt(i);
        const int y = yAt(solve.seconds);
        const auto cell = static_cast<std::size_t>((solve.helped ? columns * rows : 0) +
                                                   (x - LEFT) / BUCKET * rows + (y - TOP) / BUCKET);
        if (drawn[cell]) continue;
        drawn[cell] = true;
        painter.drawPixmap(x - DOT_RADIUS - 1, y - DOT_RADIUS - 1, stamps[solve.helped ? 1 : 0]);
    }

    // The running median, taken where each pixel column's last solve stands; drawn as separate
    // segments with round ends, since one antialiased polyline of hundreds of points is stroked
    // as a whole path, ten times slower.
    QVector<QLineF> median;
    std::optional<QPointF> last;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i + 1 < count && xAt(i + 1) == xAt(i)) continue;
        if (const auto time = recentMedian(m_figures.chart, static_cast<std::size_t>(i + 1))) {
            const QPointF point(xAt(i) + 0.5, yAt(*time) + 0.5);
            if (last) median << QLineF(*last, point);
            last = point;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.color(QPalette::Text), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(median);

    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colours.color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace irodorin
