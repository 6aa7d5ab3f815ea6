// Long seeded random games through every operation the window calls, with the rules of play
// checked after each one.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "testing/random_play.h"

namespace irodorin {
namespace {

struct SeededChoices {
    std::mt19937 random;

    std::uint32_t operator()() { return random(); }
    bool done() const { return false; }
};

class RandomPlayTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlayTest, KeepsEveryRuleOfPlay) {
    const std::uint32_t seed = GetParam();
    random_play::RandomPlay<SeededChoices> play(SeededChoices{std::mt19937(seed)});
    const std::string failure = play.play(20000);
    ASSERT_EQ(failure, "") << "seed " << seed;
    // Without these the run would prove little about the ends of a game.
    EXPECT_GT(play.completions(), 0) << "seed " << seed;
    EXPECT_GT(play.tenthMistakes(), 0) << "seed " << seed;
    EXPECT_GT(play.fillsAfterPressReleasedElsewhere(), 0) << "seed " << seed;
    EXPECT_GT(play.pauses(), 0) << "seed " << seed;
    EXPECT_GT(play.keyFills(), 0) << "seed " << seed;
    EXPECT_GT(play.restores(), 0) << "seed " << seed;
    EXPECT_GT(play.noteEdits(), 0) << "seed " << seed;
    EXPECT_GT(play.wideCleanings(), 0) << "seed " << seed;
    EXPECT_GT(play.undos(), 0) << "seed " << seed;
    EXPECT_GT(play.redos(), 0) << "seed " << seed;
    EXPECT_GT(play.hintMoves(), 0) << "seed " << seed;
    EXPECT_GT(play.hintRemovals(), 0) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace irodorin
