// The generator's own pseudo-random stream, so that a problem number names the same problem
// with every compiler and standard library.
#pragma once

#include <cstdint>

namespace irodorin::detail {

// xoshiro256** seeded through splitmix64: integers only, fully specified.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) {
        for (std::uint64_t& word : m_state) word = splitMix(seed);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotate(m_state[1] * 5, 7) * 9;
        const std::uint64_t shifted = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= shifted;
        m_state[3] = rotate(m_state[3], 45);
        return result;
    }

    // A whole number from 0 to bound - 1, each equally likely: draws below the largest
    // multiple of bound are kept, the rest drawn again.
    std::uint32_t below(std::uint32_t bound) {
        const std::uint64_t reject = (0 - static_cast<std::uint64_t>(bound)) % bound;
        for (;;) {
            const std::uint64_t draw = next();
            if (draw >= reject) return static_cast<std::uint32_t>(draw % bound);
        }
    }

    // Fisher-Yates, last place first.
    template <typename T, std::size_t N>
    void shuffle(T (&items)[N]) {
        shuffle(items, static_cast<std::uint32_t>(N));
    }
    template <typename T>
    void shuffle(T* items, std::uint32_t count) {
        for (std::uint32_t i = count; i > 1; --i) {
            const std::uint32_t j = below(i);
            const T item = items[i - 1];
            items[i - 1] = items[j];
            items[j] = item;
        }
    }

private:
    std::uint64_t m_state[4]{};

    static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    static std::uint64_t splitMix(std::uint64_t& seed) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};

}  // namespace irodorin::detail
