// The stored problems of the game and how a problem number finds one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "puzzle/cell_index.h"

namespace irodorin {

// 1 to 9 in a solution; 0 marks a cell of the givens that starts empty.
using Digit = std::int16_t;

struct Problem {
    std::array<Digit, CELL_COUNT> solution{};
    std::array<Digit, CELL_COUNT> givens{};

    constexpr Digit solutionDigit(CellIndex cell) const { return solution[cell.value]; }
    constexpr Digit givenDigit(CellIndex cell) const { return givens[cell.value]; }

    // Grids are written as 81 digits, row by row, so the data reads like the printed tables.
    static constexpr Problem fromDigits(std::string_view solution, std::string_view givens) {
        Problem problem;
        for (int i = 0; i < CELL_COUNT; ++i) {
            problem.solution[i] = static_cast<Digit>(solution[i] - '0');
            problem.givens[i] = static_cast<Digit>(givens[i] - '0');
        }
        return problem;
    }
};

// Where the game finds a problem by its number. Books other than the stored five (graded books
// made on demand, puzzle files) live outside the game core and are handed in through this.
class Book {
public:
    virtual ~Book() = default;

    // The problem whose number equals `number` exactly, or nullptr. The pointer stays valid
    // until the next call on the book.
    virtual const Problem* find(double number) const = 0;

protected:
    Book() = default;
    Book(const Book&) = default;
    Book& operator=(const Book&) = default;
};

// Constant data shared by reference; nothing changes it while the program runs.
class PuzzleBook final : public Book {
public:
    // The five problems the game ships with.
    PuzzleBook();
    // A book of other problems, numbered from 1 in the given order; the span must outlive it.
    explicit PuzzleBook(std::span<const Problem> problems);

    // The problem whose number equals `number` exactly, or nullptr: 2.5 finds nothing,
    // 1.0 finds problem 1.
    const Problem* find(double number) const override;

    std::span<const Problem> problems() const { return m_problems; }

private:
    std::span<const Problem> m_problems;
};

}  // namespace irodorin
