// The rows, columns and blocks of the board as cell tables, shared by the solver and the grader.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "puzzle/cell_index.h"

namespace irodorin::detail {

// Candidates are 9-bit masks: bit d-1 stands for digit d.
using Mask = std::uint16_t;
inline constexpr Mask ALL_DIGITS = 0x1FF;
inline constexpr int UNIT_COUNT = 27;
inline constexpr int PEER_COUNT = 20;

constexpr Mask digitBit(int digit) { return static_cast<Mask>(1U << (digit - 1)); }
// A table, because std::popcount becomes a library call on processors without the
// instruction, and the grader counts bits in its innermost loops.
inline constexpr auto BIT_COUNTS = [] {
    std::array<std::uint8_t, 512> counts{};
    for (unsigned mask = 1; mask < 512; ++mask) {
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1U));
    }
    return counts;
}();
constexpr int bitCount(unsigned mask) { return BIT_COUNTS[mask & ALL_DIGITS]; }
// The digit of a one-bit mask.
constexpr int digitOf(Mask bit) { return std::countr_zero(static_cast<unsigned>(bit)) + 1; }

// A set of cells as bits: cells 0 to 63 in `low`, 64 to 80 in `high`.
struct CellSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr void add(int cell) {
        if (cell < 64) {
            low |= std::uint64_t{1} << cell;
        } else {
            high |= std::uint64_t{1} << (cell - 64);
        }
    }
    constexpr CellSet operator&(const CellSet& other) const {
        return {low & other.low, high & other.high};
    }
    // Calls visit(cell) for every cell of the set, in order.
    template <typename Visit>
    constexpr void forEach(Visit visit) const {
        for (std::uint64_t bits = low; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
        for (std::uint64_t bits = high; bits != 0; bits &= bits - 1) {
            visit(64 + std::countr_zero(bits));
        }
    }
};

struct UnitTables {
    // Units 0 to 8 are rows, 9 to 17 columns, 18 to 26 blocks, each listing its cells in
    // reading order.
    std::array<std::array<std::uint8_t, BOARD_SIZE>, UNIT_COUNT> cells{};
    // The three units of each cell: row, column, block.
    std::array<std::array<std::uint8_t, 3>, CELL_COUNT> unitsOf{};
    // Where each cell stands in its row, column and block: the index into `cells`.
    std::array<std::array<std::uint8_t, 3>, CELL_COUNT> placeIn{};
    std::array<std::array<std::uint8_t, PEER_COUNT>, CELL_COUNT> peers{};
    std::array<CellSet, CELL_COUNT> peerSets{};
};

constexpr UnitTables makeUnitTables() {
    UnitTables tables;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const CellIndex index(cell);
        const int units[3] = {index.row(), BOARD_SIZE + index.column(),
                              2 * BOARD_SIZE + index.block()};
        for (int k = 0; k < 3; ++k) tables.unitsOf[cell][k] = static_cast<std::uint8_t>(units[k]);
        const int row = index.row();
        const int column = index.column();
        const int block = index.block();
        tables.placeIn[cell] = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                                static_cast<std::uint8_t>(row % 3 * 3 + column % 3)};
        tables.cells[units[0]][column] = static_cast<std::uint8_t>(cell);
        tables.cells[units[1]][row] = static_cast<std::uint8_t>(cell);
        tables.cells[units[2]][row % 3 * 3 + column % 3] = static_cast<std::uint8_t>(cell);
        int count = 0;
        for (int other = 0; other < CELL_COUNT; ++other) {
            const CellIndex peer(other);
            if (other != cell &&
                (peer.row() == row || peer.column() == column || peer.block() == block)) {
                tables.peers[cell][count++] = static_cast<std::uint8_t>(other);
                tables.peerSets[cell].add(other);
            }
        }
    }
    return tables;
}

inline constexpr UnitTables UNITS = makeUnitTables();

// The 9-bit masks with exactly `size` bits, for the subset and fish searches.
template <int size>
inline constexpr auto MASKS_OF_SIZE = [] {
    constexpr int COUNT = size == 2 ? 36 : 84;
    std::array<Mask, COUNT> masks{};
    int next = 0;
    for (unsigned mask = 0; mask < 512; ++mask) {
        if (bitCount(mask) == size) masks[next++] = static_cast<Mask>(mask);
    }
    return masks;
}();

}  // namespace irodorin::detail
