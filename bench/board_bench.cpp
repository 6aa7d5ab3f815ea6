// Times the board from a command to its pixels on the screen: a graded problem set, and the
// candidates filled on it.
//
//   board_bench [--rounds N] [--level expert|hard|medium|easy]
//
// Run on an X display (under xvfb-run, for one). Each round sets a problem never set before
// (問題セット, made on the shelf's thread), and, where the game has notes, each round of a
// second pass 「候補をすべて書き込む」 on a problem just set. Each is timed from the command to the
// moment the screen, read back from the X server, shows every cell's colour and every note's dot of
// the board the game now holds. Prints the median, the 99th percentile and the maximum of each in
// milliseconds.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "panels/note_dots.h"
#include "panels/panel.h"
#include "window/form1.h"

namespace irodorin {
namespace {

using Clock = std::chrono::steady_clock;

struct Expected {
    QPoint at;  // in the window
    QRgb rgb;
};

// The board as the window's panels hold it: each cell's colour at its centre, and each note's
// colour at its dot.
std::vector<Expected> boardAsHeld(Form1& form) {
    std::vector<Expected> points;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const auto* cell = form.findChild<Panel*>(QStringLiteral("Picture1(%1)").arg(i));
        const QRect inner = cell->rect().adjusted(1, 1, -1, -1);
        const QPoint origin = cell->mapTo(&form, QPoint(0, 0));
        if (cell->notes() == 0) {
            points.push_back(
                {origin + cell->rect().center(), toQColor(cell->color()).rgb() & 0xFFFFFF});
            continue;
        }
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if ((cell->notes() & noteBit(digit)) == 0) continue;
            const QRectF dot = noteDotRect(inner, digit, 1, false);
            points.push_back({origin + dot.center().toPoint(), PALETTE[digit - 1].rgb});
        }
    }
    return points;
}

// Reads back from the X server only the board's area, so that each look costs little.
bool onScreen(Form1& form, const std::vector<Expected>& points) {
    QRect area;
    for (const Expected& point : points) area |= QRect(point.at, QSize(1, 1));
    const QImage screen =
        form.screen()
            ->grabWindow(form.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    return std::all_of(points.begin(), points.end(), [&](const Expected& point) {
        return (screen.pixel(point.at - area.topLeft()) & 0xFFFFFF) == point.rgb;
    });
}

// Runs the window until `ready` holds of what it holds and the screen shows it; the time since
// `started` in milliseconds.
template <typename Ready>
double untilShown(Form1& form, Clock::time_point started, Ready ready) {
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!ready()) continue;
        if (onScreen(form, boardAsHeld(form))) break;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

void report(const char* what, std::vector<double> times) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    std::printf("%s: median %.1f ms, 99th percentile %.1f ms, max %.1f ms (%zu rounds)\n", what,
                at(0.5), at(0.99), times.back(), times.size());
}

}  // namespace
}  // namespace irodorin

int main(int argc, char** argv) {
    using namespace irodorin;
    QApplication app(argc, argv);
    int rounds = 100;
    Level level = Level::Expert;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QStringLiteral("--rounds")) rounds = arguments[i + 1].toInt();
        if (arguments[i] == QStringLiteral("--level")) {
            const std::optional<Level> named = levelFromName(arguments[i + 1].toStdString());
            if (named) level = *named;
        }
    }

    Form1 form;
    form.setBook(level);
    form.show();
    while (!form.isVisible() || !onScreen(form, boardAsHeld(form))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    auto* number = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* set = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* fill = form.findChild<QAction*>(QStringLiteral("FillCandidatesAction"));
    auto* firstCell = form.findChild<Panel*>(QStringLiteral("Picture1(0)"));

    const auto setProblem = [&](int problem) {
        number->setText(QString::number(problem));
        const ColorValue before = firstCell->color();
        std::vector<QRgb> was;
        for (const Expected& point : boardAsHeld(form)) was.push_back(point.rgb);
        const auto started = Clock::now();
        set->click();
        return untilShown(form, started, [&] {
            std::vector<QRgb> now;
            for (const Expected& point : boardAsHeld(form)) now.push_back(point.rgb);
            return now != was || firstCell->color() != before;
        });
    };
    // The sets first, each over a board without notes, as before there were notes; then, with
    // the notes, each fill on a problem just set. The first round of each warms the caches and
    // the shelf's thread, and is not counted.
    std::vector<double> setTimes;
    for (int round = 0; round <= rounds; ++round) {
        const double time = setProblem(500000 + round);
        if (round > 0) setTimes.push_back(time);
    }
    std::vector<double> fillTimes;
    for (int round = 0; fill != nullptr && round <= rounds; ++round) {
        setProblem(600000 + round);
        const auto started = Clock::now();
        fill->trigger();
        const double time = untilShown(form, started, [] { return true; });
        if (round > 0) fillTimes.push_back(time);
    }
    const auto looked = Clock::now();
    for (int i = 0; i < 20; ++i) onScreen(form, boardAsHeld(form));
    std::printf("one look at the screen: %.2f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - looked).count() / 20);
    report("set -> board", setTimes);
    report("fill candidates -> board", fillTimes);
    return 0;
}
