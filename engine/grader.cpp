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
// used only where no easier one helps.
#include "engine/grader.h"

#include "engine/units.h"

namespace irodorin {

namespace {

using detail::bitCount;
using detail::digitBit;
using detail::Mask;
using detail::sees;
using detail::UNIT_COUNT;
using detail::UNITS;

class Board {
public:
    explicit Board(const Grid& givens) {
        m_candidates.fill(detail::ALL_DIGITS);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (givens[cell] >= 1 && givens[cell] <= 9) place(cell, givens[cell]);
        }
    }

    bool solved() const { return m_open == 0; }
    Grid values() const {
        Grid grid{};
        for (int cell = 0; cell < CELL_COUNT; ++cell) grid[cell] = m_values[cell];
        return grid;
    }

    // The techniques of one level, easiest first; each returns whether it made progress.
    bool singles() { return nakedSingle() || hiddenSingle(); }
    bool mediumStep() {
        return lockedCandidates() || nakedSubset<2>() || hiddenSubset<2>() || nakedSubset<3>() ||
               hiddenSubset<3>();
    }
    bool hardStep() { return fish<2>() || fish<3>() || xyWing() || xyzWing(); }

private:
    std::array<Mask, CELL_COUNT> m_candidates{};
    std::array<std::int8_t, CELL_COUNT> m_values{};
    int m_open = CELL_COUNT;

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
        if ((m_candidates[cell] & digits) == 0) return false;
        m_candidates[cell] = static_cast<Mask>(m_candidates[cell] & ~digits);
        return true;
    }

    // Bit i set when the unit's i-th cell still has `digit` as a candidate.
    Mask positions(int unit, Mask bit) const {
        Mask result = 0;
        for (int i = 0; i < BOARD_SIZE; ++i) {
            if (m_candidates[UNITS.cells[unit][i]] & bit)
                result = static_cast<Mask>(result | (1U << i));
        }
        return result;
    }

    bool nakedSingle() {
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const Mask mask = m_candidates[cell];
            if (m_values[cell] == 0 && bitCount(mask) == 1) {
                place(cell, detail::digitOf(mask));
                return true;
            }
        }
        return false;
    }

    bool hiddenSingle() {
        for (int unit = 0; unit < UNIT_COUNT; ++unit) {
            for (int digit = 1; digit <= 9; ++digit) {
                const Mask where = positions(unit, digitBit(digit));
                if (bitCount(where) == 1) {
                    place(UNITS.cells[unit][std::countr_zero(static_cast<unsigned>(where))], digit);
                    return true;
                }
            }
        }
        return false;
    }

    // Pointing: a digit of a block confined to one row or column leaves the rest of that line.
    // Claiming: a digit of a row or column confined to one block leaves the rest of that block.
    bool lockedCandidates() {
        bool progress = false;
        for (int unit = 0; unit < UNIT_COUNT; ++unit) {
            for (int digit = 1; digit <= 9; ++digit) {
                const Mask bit = digitBit(digit);
                const Mask where = positions(unit, bit);
                if (bitCount(where) < 2) continue;
                // The other unit shared by all these cells, if any.
                for (int kind = 0; kind < 3; ++kind) {
                    const int first =
                        UNITS.cells[unit][std::countr_zero(static_cast<unsigned>(where))];
                    const int other = UNITS.unitsOf[first][kind];
                    if (other == unit) continue;
                    bool shared = true;
                    for (int i = 0; i < BOARD_SIZE; ++i) {
                        if ((where >> i & 1U) &&
                            UNITS.unitsOf[UNITS.cells[unit][i]][kind] != other) {
                            shared = false;
                        }
                    }
                    if (!shared) continue;
                    for (const std::uint8_t cell : UNITS.cells[other]) {
                        if (UNITS.unitsOf[cell][unit / BOARD_SIZE] != unit) {
                            progress = eliminate(cell, bit) || progress;
                        }
                    }
                }
                if (progress) return true;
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
            int open = 0;
            for (const std::uint8_t cell : cells) open += m_values[cell] == 0;
            if (open <= size) continue;
            for (const unsigned chosen : detail::MASKS_OF_SIZE<size>) {
                Mask digits = 0;
                bool valid = true;
                for (int i = 0; i < BOARD_SIZE && valid; ++i) {
                    if (chosen >> i & 1U) {
                        if (m_values[cells[i]] != 0) valid = false;
                        digits = static_cast<Mask>(digits | m_candidates[cells[i]]);
                    }
                }
                if (!valid || bitCount(digits) != size) continue;
                bool progress = false;
                for (int i = 0; i < BOARD_SIZE; ++i) {
                    if (!(chosen >> i & 1U)) progress = eliminate(cells[i], digits) || progress;
                }
                if (progress) return true;
            }
        }
        return false;
    }

    // `size` digits of a unit that only `size` cells can take: those cells take nothing else.
    template <int size>
    bool hiddenSubset() {
        for (int unit = 0; unit < UNIT_COUNT; ++unit) {
            std::array<Mask, 10> where{};
            Mask openDigits = 0;
            for (int digit = 1; digit <= 9; ++digit) {
                where[digit] = positions(unit, digitBit(digit));
                if (where[digit] != 0) openDigits = static_cast<Mask>(openDigits | digitBit(digit));
            }
            if (bitCount(openDigits) <= size) continue;
            for (const unsigned chosen : detail::MASKS_OF_SIZE<size>) {
                if ((chosen & ~openDigits) != 0) continue;
                Mask cells = 0;
                for (int digit = 1; digit <= 9; ++digit) {
                    if (chosen & digitBit(digit)) cells = static_cast<Mask>(cells | where[digit]);
                }
                if (bitCount(cells) != size) continue;
                bool progress = false;
                const Mask others = static_cast<Mask>(~chosen & detail::ALL_DIGITS);
                for (int i = 0; i < BOARD_SIZE; ++i) {
                    if (cells >> i & 1U)
                        progress = eliminate(UNITS.cells[unit][i], others) || progress;
                }
                if (progress) return true;
            }
        }
        return false;
    }

    // X-wing (size 2) and swordfish (size 3): `size` rows whose places for a digit lie in
    // `size` columns between them leave that digit in those columns to those rows; and the
    // same with rows and columns swapped.
    template <int size>
    bool fish() {
        for (int digit = 1; digit <= 9; ++digit) {
            const Mask bit = digitBit(digit);
            for (int base = 0; base < 2; ++base) {
                const int baseFirst = base * BOARD_SIZE;
                const int coverFirst = (1 - base) * BOARD_SIZE;
                std::array<Mask, BOARD_SIZE> where{};
                for (int line = 0; line < BOARD_SIZE; ++line) {
                    where[line] = positions(baseFirst + line, bit);
                }
                for (const unsigned chosen : detail::MASKS_OF_SIZE<size>) {
                    Mask cover = 0;
                    bool valid = true;
                    for (int line = 0; line < BOARD_SIZE && valid; ++line) {
                        if (chosen >> line & 1U) {
                            if (bitCount(where[line]) < 2) valid = false;
                            cover = static_cast<Mask>(cover | where[line]);
                        }
                    }
                    if (!valid || bitCount(cover) != size) continue;
                    bool progress = false;
                    for (int coverLine = 0; coverLine < BOARD_SIZE; ++coverLine) {
                        if (!(cover >> coverLine & 1U)) continue;
                        for (int line = 0; line < BOARD_SIZE; ++line) {
                            if (chosen >> line & 1U) continue;
                            progress = eliminate(UNITS.cells[coverFirst + coverLine][line], bit) ||
                                       progress;
                        }
                    }
                    if (progress) return true;
                }
            }
        }
        return false;
    }

    // Removes `bit` from every cell that sees all of `cells`; true when any was removed.
    template <std::size_t N>
    bool eliminateSeenByAll(const std::array<int, N>& cells, Mask bit) {
        bool progress = false;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (!(m_candidates[cell] & bit)) continue;
            bool seesAll = true;
            for (const int other : cells) seesAll = seesAll && sees(cell, other);
            if (seesAll) progress = eliminate(cell, bit) || progress;
        }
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
                    if (eliminateSeenByAll(std::array<int, 2>{a, b}, z)) return true;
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
                    if (eliminateSeenByAll(std::array<int, 3>{pivot, a, b}, z)) return true;
                }
            }
        }
        return false;
    }
};

}  // namespace

namespace {

// Applies the techniques up to `ceiling`, easiest first, until the board is solved or none helps;
// returns the hardest level used, or Level::Expert when the board is left unsolved.
Level run(Board& board, Level ceiling) {
    Level hardest = Level::Easy;
    while (!board.solved()) {
        if (board.singles()) continue;
        if (ceiling >= Level::Medium && board.mediumStep()) {
            if (hardest < Level::Medium) hardest = Level::Medium;
            continue;
        }
        if (ceiling >= Level::Hard && board.hardStep()) {
            hardest = Level::Hard;
            continue;
        }
        return Level::Expert;
    }
    return hardest;
}

}  // namespace

Level grade(const Grid& givens) {
    Board board(givens);
    return run(board, Level::Hard);
}

Grid fillByTechniques(const Grid& givens, Level level) {
    Board board(givens);
    run(board, level);
    return board.values();
}

}  // namespace irodorin
