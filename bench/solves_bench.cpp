// Statistics benchmark: a history of 100,000 solves from the file to the page's first paint, as
// Ctrl+T's 「統計」 shows it: the read, the figures, the page built and painted. One core, wall
// time, offscreen. Not a test; run it by hand:
//
//     solves_bench
//
// Prints "solves <count> <bytes>" and then "read figures+page paint total" in milliseconds for
// each of ten runs, and the median total; then the same through the writer as the window asks for
// it, the first open of a run and ten later ones, and the later ones' median total.
#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "commands/solves_page.h"
#include "kept/kept_writer.h"
#include "kept/solves.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Five years of play in the books in turn, one solve in ten helped, a few pastes among them.
std::string history(std::size_t count) {
    std::string text = irodorin::solvesHeader();
    const QDate first(2022, 1, 1);
    for (std::size_t n = 0; n < count; ++n) {
        irodorin::Solve solve;
        const std::size_t shelf = n % 7;
        if (shelf == 0) {
            solve.book = "standard";
        } else if (shelf <= 4) {
            solve.book = std::string(irodorin::levelKey(irodorin::LEVELS[shelf - 1]));
        } else {
            solve.book = "outside";
            solve.givens = std::string(81, static_cast<char>('0' + n % 10));
            solve.name = n % 2 == 0 ? "貼り付け" : "weekend \"best\".sdm";
        }
        solve.number = static_cast<std::int64_t>(1 + n % 5000);
        solve.seconds = static_cast<std::int16_t>(60 + (n * 7919) % 3000);
        solve.date = first.addDays(static_cast<qint64>(n * 1800 / count))
                         .toString(Qt::ISODate)
                         .toStdString();
        solve.time = "21:30";
        solve.mistakes = static_cast<std::int16_t>(n % 4);
        solve.hints = static_cast<std::int16_t>(n % 10 == 0 ? 2 : 0);
        text += irodorin::solveLine(solve);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("solves.jsonl")).toStdString();
    const std::string text = history(irodorin::SOLVES_KEPT);
    std::ofstream(path, std::ios::binary) << text;
    std::printf("solves %zu %zu\n", irodorin::SOLVES_KEPT, text.size());
    const QString today = QStringLiteral("2026-12-14");
    std::vector<double> totals;
    for (int run = 0; run < 10; ++run) {
        irodorin::SolvesPage page;
        page.resize(600, 700);
        const Clock::time_point start = Clock::now();
        const std::vector<irodorin::SolvePoint> solves =
            irodorin::loadPoints(irodorin::SolvesFile(path));
        const double read = since(start);
        page.showSolves(solves, today);
        const double built = since(start) - read;
        const QPixmap painted = page.grab();
        const double total = since(start);
        if (solves.size() != irodorin::SOLVES_KEPT || painted.isNull()) {
            std::fprintf(stderr, "solves_bench: read %zu solves\n", solves.size());
            return 1;
        }
        std::printf("%.1f %.1f %.1f %.1f\n", read, built, total - read - built, total);
        totals.push_back(total);
    }
    std::sort(totals.begin(), totals.end());
    std::printf("median %.1f ms\n", totals[totals.size() / 2]);

    // Later opens in the same run: the writer hands over the history it read the first time.
    irodorin::KeptWriter writer(irodorin::SavedGameFile(""), irodorin::RecordsFile(""), nullptr,
                                irodorin::SolvesFile(path));
    std::vector<double> later;
    for (int run = 0; run < 11; ++run) {
        irodorin::SolvesPage page;
        page.resize(600, 700);
        const Clock::time_point start = Clock::now();
        std::vector<irodorin::SolvePoint> solves;
        writer.loadSolves(
            [&](std::vector<irodorin::SolvePoint> read) { solves = std::move(read); });
        writer.flush();
        const double read = since(start);
        page.showSolves(solves, today);
        const double built = since(start) - read;
        const QPixmap painted = page.grab();
        const double total = since(start);
        if (solves.size() != irodorin::SOLVES_KEPT || painted.isNull()) return 1;
        std::printf("%s %.1f %.1f %.1f %.1f\n", run == 0 ? "first" : "later", read, built,
                    total - read - built, total);
        if (run > 0) later.push_back(total);
    }
    std::sort(later.begin(), later.end());
    std::printf("later median %.1f ms\n", later[later.size() / 2]);
    return 0;
}
