// Arbitrary bytes as a player's every choice: clicks, keys, pauses, ticks, box texts, notes
// and their undo, with the rules of play checked after each operation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "testing/random_play.h"

namespace {

// Two bytes make one choice; the game ends where the bytes do.
struct FuzzedChoices {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint32_t operator()() {
        if (size - at < 2) {
            at = size;
            return 0;
        }
        const std::uint32_t choice = data[at] | static_cast<std::uint32_t>(data[at + 1]) << 8;
        at += 2;
        return choice;
    }
    bool done() const { return at >= size; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    irodorin::random_play::RandomPlay<FuzzedChoices> play(FuzzedChoices{data, size});
    const std::string failure = play.play(std::numeric_limits<int>::max());
    if (!failure.empty()) {
        std::fprintf(stderr, "broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
