// Prints, for problem N of the expert book played to its end by hints alone, one line a press of
// H: the level it shows and whether its step is beyond the named techniques. bench/hint.py pairs
// these lines with the times hint_probe measures for the same presses in the real game.
//
//   hint_kinds N
//
//   1 named
//   ...
//   4 beyond
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "game/puzzle_game.h"
#include "testing/recording_view.h"

int main(int argc, char* argv[]) {
    using namespace irodorin;
    if (argc != 2) {
        std::fprintf(stderr, "usage: hint_kinds N\n");
        return 2;
    }
    const Problem problem = generate(Level::Expert, static_cast<std::uint32_t>(std::atol(argv[1])));
    const PuzzleBook book(std::span<const Problem>(&problem, 1));
    RecordingView view;
    PuzzleGame game(book, view);
    game.start();
    view.typeProblemNumber("1");
    game.setProblem();
    std::vector<int> levels;
    bool beyond = false;
    const auto flush = [&] {
        for (const int level : levels) std::printf("%d %s\n", level, beyond ? "beyond" : "named");
        levels.clear();
    };
    while (game.underWay()) {
        game.hint();
        if (game.hintLevel() == 1) flush();
        levels.push_back(game.hintLevel() == 0 ? HINT_LEVELS : game.hintLevel());
        if (game.hintLevel() == 2) {
            const HintPlan& plan = view.picture().hintPlan;
            beyond = !plan.missingNote && plan.step.technique == Technique::Beyond;
        }
    }
    flush();
    return 0;
}
