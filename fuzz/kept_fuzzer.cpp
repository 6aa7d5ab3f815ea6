// Arbitrary bytes as a saved game, as a records file and as a history of solves: the readers never
// crash, and whatever they accept is written back to the same thing and brings a game back
// exactly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle_game.h"
#include "kept/records.h"
#include "kept/saved_game.h"
#include "kept/solves.h"
#include "testing/recording_view.h"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void savedGame(std::string_view text) {
    const irodorin::SavedGameRead read = irodorin::readSavedGame(text);
    if (!read.game) {
        if (read.fault.empty()) broken("a rejected saved game without a fault");
        return;
    }
    const irodorin::SavedGameRead again =
        irodorin::readSavedGame(irodorin::savedGameText(*read.game));
    if (!again.game || !(*again.game == *read.game)) broken("a saved game did not come back");

    // What the reader accepts, the game must take: a game under way, restored as it was.
    const irodorin::PuzzleBook book;
    irodorin::RecordingView view;
    irodorin::PuzzleGame game(book, view);
    game.start();
    game.restore(read.game->state);
    irodorin::GameState expected = read.game->state;
    expected.paused = true;
    if (!(game.state() == expected)) broken("the restored game differs");
    if (!game.underWay()) broken("a restored game is not under way");
}

void records(std::string_view text) {
    const irodorin::RecordsRead read = irodorin::readRecords(text);
    if (!read.fault.empty()) return;
    const irodorin::RecordsRead again = irodorin::readRecords(irodorin::recordsText(read.records));
    if (!again.fault.empty() || again.records != read.records) broken("records did not come back");
}

void solves(std::string_view text) {
    const irodorin::SolvesRead read = irodorin::readSolves(text);
    if (!read.fault.empty()) return;
    std::string written = irodorin::solvesHeader();
    for (const irodorin::Solve& solve : read.solves) written += irodorin::solveLine(solve);
    const irodorin::SolvesRead again = irodorin::readSolves(written);
    if (!again.fault.empty() || again.badLines != 0 || again.solves != read.solves) {
        broken("solves did not come back");
    }
    // Read in two pieces split anywhere, the same.
    std::vector<irodorin::Solve> pieces;
    irodorin::SolvesScanner scanner(
        [&](const irodorin::SolveView& view) { pieces.push_back(view.solve()); });
    scanner.feed(text.substr(0, text.size() / 3));
    scanner.feed(text.substr(text.size() / 3));
    scanner.finish();
    if (pieces != read.solves || scanner.badLines() != read.badLines) broken("pieces differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    savedGame(text);
    records(text);
    solves(text);
    return 0;
}
