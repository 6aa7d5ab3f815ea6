// The grader's techniques after locked candidates: naked and hidden subsets, fish and wings, as
// members of TechniqueBoard. Included only by technique_board.h.
#pragma once

#include <array>
#include <cstddef>

#include "engine/technique_board.h"

namespace irodorin::detail {

// Calls visit(chosen, joined) for every choice of `size` of the first `count` items, with
// `chosen` the indices as bits and `joined` the union of the items; stops when it is true.
template <bool DESCRIBE>
template <int size, typename Visit>
inline bool TechniqueBoard<DESCRIBE>::forEachChoice(const std::array<Mask, BOARD_SIZE>& items,
                                                    int count, Visit visit) {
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
template <bool DESCRIBE>
template <int size>
inline bool TechniqueBoard<DESCRIBE>::nakedSubset() {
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
        const bool found = forEachChoice<size>(masks, count, [&](unsigned chosen, unsigned digits) {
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
template <bool DESCRIBE>
template <int size>
inline bool TechniqueBoard<DESCRIBE>::hiddenSubset(const Places& table) {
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
        const bool found = forEachChoice<size>(places, count, [&](unsigned chosen, unsigned cells) {
            if (bitCount(cells) != size) return false;
            unsigned keep = 0;
            for (int k = 0; k < count; ++k) {
                if (chosen >> k & 1U) keep |= digitBit(digits[k]);
            }
            const Mask others = static_cast<Mask>(~keep & detail::ALL_DIGITS);
            bool progress = false;
            for (int i = 0; i < BOARD_SIZE; ++i) {
                if (cells >> i & 1U) progress = eliminate(UNITS.cells[unit][i], others) || progress;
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
template <bool DESCRIBE>
template <int size>
inline bool TechniqueBoard<DESCRIBE>::fish(const Places& table) {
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
                            progress = eliminate(UNITS.cells[coverFirst + coverLine][line], bit) ||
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
template <bool DESCRIBE>
inline void TechniqueBoard<DESCRIBE>::describeFish(int baseFirst, unsigned baseLines, int digit,
                                                   const Places& table) {
    describe(NO_CELL, {}, digitBit(digit));
    int next = 0;
    for (int line = 0; line < BOARD_SIZE; ++line) {
        if (!(baseLines >> line & 1U)) continue;
        m_step->focusUnits[next++] = baseFirst + line;
        prove(baseFirst + line, table[baseFirst + line][digit - 1]);
    }
}

// A wing's pivot as focus, the pivot and its pincers as proof.
template <bool DESCRIBE>
inline void TechniqueBoard<DESCRIBE>::describeWing(int pivot, int a, int b, unsigned digits) {
    describe(pivot, {}, digits);
    for (const int cell : {pivot, a, b}) m_step->proof.set(cell);
}

// Removes `bit` from every cell that sees all of `cells`; true when any was removed.
template <bool DESCRIBE>
template <std::size_t N>
inline bool TechniqueBoard<DESCRIBE>::eliminateSeenByAll(const std::array<int, N>& cells,
                                                         Mask bit) {
    detail::CellSet seen = UNITS.peerSets[cells[0]];
    for (std::size_t i = 1; i < N; ++i) seen = seen & UNITS.peerSets[cells[i]];
    bool progress = false;
    seen.forEach([&](int cell) { progress = eliminate(cell, bit) || progress; });
    return progress;
}

// A pivot {x,y} seeing pincers {x,z} and {y,z}: whichever the pivot takes, one pincer is
// z, so no cell seeing both pincers can be z.
template <bool DESCRIBE>
inline bool TechniqueBoard<DESCRIBE>::xyWing() {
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
template <bool DESCRIBE>
inline bool TechniqueBoard<DESCRIBE>::xyzWing() {
    for (int pivot = 0; pivot < CELL_COUNT; ++pivot) {
        const Mask pivotMask = m_candidates[pivot];
        if (bitCount(pivotMask) != 3) continue;
        for (const std::uint8_t a : UNITS.peers[pivot]) {
            const Mask aMask = m_candidates[a];
            if (bitCount(aMask) != 2 || (aMask & ~pivotMask) != 0) continue;
            for (const std::uint8_t b : UNITS.peers[pivot]) {
                const Mask bMask = m_candidates[b];
                if (b <= a || bitCount(bMask) != 2 || (bMask & ~pivotMask) != 0 || bMask == aMask) {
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

}  // namespace irodorin::detail
