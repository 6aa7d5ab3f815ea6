// The board under solving with the grader's techniques, shared by the grader and the hint's
// step-finder.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/grid.h"
#include "engine/step.h"
#include "engine/units.h"

namespace irodorin::detail {

// One board under solving. The grader makes it from givens and takes steps until none helps;
// the step-finder makes it from a board in play with a Step to describe, and takes one step.
// DESCRIBE is a template argument so that grading, the hot path, carries no test for it.
template <bool DESCRIBE>
class TechniqueBoard {
public:
    explicit TechniqueBoard(const Grid& givens) {
        m_candidates.fill(detail::ALL_DIGITS);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (givens[cell] >= 1 && givens[cell] <= 9) place(cell, givens[cell]);
        }
    }

    // A board in play: its filled cells, and each empty cell's candidates limited to what the
    // board allows. Each technique describes its progress into *step.
    TechniqueBoard(const Grid& values, const Candidates& candidates, Step* step) : m_step(step) {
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

    // Subsets, fish and wings, the techniques after locked candidates; they are defined in
    // technique_board_patterns.h.
    template <int size, typename Visit>
    static bool forEachChoice(const std::array<Mask, BOARD_SIZE>& items, int count, Visit visit);
    template <int size>
    bool nakedSubset();
    template <int size>
    bool hiddenSubset(const Places& table);
    template <int size>
    bool fish(const Places& table);
    void describeFish(int baseFirst, unsigned baseLines, int digit, const Places& table);
    void describeWing(int pivot, int a, int b, unsigned digits);
    template <std::size_t N>
    bool eliminateSeenByAll(const std::array<int, N>& cells, Mask bit);
    bool xyWing();
    bool xyzWing();
};

}  // namespace irodorin::detail

// The definitions of the member templates declared above: a template's definitions must be seen
// wherever it is used.
#include "engine/technique_board_patterns.h"  // IWYU pragma: export
