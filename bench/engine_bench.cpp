// Engine benchmark: how long problems take to make, how fast a file of puzzles is read and
// checked, and how long a hint takes to find its step. One core, wall time. Not a test;
// bench/engine.py runs it by hand.
//
//     engine_bench [--count N] [--file PATH] [--file-size N] [--hint-count N]
//
// Prints "generate <level> <median ms> <p99 ms> <max ms>" per level for problems 1 to N, then
// writes PATH with file-size puzzles (levels in turn, one per line) and prints
// "check <puzzles> <seconds> <unique> <level counts...>" for reading and checking all of them.
// Last, it plays problems 1 to hint-count of the expert book by hints, every candidate written,
// and prints "hint <positions> <median µs> <p99 µs> <max µs> <positions with no technique>
// <their median µs> <their max µs>" for finding and describing the step at each position (the
// least of three runs): nextStep, and where it finds none, the cell filled beyond the techniques.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/puzzle_text.h"
#include "engine/step.h"
#include "engine/units.h"

namespace {

using irodorin::Level;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Plays `problem` by hints from its givens, every candidate written, and adds the time each
// position took to `times`, or to `beyond` where no technique applied.
void playByHints(const irodorin::Problem& problem, std::vector<double>& times,
                 std::vector<double>& beyond) {
    using namespace irodorin;
    Grid values = problem.givens;
    Candidates candidates = boardCandidates(values);
    for (;;) {
        // The least of three runs: the step is pure, and on a shared machine a single run
        // measures the scheduler as often as the engine.
        std::optional<Step> step;
        double least = 0;
        for (int run = 0; run < 3; ++run) {
            const auto start = Clock::now();
            step = nextStep(values, candidates);
            if (!step) step = stepBeyondTechniques(values, candidates, problem.solution);
            const double micros = millisecondsSince(start) * 1000.0;
            least = run == 0 ? micros : std::min(least, micros);
        }
        (step && step->technique == Technique::Beyond ? beyond : times).push_back(least);
        if (!step) return;
        if (step->placeCell != NO_CELL) {
            values[step->placeCell] = step->placeDigit;
            for (const std::uint8_t peer : detail::UNITS.peers[step->placeCell]) {
                candidates[peer] &= static_cast<std::uint16_t>(~detail::digitBit(step->placeDigit));
            }
        }
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            candidates[cell] &= static_cast<std::uint16_t>(~step->eliminations[cell]);
        }
    }
}

// The value at `fraction` of the sorted times, by the nearest rank.
double rank(const std::vector<double>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()));
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t count = 1000;
    std::uint32_t fileSize = 10'000;
    std::uint32_t hintCount = 100;
    std::string path = "engine_bench_puzzles.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--count") {
            count = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (option == "--file") {
            path = argv[i + 1];
        } else if (option == "--file-size") {
            fileSize = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (option == "--hint-count") {
            hintCount = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (count == 0 || hintCount == 0) return 2;

    for (const Level level : irodorin::LEVELS) {
        std::vector<double> times;
        for (std::uint32_t number = 1; number <= count; ++number) {
            const auto start = Clock::now();
            const irodorin::Problem problem = irodorin::generate(level, number);
            times.push_back(millisecondsSince(start));
            if (problem.givens[0] > 9) return 1;  // keeps the call from being optimised away
        }
        std::sort(times.begin(), times.end());
        std::printf("generate %s %.3f %.3f %.3f\n", std::string(irodorin::levelKey(level)).c_str(),
                    rank(times, 0.5), rank(times, 0.99), times.back());
        std::fflush(stdout);
    }

    {
        std::ofstream file(path);
        for (std::uint32_t i = 0; i < fileSize; ++i) {
            const Level level = irodorin::LEVELS[i % irodorin::LEVEL_COUNT];
            file << irodorin::gridText(
                        irodorin::generate(level, i / irodorin::LEVEL_COUNT + 1).givens)
                 << '\n';
        }
    }

    const auto start = Clock::now();
    std::ifstream file(path);
    irodorin::PuzzleTextReader reader;
    std::string line;
    std::size_t puzzles = 0;
    std::size_t unique = 0;
    std::array<std::size_t, irodorin::LEVEL_COUNT> levels{};
    const auto checkAll = [&] {
        for (const irodorin::PuzzleEntry& entry : reader.takeEntries()) {
            ++puzzles;
            const irodorin::CheckedPuzzle checked = irodorin::checkPuzzle(entry.givens);
            if (checked.problem) {
                ++unique;
                ++levels[static_cast<std::size_t>(checked.level)];
            }
        }
    };
    while (std::getline(file, line)) {
        reader.addLine(line);
        checkAll();
    }
    reader.finish();
    checkAll();
    const double seconds = millisecondsSince(start) / 1000.0;
    std::printf("check %zu %.3f %zu %zu %zu %zu %zu\n", puzzles, seconds, unique, levels[0],
                levels[1], levels[2], levels[3]);
    std::fflush(stdout);

    std::vector<double> stepTimes;
    std::vector<double> beyondTimes;
    for (std::uint32_t number = 1; number <= hintCount; ++number) {
        playByHints(irodorin::generate(Level::Expert, number), stepTimes, beyondTimes);
    }
    std::vector<double> all = stepTimes;
    all.insert(all.end(), beyondTimes.begin(), beyondTimes.end());
    std::sort(all.begin(), all.end());
    std::sort(beyondTimes.begin(), beyondTimes.end());
    std::printf("hint %zu %.2f %.2f %.2f %zu %.2f %.2f\n", all.size(), rank(all, 0.5),
                rank(all, 0.99), all.back(), beyondTimes.size(),
                beyondTimes.empty() ? 0.0 : rank(beyondTimes, 0.5),
                beyondTimes.empty() ? 0.0 : beyondTimes.back());
    return 0;
}
