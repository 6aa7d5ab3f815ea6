// Solves as a person does, one technique at a time, easiest first, and remembers the hardest
// technique it needed.
//
// Levels, each adding techniques to the one before:
//   Easy (やさしい):        naked single; hidden single in a row, column or block.
//   Medium (ふつう):        locked candidates (pointing and claiming); naked pairs and triples;
//                           hidden pairs and triples.
//   Hard (むずかしい):      X-wing; swordfish; XY-wing; XYZ-wing.
//   Expert (とてもむずかしい): one solution, but the techniques above do not reach it.
// After any progress the search starts again from the easiest technique, so a harder one is
// used only where no easier one helps. The hint's step-finder is the same search stopped after
// its first step, with that step described: there are not two solvers.
#include "engine/grader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/step.h"
#include "engine/units.h"

namespace irodorin {

namespace {

using detail::bitCount;
using detail::digitBit;
using detail::Mask;
using detail::UNIT_COUNT;
using detail::UNITS;

// One board under solving. The grader makes it from givens and takes steps until none helps;
// the step-finder makes it from a board in play with a Step to describe, and takes one step.
// DESCRIBE is a template argument so that grading, the hot path, carries no test for it.
template <bool DESCRIBE>
class Board {
public:
    explicit Board(const Grid& givens) {
        m_candidates.fill(detail::ALL_DIGITS);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (givens[cell] >= 1 && givens[cell] <= 9) place(cell, givens[cell]);
        }
    }

    // A board in play: its filled cells, and each empty cell's candidates limited to what the
    // board allows. Each technique describes its progress into *step.
    Board(const Grid& values, const Candidates& candidates, Step* step) : m_step(step) {
        const Candidates allowed = boardCandidates(values);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (values[cell] >= 1 && values[cell] <= 9) {
                m_values[cell] = static_cast<std::int8_t>(values[cell]);
                --m_open;
            } else {
                m_candidates[cell] = static_cast<Mask>(candidates[cell] & allowed[cell]);
            }
        }
    }

    // For each unit and digit (index digit - 1), bit i set when the unit's i-th cell still has
    // the digit as a candidate; stale after the next change.
    using Places = std::array<std::array<Mask, BOARD_SIZE>, UNIT_COUNT>;
    Places places() const {
        Places result{};
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            unsigned mask = m_candidates[cell];
            while (mask != 0) {
                const int index = std::countr_zero(mask);
                mask &= mask - 1;
                for (int kind = 0; kind < 3; ++kind) {
                    Mask& where = result[UNITS.unitsOf[cell][kind]][index];
                    where = static_cast<Mask>(where | (1U << UNITS.placeIn[cell][kind]));
                }
            }
        }
        return result;
    }

    bool solved() const { return m_open == 0; }
    Grid values() const {
        Grid grid{};
        for (int cell = 0; cell < CELL_COUNT; ++cell) grid[cell] = m_values[cell];
        return grid;
    }

    // One step with the techniques up to `ceiling` (those of Level::Hard for Level::Expert):
    // the easiest that makes progress, or nothing when none does. Each technique stops at its
    // first progress, so one table of places serves every technique after the singles. Unless
    // a step is described, a step of singles places every single of its kind at once.
    std::optional<Technique> step(Level ceiling) {
        if (nakedSingle()) return Technique::NakedSingle;
        if (hiddenSingle()) return Technique::HiddenSingle;
        if (ceiling == Level::Easy) return std::nullopt;
        const Places table = places();
        if (const std::optional<Technique> locked = lockedCandidates(table)) return locked;
        if (nakedSubset<2>()) return Technique::NakedPair;
        if (hiddenSubset<2>(table)) return Technique::HiddenPair;
        if (nakedSubset<3>()) return Technique::NakedTriple;
        if (hiddenSubset<3>(table)) return Technique::HiddenTriple;
        if (ceiling < Level::Hard) return std::nullopt;
        if (fish<2>(table)) return Technique::XWing;
        if (fish<3>(table)) return Technique::Swordfish;
        if (xyWing()) return Technique::XYWing;
        if (xyzWing()) return Technique::XYZWing;
        return std::nullopt;
    }

private:
    std::array<Mask, CELL_COUNT> m_candidates{};
    std::array<std::int8_t, CELL_COUNT> m_values{};
    int m_open = CELL_COUNT;
    // The step being described, or null while grading.
    Step* m_step = nullptr;

    // Where to look and what is involved, once a technique has made its progress.
    void describe(int focusCell, std::initializer_list<int> units, unsigned digits) {
        m_step->focusCell = focusCell;
        std::copy(units.begin(), units.end(), m_step->focusUnits.begin());
        m_step->digits = static_cast<std::uint16_t>(digits);
    }
    // Adds the cells of `unit` at the places set in `where` to the proof.
    void prove(int unit, unsigned where) {
        for (int i = 0; i < BOARD_SIZE; ++i) {
            if (where >> i & 1U) m_step->proof.set(UNITS.cells[unit][i]);
        }
    }

    void place(int cell, int digit) {
        const Mask bit = digitBit(digit);
        m_values[cell] = static_cast<std::int8_t>(digit);
        m_candidates[cell] = 0;
        --m_open;
        for (const std::uint8_t peer : UNITS.peers[cell]) {
            m_candidates[peer] = static_cast<Mask>(m_candidates[peer] & ~bit);
        }
    }

    bool eliminate(int cell, Mask digits) {
        const Mask removed = static_cast<Mask>(m_candidates[cell] & digits);
        if (removed == 0) return false;
        m_candidates[cell] = static_cast<Mask>(m_candidates[cell] & ~digits);
        if constexpr (DESCRIBE)
            m_step->eliminations[cell] = static_cast<Mask>(m_step->eliminations[cell] | removed);
        return true;
    }

    // A described single: the placement, and the step ends there.
    void describePlacement(int cell, int digit) {
        m_step->placeCell = cell;
        m_step->placeDigit = static_cast<Digit>(digit);
    }

    // Every single of one kind at once: naked singles if there are any, else hidden ones.
    // Singles only ever place a cell's own digit, so taking them together reaches the same
    // board as taking them one by one.
    bool nakedSingle() {
        bool progress = false;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const Mask mask = m_candidates[cell];
            if (m_values[cell] == 0 && mask != 0 && (mask & (mask - 1)) == 0) {
                place(cell, detail::digitOf(mask));
                progress = true;
                if constexpr (DESCRIBE) {
                    describe(cell, {}, mask);
                    describePlacement(cell, detail::digitOf(mask));
                    for (const std::uint8_t peer : UNITS.peers[cell]) {
                        if (m_values[peer] != 0) m_step->proof.set(peer);
                    }
                    return true;
                }
            }
        }
        return progress;
    }

    bool hiddenSingle() {
        bool progress = false;
        for (int unit = 0; unit < UNIT_COUNT; ++unit) {
            const auto& cells = UNITS.cells[unit];
            Mask once = 0;
            Mask twice = 0;
            for (const std::uint8_t cell : cells) {
                twice = static_cast<Mask>(twice | (once & m_candidates[cell]));
                once = static_cast<Mask>(once | m_candidates[cell]);
            }
            unsigned alone = static_cast<unsigned>(once & ~twice);
            while (alone != 0) {
                const Mask bit = static_cast<Mask>(alone & (0U - alone));
                alone &= alone - 1;
                for (const std::uint8_t cell : cells) {
                    if (m_candidates[cell] & bit) {
                        place(cell, detail::digitOf(bit));
                        progress = true;
                        if constexpr (DESCRIBE)
                            return describeHiddenSingle(unit, cell, detail::digitOf(bit));
                        break;
                    }
                }
            }
        }
        return progress;
    }

    // The proof of a hidden single: the cells holding its digit that see the unit's other open
    // cells.
    bool describeHiddenSingle(int unit, int cell, int digit) {
        describe(NO_CELL, {unit}, digitBit(digit));
        describePlacement(cell, digit);
        for (const std::uint8_t other : UNITS.cells[unit]) {
            if (m_values[other] != 0) continue;
            for (const std::uint8_t peer : UNITS.peers[other]) {
                if (m_values[peer] == digit && peer != cell) m_step->proof.set(peer);
            }
        }
        return true;
    }

    // Pointing: a digit of a block confined to one row or column leaves the rest of that line.
    // Claiming: a digit of a row or column confined to one block leaves the rest of that block.
    // Blocks are searched first, so a pointing comes before a claiming, as the levels list them.
    std::optional<Technique> lockedCandidates(const Places& table) {
        for (int order = 0; order < UNIT_COUNT; ++order) {
            const int unit = (order + 2 * BOARD_SIZE) % UNIT_COUNT;
            const bool isBlock = unit >= 2 * BOARD_SIZE;
            for (int digit = 1; digit <= 9; ++digit) {
                const Mask where = table[unit][digit - 1];
                if (bitCount(where) < 2) continue;
                for (int third = 0; third < 3; ++third) {
                    // A third of a line lies in one block; a block's third is one of its rows
                    // (by position) or one of its columns.
                    const unsigned rowPart = 7U << (3 * third);
                    const unsigned columnPart = 0x49U << third;
                    int other = -1;
                    if ((where & ~rowPart) == 0) {
                        other = UNITS.unitsOf[UNITS.cells[unit][3 * third]][isBlock ? 0 : 2];
                    } else if (isBlock && (where & ~columnPart) == 0) {
                        other = UNITS.unitsOf[UNITS.cells[unit][third]][1];
                    }
                    if (other < 0) continue;
                    bool progress = false;
                    for (const std::uint8_t cell : UNITS.cells[other]) {
                        if (UNITS.unitsOf[cell][unit / BOARD_SIZE] != unit) {
                            progress = eliminate(cell, digitBit(digit)) || progress;
                        }
                    }
                    if (!progress) continue;
                    if constexpr (DESCRIBE) {
                        describe(NO_CELL, {unit}, digitBit(digit));
                        prove(unit, where);
                    }
                    return isBlock ? Technique::Pointing : Technique::Claiming;
                }
            }
        }
        return std::nullopt;
    }

    // Calls visit(chosen, joined) for every choice of `size` of the first `count` items, with
    // `chosen` the indices as bits and `joined` the union of the items; stops when it is true.
    template <int size, typename Visit>
    static bool forEachChoice(const std::array<Mask, BOARD_SIZE>& items, int count, Visit visit) {
        for (int a = 0; a < count; ++a) {
            for (int b = a + 1; b < count; ++b) {
                const unsigned pair = (1U << a) | (1U << b);
                const unsigned joined = items[a] | items[b];
                if constexpr (size == 2) {
                    if (visit(pair, joined)) return true;
                } else {
                    for (int c = b + 1; c < count; ++c) {
                        if (visit(pair | (1U << c), joined | items[c])) return true;
                    }
                }
            }
        }
        return false;
    }

    // `size` open cells of a unit holding only `size` digits between them: no other cell of
    // the unit can take those digits.
    template <int size>
    bool nakedSubset() {
        for (int unit = 0; unit < UNIT_COUNT; ++unit) {
            const auto& cells = UNITS.cells[unit];
            std::array<Mask, BOARD_SIZE> masks{};
            std::array<int, BOARD_SIZE> positions{};
            int count = 0;
            int open = 0;
            for (int i = 0; i < BOARD_SIZE; ++i) {
                const int candidates = bitCount(m_candidates[cells[i]]);
                open += candidates > 0;
                if (candidates >= 2 && candidates <= size) {
                    masks[count] = m_candidates[cells[i]];
                    positions[count++] = i;
                }
            }
            if (open <= size) continue;
            const bool found =
                forEachChoice<size>(masks, count, [&](unsigned chosen, unsigned digits) {
                    if (bitCount(digits) != size) return false;
                    unsigned inside = 0;
                    for (int k = 0; k < count; ++k) {
                        if (chosen >> k & 1U) inside |= 1U << positions[k];
                    }
                    bool progress = false;
                    for (int i = 0; i < BOARD_SIZE; ++i) {
                        if (!(inside >> i & 1U)) {
                            progress = eliminate(cells[i], static_cast<Mask>(digits)) || progress;
                        }
                    }
                    if (DESCRIBE && progress) {
                        describe(NO_CELL, {unit}, digits);
                        prove(unit, inside);
                    }
                    return progress;
                });
            if (found) return true;
        }
        return false;
    }

    // `size` digits of a unit that only `size` cells can take: those cells take nothing else.
    template <int size>
    bool hiddenSubset(const Places& table) {
        for (int unit = 0; unit < UNIT_COUNT; ++unit) {
            std::array<Mask, BOARD_SIZE> places{};
            std::array<int, BOARD_SIZE> digits{};
            int count = 0;
            int open = 0;
            for (int digit = 1; digit <= 9; ++digit) {
                const int where = bitCount(table[unit][digit - 1]);
                open += where > 0;
                if (where >= 2 && where <= size) {
                    places[count] = table[unit][digit - 1];
                    digits[count++] = digit;
                }
            }
            if (open <= size) continue;
            const bool found =
                forEachChoice<size>(places, count, [&](unsigned chosen, unsigned cells) {
                    if (bitCount(cells) != size) return false;
                    unsigned keep = 0;
                    for (int k = 0; k < count; ++k) {
                        if (chosen >> k & 1U) keep |= digitBit(digits[k]);
                    }
                    const Mask others = static_cast<Mask>(~keep & detail::ALL_DIGITS);
                    bool progress = false;
                    for (int i = 0; i < BOARD_SIZE; ++i) {
                        if (cells >> i & 1U)
                            progress = eliminate(UNITS.cells[unit][i], others) || progress;
                    }
                    if (DESCRIBE && progress) {
                        describe(NO_CELL, {unit}, keep);
                        prove(unit, cells);
                    }
                    return progress;
                });
            if (found) return true;
        }
        return false;
    }

    // X-wing (size 2) and swordfish (size 3): `size` rows whose places for a digit lie in
    // `size` columns between them leave that digit in those columns to those rows; and the
    // same with rows and columns swapped.
    template <int size>
    bool fish(const Places& table) {
        for (int digit = 1; digit <= 9; ++digit) {
            const Mask bit = digitBit(digit);
            for (int base = 0; base < 2; ++base) {
                const int baseFirst = base * BOARD_SIZE;
                const int coverFirst = (1 - base) * BOARD_SIZE;
                std::array<Mask, BOARD_SIZE> places{};
                std::array<int, BOARD_SIZE> lines{};
                int count = 0;
                for (int line = 0; line < BOARD_SIZE; ++line) {
                    const Mask where = table[baseFirst + line][digit - 1];
                    if (bitCount(where) >= 2 && bitCount(where) <= size) {
                        places[count] = where;
                        lines[count++] = line;
                    }
                }
                const bool found =
                    forEachChoice<size>(places, count, [&](unsigned chosen, unsigned cover) {
                        if (bitCount(cover) != size) return false;
                        unsigned baseLines = 0;
                        for (int k = 0; k < count; ++k) {
                            if (chosen >> k & 1U) baseLines |= 1U << lines[k];
                        }
                        bool progress = false;
                        for (int coverLine = 0; coverLine < BOARD_SIZE; ++coverLine) {
                            if (!(cover >> coverLine & 1U)) continue;
                            for (int line = 0; line < BOARD_SIZE; ++line) {
                                if (baseLines >> line & 1U) continue;
                                progress =
                                    eliminate(UNITS.cells[coverFirst + coverLine][line], bit) ||
                                    progress;
                            }
                        }
                        if (DESCRIBE && progress) describeFish(baseFirst, baseLines, digit, table);
                        return progress;
                    });
                if (found) return true;
            }
        }
        return false;
    }

    // Base lines as focus, and the digit's places in them as proof.
    void describeFish(int baseFirst, unsigned baseLines, int digit, const Places& table) {
        describe(NO_CELL, {}, digitBit(digit));
        int next = 0;
        for (int line = 0; line < BOARD_SIZE; ++line) {
            if (!(baseLines >> line & 1U)) continue;
            m_step->focusUnits[next++] = baseFirst + line;
            prove(baseFirst + line, table[baseFirst + line][digit - 1]);
        }
    }

    // A wing's pivot as focus, the pivot and its pincers as proof.
    void describeWing(int pivot, int a, int b, unsigned digits) {
        describe(pivot, {}, digits);
        for (const int cell : {pivot, a, b}) m_step->proof.set(cell);
    }

    // Removes `bit` from every cell that sees all of `cells`; true when any was removed.
    template <std::size_t N>
    bool eliminateSeenByAll(const std::array<int, N>& cells, Mask bit) {
        detail::CellSet seen = UNITS.peerSets[cells[0]];
        for (std::size_t i = 1; i < N; ++i) seen = seen & UNITS.peerSets[cells[i]];
        bool progress = false;
        seen.forEach([&](int cell) { progress = eliminate(cell, bit) || progress; });
        return progress;
    }

    // A pivot {x,y} seeing pincers {x,z} and {y,z}: whichever the pivot takes, one pincer is
    // z, so no cell seeing both pincers can be z.
    bool xyWing() {
        for (int pivot = 0; pivot < CELL_COUNT; ++pivot) {
            const Mask pivotMask = m_candidates[pivot];
            if (bitCount(pivotMask) != 2) continue;
            for (const std::uint8_t a : UNITS.peers[pivot]) {
                const Mask aMask = m_candidates[a];
                if (bitCount(aMask) != 2 || bitCount(aMask & pivotMask) != 1) continue;
                const Mask z = static_cast<Mask>(aMask & ~pivotMask);
                const Mask bMask = static_cast<Mask>((pivotMask & ~aMask) | z);
                for (const std::uint8_t b : UNITS.peers[pivot]) {
                    if (b == a || m_candidates[b] != bMask) continue;
                    if (eliminateSeenByAll(std::array<int, 2>{a, b}, z)) {
                        if constexpr (DESCRIBE) describeWing(pivot, a, b, pivotMask | z);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // A pivot {x,y,z} seeing pincers {x,z} and {y,z}: z is in one of the three, so no cell
    // seeing all three can be z.
    bool xyzWing() {
        for (int pivot = 0; pivot < CELL_COUNT; ++pivot) {
            const Mask pivotMask = m_candidates[pivot];
            if (bitCount(pivotMask) != 3) continue;
            for (const std::uint8_t a : UNITS.peers[pivot]) {
                const Mask aMask = m_candidates[a];
                if (bitCount(aMask) != 2 || (aMask & ~pivotMask) != 0) continue;
                for (const std::uint8_t b : UNITS.peers[pivot]) {
                    const Mask bMask = m_candidates[b];
                    if (b <= a || bitCount(bMask) != 2 || (bMask & ~pivotMask) != 0 ||
                        bMask == aMask) {
                        continue;
                    }
                    const Mask z = static_cast<Mask>(aMask & bMask);
                    if (eliminateSeenByAll(std::array<int, 3>{pivot, a, b}, z)) {
                        if constexpr (DESCRIBE) describeWing(pivot, a, b, pivotMask);
                        return true;
                    }
                }
            }
        }
        return false;
    }
};

}  // namespace

namespace {

// Applies the techniques up to `ceiling`, easiest first, until the board is solved or none helps;
// returns the hardest level used, or Level::Expert when the board is left unsolved, and adds the
// techniques used to `techniques` as bits.
Level run(Board<false>& board, Level ceiling, std::uint16_t& techniques) {
    Level hardest = Level::Easy;
    while (!board.solved()) {
        const std::optional<Technique> used = board.step(ceiling);
        if (!used) return Level::Expert;
        techniques = static_cast<std::uint16_t>(techniques | 1U << static_cast<int>(*used));
        hardest = std::max(hardest, techniqueLevel(*used));
    }
    return hardest;
}

}  // namespace

Level grade(const Grid& givens) {
    Board<false> board(givens);
    std::uint16_t techniques = 0;
    return run(board, Level::Hard, techniques);
}

Grading gradeAndSolve(const Grid& givens, Level ceiling) {
    Board<false> board(givens);
    Grading result;
    const Level level = run(board, ceiling, result.techniques);
    if (level == Level::Expert) return result;
    result.solution = board.values();
    std::array<unsigned, UNIT_COUNT> digits{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = result.solution[cell];
        if (givens[cell] != 0 && givens[cell] != digit) return result;
        for (const std::uint8_t unit : UNITS.unitsOf[cell]) digits[unit] |= digitBit(digit);
    }
    for (const unsigned unit : digits) {
        if (unit != detail::ALL_DIGITS) return result;
    }
    result.level = level;
    result.solved = true;
    return result;
}

Grid fillByTechniques(const Grid& givens, Level level) {
    Board<false> board(givens);
    std::uint16_t techniques = 0;
    run(board, level, techniques);
    return board.values();
}

Candidates boardCandidates(const Grid& values) {
    std::array<unsigned, UNIT_COUNT> placed{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (values[cell] < 1 || values[cell] > 9) continue;
        for (const std::uint8_t unit : UNITS.unitsOf[cell]) placed[unit] |= digitBit(values[cell]);
    }
    Candidates result{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (values[cell] >= 1 && values[cell] <= 9) continue;
        const auto& units = UNITS.unitsOf[cell];
        const unsigned taken = placed[units[0]] | placed[units[1]] | placed[units[2]];
        result[cell] = static_cast<Mask>(detail::ALL_DIGITS & ~taken);
    }
    return result;
}

std::optional<Step> nextStep(const Grid& values, const Candidates& candidates) {
    Step step;
    Board<true> board(values, candidates, &step);
    const std::optional<Technique> used = board.step(Level::Hard);
    if (!used) return std::nullopt;
    step.technique = *used;
    return step;
}

std::optional<Step> stepBeyondTechniques(const Grid& values, const Candidates& candidates,
                                         const Grid& solution) {
    const Candidates allowed = boardCandidates(values);
    int best = NO_CELL;
    int fewest = BOARD_SIZE + 1;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const int count = bitCount(candidates[cell] & allowed[cell]);
        if ((values[cell] < 1 || values[cell] > 9) && count < fewest) {
            best = cell;
            fewest = count;
        }
    }
    if (best == NO_CELL) return std::nullopt;
    Step step;
    step.focusCell = best;
    step.placeCell = best;
    step.placeDigit = solution[best];
    if (solution[best] >= 1 && solution[best] <= 9) step.digits = digitBit(solution[best]);
    return step;
}

}  // namespace irodorin
