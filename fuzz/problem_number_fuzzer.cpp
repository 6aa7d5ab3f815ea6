// Arbitrary bytes as the text of the problem-number box, through every operation that reads it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/problem_number.h"
#include "game/puzzle_game.h"
#include "puzzle/puzzle_book.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

const PuzzleBook BOOK;

[[noreturn]] void fail(std::string_view rule, std::string_view boxText, std::string_view written) {
    std::fprintf(stderr, "broken: %.*s\n  box text: \"%.*s\"\n  written:  \"%.*s\"\n",
                 static_cast<int>(rule.size()), rule.data(), static_cast<int>(boxText.size()),
                 boxText.data(), static_cast<int>(written.size()), written.data());
    std::abort();
}

// The only form the game may write into the box: an optional minus, digits without a leading
// zero, and a fraction without trailing zeros. So no blank, exponent, "inf", "nan" or "-0".
bool isPlainNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    if (whole.size() > 1 && whole.front() == '0') return false;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty() ||
            fraction.find_first_not_of("0123456789") != std::string_view::npos ||
            fraction.back() == '0') {
            return false;
        }
    }
    return true;
}

// Small values with few binary fraction digits, such as 99.5, survive the trip through the
// box's at most 15 significant digits exactly; everything else only to that precision.
bool isExactInBox(double value) {
    return std::fabs(value) < 1048576.0 && value * 256.0 == std::trunc(value * 256.0);
}

// One step of the box: from `before` (what the box read as) to what the game wrote.
void checkStep(std::string_view rule, std::optional<double> before, double delta, double clamp,
               std::string_view boxText, std::string_view written) {
    if (!isPlainNumber(written)) fail(rule, boxText, written);
    const auto after = parseProblemValue(written);
    if (!after) fail(rule, boxText, written);

    const bool clamped = !before || (delta > 0 ? *before >= clamp : *before <= clamp);
    if (clamped) {
        if (written != (delta > 0 && before ? "100" : "1")) fail(rule, boxText, written);
        return;
    }
    const double expected = *before + delta;
    if (isExactInBox(*before) ? *after != expected
                              : !(std::fabs(*after - expected) <= 1e-14 * std::fabs(expected))) {
        fail(rule, boxText, written);
    }
}

// The board shows stored problem `number`: givens in their colours, the rest grey, and the
// solution hidden in the overlays.
bool showsProblem(const RecordingView::Picture& picture, int number) {
    const Problem& problem = BOOK.problems()[number - 1];
    if (picture.lines != BLOCK_LINE_COLOR || picture.answersShown) return false;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex cell{i};
        const Digit given = problem.givenDigit(cell);
        const ColorValue cellColor = given != 0 ? PALETTE[given - 1] : EMPTY_CELL_COLOR;
        if (picture.cells[i] != cellColor ||
            picture.answers[i] != PALETTE[problem.solutionDigit(cell) - 1]) {
            return false;
        }
    }
    return true;
}

bool sameBoard(const RecordingView::Picture& a, const RecordingView::Picture& b) {
    return a.cells == b.cells && a.answers == b.answers && a.answersShown == b.answersShown &&
           a.lines == b.lines && a.selected == b.selected;
}

void checkSetProblem(std::string_view boxText, int problemBefore) {
    RecordingView view;
    PuzzleGame game(BOOK, view);
    game.start();
    if (problemBefore != 0) {
        view.typeProblemNumber(std::to_string(problemBefore));
        game.setProblem();
    }
    const RecordingView::Picture before = view.picture();

    view.typeProblemNumber(boxText);
    game.setProblem();
    const RecordingView::Picture& after = view.picture();
    if (after.problemNumber != boxText) fail("set problem rewrote the box", boxText, "");
    if (after.mistakesText != "0" || after.message != START_MESSAGE || !after.timerRunning ||
        after.timeText != " 0: 0: 0") {
        fail("set problem did not restart the game", boxText, "");
    }

    const auto value = parseProblemValue(boxText);
    int shown = 0;
    for (int number = 1; number <= 5; ++number) {
        if (showsProblem(after, number)) shown = number;
    }
    const bool names = value && shown != 0 && *value == shown;
    if (!names && !sameBoard(before, after)) {
        fail("set problem left a board that is neither the old one nor the named problem", boxText,
             "");
    }
    if (value && *value >= 1 && *value <= 5 && *value == std::trunc(*value) && !names) {
        fail("set problem did not show the problem the box names", boxText, "");
    }
}

// Steps up and down from `boxText`, then once more from each text the game wrote, since the
// player can press a step button again on whatever the box shows.
void checkSteps(std::string_view boxText, int depth) {
    const auto value = parseProblemValue(boxText);
    RecordingView view;
    PuzzleGame game(BOOK, view);

    view.typeProblemNumber(boxText);
    game.stepProblemUp();
    const std::string up = view.picture().problemNumber;
    checkStep("step up", value, 1.0, 100.0, boxText, up);

    view.typeProblemNumber(boxText);
    game.stepProblemDown();
    const std::string down = view.picture().problemNumber;
    checkStep("step down", value, -1.0, 1.0, boxText, down);

    if (!sameBoard(view.picture(), RecordingView::Picture{}) || view.picture().beeps != 0) {
        fail("stepping touched the board", boxText, "");
    }
    if (depth > 0) {
        checkSteps(up, depth - 1);
        checkSteps(down, depth - 1);
    }
}

}  // namespace
}  // namespace irodorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view boxText(reinterpret_cast<const char*>(data), size);
    // The length picks the game the text lands in, so the seed texts stay plain texts: no
    // problem yet, or one of the five already on the board.
    irodorin::checkSetProblem(boxText, static_cast<int>(size % 6));
    irodorin::checkSteps(boxText, 1);
    return 0;
}
