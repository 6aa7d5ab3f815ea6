// The hint's move in the notes' history, as the rules keep it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/generator.h"
#include "game/puzzle_game.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

struct Game {
    explicit Game(const Problem& problem) : problem(problem) {
        game.start();
        view.typeProblemNumber("1");
        game.setProblem();
    }

    // The candidates written, then `edit`, then hints until a level 4 removes notes: what it
    // removed (nothing if no hint did).
    Notes removalAfter(const std::function<void(PuzzleGame&)>& edit) {
        game.fillCandidates();
        edit(game);
        for (int press = 0; press < 4000 && game.underWay(); ++press) {
            game.hint();
            const HintPlan& plan = view.picture().hintPlan;
            if (game.hintLevel() != HINT_LEVELS || plan.step.placeCell != NO_CELL ||
                plan.missingNote) {
                continue;
            }
            Notes removed;
            for (int i = 0; i < CELL_COUNT; ++i) removed.masks[i] = plan.step.eliminations[i];
            return removed;
        }
        return {};
    }

    const Problem& problem;
    const PuzzleBook book{std::span<const Problem>(&problem, 1)};
    RecordingView view;
    PuzzleGame game{book, view};
};

// A hint's removal is final, as a right move's cleaning is: neither an undo of the edits made
// before it nor their redo brings back a note it removed. The edit between the candidates and
// the removal takes away a wrong note that, played without it, still stands once the removal is
// made, so that no right move cleans the edit out of the history first.
TEST(HintMove, ARemovalIsFinalThroughUndoAndRedo) {
    const Problem problem = generate(Level::Medium, 1);
    Game first(problem);
    ASSERT_NE(first.removalAfter([](PuzzleGame&) {}), Notes{});
    int cell = 0;
    int digit = 0;
    for (int i = 0; i < CELL_COUNT && digit == 0; ++i) {
        for (int d = 1; d <= 9 && digit == 0; ++d) {
            if (d != problem.solution[i] && first.game.notes().has(CellIndex{i}, d)) {
                cell = i;
                digit = d;
            }
        }
    }
    ASSERT_NE(digit, 0);

    Game played(problem);
    const Notes removed =
        played.removalAfter([&](PuzzleGame& game) { game.toggleNote(CellIndex{cell}, digit); });
    ASSERT_NE(removed, Notes{});
    PuzzleGame& game = played.game;
    const auto noneCameBack = [&](const char* after) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            EXPECT_EQ(game.notes().masks[i] & removed.masks[i], 0) << after << ", cell " << i;
        }
        EXPECT_EQ(played.view.picture().notes, game.notes().masks) << after;
    };
    noneCameBack("the removal");
    game.undo();
    noneCameBack("one undo");
    // Back to the candidates as they were written, less what right moves and the hint took.
    EXPECT_NE(game.notes(), Notes{});
    game.undo();
    noneCameBack("two undos");
    game.redo();
    noneCameBack("one redo");
    game.redo();
    noneCameBack("two redos");
    EXPECT_FALSE(game.canRedo());
    EXPECT_EQ(game.mistakeCount(), 0);
}

}  // namespace
}  // namespace irodorin
