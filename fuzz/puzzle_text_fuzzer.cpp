// Arbitrary bytes as the text of a puzzle file: read line by line and whole, then checked.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/grader.h"
#include "engine/puzzle_text.h"
#include "engine/solver.h"

namespace irodorin {
namespace {

// Entries the player reads one by one; more would only repeat the same checks.
constexpr std::size_t CHECKED_ENTRIES = 3;
// A fault names what is wrong in a few words; a long one would carry the text it came from.
constexpr std::size_t LONGEST_FAULT = 120;

[[noreturn]] void fail(const char* rule, int line) {
    std::fprintf(stderr, "broken: %s (entry at line %d)\n", rule, line);
    std::abort();
}

bool sameEntry(const PuzzleEntry& a, const PuzzleEntry& b) {
    return a.line == b.line && a.givens == b.givens && a.fault == b.fault;
}

void check(const Grid& givens, int line) {
    const CheckedPuzzle checked = checkPuzzle(givens);
    if (checked.problem.has_value() == !checked.fault.empty()) {
        fail("a check gives either a problem or a fault", line);
    }
    if (!checked.problem) return;
    const Solutions solutions = solve(givens);
    if (solutions.count != 1 || solutions.first != checked.problem->solution ||
        checked.problem->givens != givens) {
        fail("a checked problem has exactly its one solution", line);
    }
    if (checked.level != grade(givens)) fail("a checked problem carries its grade", line);
}

}  // namespace
}  // namespace irodorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace irodorin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    PuzzleTextReader reader;
    std::vector<PuzzleEntry> fed;
    int lines = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        reader.addLine(rest.substr(0, end));
        ++lines;
        for (PuzzleEntry& entry : reader.takeEntries()) fed.push_back(std::move(entry));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    reader.finish();
    for (PuzzleEntry& entry : reader.takeEntries()) fed.push_back(std::move(entry));

    const std::vector<PuzzleEntry> whole = parsePuzzles(text);
    if (whole.size() != fed.size()) fail("line by line and whole read the same entries", 0);
    int previousLine = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const PuzzleEntry& entry = whole[i];
        if (!sameEntry(entry, fed[i])) fail("line by line and whole agree", entry.line);
        if (entry.line < 1 || entry.line > lines || entry.line <= previousLine) {
            fail("entries start on lines of the text, in order", entry.line);
        }
        previousLine = entry.line;
        if (entry.fault.size() > LONGEST_FAULT) fail("a fault is short", entry.line);
        for (const Digit digit : entry.givens) {
            if (digit < 0 || digit > 9) fail("givens are digits", entry.line);
        }
        if (!entry.fault.empty() && entry.givens != Grid{}) {
            fail("a malformed piece has no givens", entry.line);
        }
        if (entry.fault.empty() && i < CHECKED_ENTRIES) check(entry.givens, entry.line);
    }

    // The first 81 bytes as a grid straight away, digits out of range included, so the check
    // meets what no text can spell.
    if (size >= static_cast<std::size_t>(CELL_COUNT)) {
        Grid raw{};
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            raw[cell] = static_cast<Digit>(data[cell] % 12 == 11 ? -1 : data[cell] % 12);
        }
        check(raw, 0);
    }
    return 0;
}
