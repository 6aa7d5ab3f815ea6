// Depth-first search over candidate masks, with singles propagated at every node.
#include "engine/solver.h"

#include "engine/units.h"

namespace irodorin {

namespace {

using detail::ALL_DIGITS;
using detail::digitBit;
using detail::Mask;
using detail::UNITS;

// Cells left with a single candidate, waiting to be placed. A cell's candidates only shrink, so
// each cell enters at most once per node and 81 places are enough.
struct Pending {
    std::array<std::uint8_t, CELL_COUNT> cells{};
    int size = 0;
};

// One node of the search; copied by value into each branch so that nothing is undone and
// nothing lives on the heap.
struct Node {
    std::array<Mask, CELL_COUNT> candidates{};
    std::array<std::int8_t, CELL_COUNT> values{};
    // The digits placed in each row, column and block.
    std::array<Mask, detail::UNIT_COUNT> placed{};
    int open = CELL_COUNT;

    // False when the digit cannot go there or a peer is left without a candidate.
    bool place(int cell, int digit, Pending& pending) {
        const Mask bit = digitBit(digit);
        if (values[cell] != 0 || (candidates[cell] & bit) == 0) return false;
        values[cell] = static_cast<std::int8_t>(digit);
        candidates[cell] = 0;
        --open;
        for (const std::uint8_t unit : UNITS.unitsOf[cell]) {
            placed[unit] = static_cast<Mask>(placed[unit] | bit);
        }
        for (const std::uint8_t peer : UNITS.peers[cell]) {
            const Mask mask = candidates[peer];
            if (mask & bit) {
                const Mask left = static_cast<Mask>(mask & ~bit);
                candidates[peer] = left;
                if (left == 0) return false;
                if ((left & (left - 1)) == 0) pending.cells[pending.size++] = peer;
            }
        }
        return true;
    }

    // Places naked singles as they appear, and hidden singles whenever those run out, until
    // neither is left; false on a contradiction.
    bool propagate(Pending& pending) {
        for (;;) {
            while (pending.size > 0) {
                const int cell = pending.cells[--pending.size];
                if (values[cell] != 0) continue;
                if (!place(cell, detail::digitOf(candidates[cell]), pending)) return false;
            }
            if (open == 0) return true;
            bool placedAny = false;
            for (int unit = 0; unit < detail::UNIT_COUNT; ++unit) {
                const auto& cells = UNITS.cells[unit];
                Mask once = 0;
                Mask twice = 0;
                for (const std::uint8_t cell : cells) {
                    const Mask mask = candidates[cell];
                    twice = static_cast<Mask>(twice | (once & mask));
                    once = static_cast<Mask>(once | mask);
                }
                if ((once | placed[unit]) != ALL_DIGITS) return false;
                unsigned hidden = static_cast<unsigned>(once & ~twice);
                while (hidden != 0) {
                    const Mask bit = static_cast<Mask>(hidden & (0U - hidden));
                    hidden &= hidden - 1;
                    for (const std::uint8_t cell : cells) {
                        if (candidates[cell] & bit) {
                            if (!place(cell, detail::digitOf(bit), pending)) return false;
                            placedAny = true;
                            break;
                        }
                    }
                }
                // Naked singles first again: they are cheaper than the next unit's count.
                if (pending.size > 0) break;
            }
            if (!placedAny && pending.size == 0) return true;
        }
    }
};

struct Search {
    int limit;
    Solutions result;

    void run(Node& node, Pending& pending) {
        if (!node.propagate(pending)) return;
        if (node.open == 0) {
            if (result.count == 0) {
                for (int i = 0; i < CELL_COUNT; ++i) result.first[i] = node.values[i];
            }
            ++result.count;
            return;
        }
        int best = -1;
        int fewest = 10;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (node.values[cell] != 0) continue;
            const int count = detail::bitCount(node.candidates[cell]);
            if (count < fewest) {
                fewest = count;
                best = cell;
                if (count == 2) break;
            }
        }
        unsigned mask = node.candidates[best];
        while (mask != 0 && result.count < limit) {
            const Mask bit = static_cast<Mask>(mask & (0U - mask));
            mask &= mask - 1;
            Node child = node;
            Pending childPending;
            if (child.place(best, detail::digitOf(bit), childPending)) run(child, childPending);
        }
    }
};

}  // namespace

Solutions solve(const Grid& givens, int limit) {
    Search search{limit, {}};
    if (limit <= 0) return search.result;
    Node node;
    node.candidates.fill(ALL_DIGITS);
    Pending pending;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = givens[cell];
        if (digit < 0 || digit > 9) return search.result;
        if (digit != 0 && !node.place(cell, digit, pending)) return search.result;
    }
    search.run(node, pending);
    return search.result;
}

}  // namespace irodorin
