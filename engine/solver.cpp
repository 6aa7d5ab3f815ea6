// Depth-first search over candidate masks, with singles propagated at every node.
#include "engine/solver.h"

#include "engine/units.h"

namespace irodorin {

namespace {

using detail::ALL_DIGITS;
using detail::digitBit;
using detail::Mask;
using detail::UNITS;

// One node of the search; copied by value into each branch so that nothing is undone and
// nothing lives on the heap.
struct Node {
    std::array<Mask, CELL_COUNT> candidates{};
    std::array<std::int8_t, CELL_COUNT> values{};
    int open = CELL_COUNT;

    // False when a peer is left without a candidate.
    bool place(int cell, int digit) {
        const Mask bit = digitBit(digit);
        if (values[cell] != 0 || (candidates[cell] & bit) == 0) return false;
        values[cell] = static_cast<std::int8_t>(digit);
        candidates[cell] = 0;
        --open;
        for (const std::uint8_t peer : UNITS.peers[cell]) {
            if (candidates[peer] & bit) {
                candidates[peer] = static_cast<Mask>(candidates[peer] & ~bit);
                if (candidates[peer] == 0) return false;
            }
        }
        return true;
    }

    // Places naked and hidden singles until none is left; false on a contradiction.
    bool propagate() {
        bool progress = true;
        while (progress && open > 0) {
            progress = false;
            for (int cell = 0; cell < CELL_COUNT; ++cell) {
                const Mask mask = candidates[cell];
                if (values[cell] == 0 && mask != 0 && (mask & (mask - 1)) == 0) {
                    if (!place(cell, detail::digitOf(mask))) return false;
                    progress = true;
                }
            }
            for (const auto& unit : UNITS.cells) {
                Mask once = 0;
                Mask twice = 0;
                Mask placed = 0;
                for (const std::uint8_t cell : unit) {
                    const Mask mask = candidates[cell];
                    twice = static_cast<Mask>(twice | (once & mask));
                    once = static_cast<Mask>(once | mask);
                    if (values[cell] != 0)
                        placed = static_cast<Mask>(placed | digitBit(values[cell]));
                }
                if ((once | placed) != ALL_DIGITS) return false;
                Mask hidden = static_cast<Mask>(once & ~twice);
                while (hidden != 0) {
                    const Mask bit = static_cast<Mask>(hidden & -hidden);
                    hidden = static_cast<Mask>(hidden & ~bit);
                    for (const std::uint8_t cell : unit) {
                        if (candidates[cell] & bit) {
                            if (!place(cell, detail::digitOf(bit))) return false;
                            progress = true;
                            break;
                        }
                    }
                }
            }
        }
        return true;
    }
};

struct Search {
    int limit;
    Solutions result;

    void run(Node& node) {
        if (!node.propagate()) return;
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
        Mask mask = node.candidates[best];
        while (mask != 0 && result.count < limit) {
            const Mask bit = static_cast<Mask>(mask & -mask);
            mask = static_cast<Mask>(mask & ~bit);
            Node child = node;
            if (child.place(best, detail::digitOf(bit))) run(child);
        }
    }
};

}  // namespace

Solutions solve(const Grid& givens, int limit) {
    Search search{limit, {}};
    if (limit <= 0) return search.result;
    Node node;
    node.candidates.fill(ALL_DIGITS);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = givens[cell];
        if (digit < 0 || digit > 9) return search.result;
        if (digit != 0 && !node.place(cell, digit)) return search.result;
    }
    search.run(node);
    return search.result;
}

}  // namespace irodorin
