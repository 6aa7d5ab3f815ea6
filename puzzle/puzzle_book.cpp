// The five stored problems.
#include "puzzle/puzzle_book.h"

namespace irodorin {
namespace {

// Each string holds nine rows of nine digits, top to bottom.
constexpr std::array<Problem, 5> STORED_PROBLEMS{{
    Problem::fromDigits("692438157"
                        "174596382"
                        "385172964"
                        "519284736"
                        "468357291"
                        "237961548"
                        "823615479"
                        "751849623"
                        "946723815",
                        "002430000"
                        "000596000"
                        "080070000"
                        "010204030"
                        "000000090"
                        "000000008"
                        "003010409"
                        "000000600"
                        "940700000"),
    Problem::fromDigits("492386571"
                        "571429368"
                        "863517492"
                        "145693287"
                        "627845139"
                        "389172645"
                        "918264753"
                        "754931826"
                        "236758914",
                        "400000501"
                        "500009000"
                        "063000400"
                        "005600000"
                        "020800130"
                        "080072000"
                        "010060000"
                        "700930020"
                        "230000004"),
    Problem::fromDigits("528734916"
                        "731956842"
                        "496281753"
                        "219845637"
                        "873162495"
                        "645379128"
                        "957613284"
                        "184527369"
                        "362498571",
                        "520030900"
                        "000006840"
                        "090080000"
                        "210045000"
                        "000100090"
                        "605000020"
                        "000000000"
                        "004500300"
                        "000008501"),
    Problem::fromDigits("836571429"
                        "927864135"
                        "415932687"
                        "398426751"
                        "752198364"
                        "641753298"
                        "569347812"
                        "284615973"
                        "173289546",
                        "830500000"
                        "007804000"
                        "010000600"
                        "300020000"
                        "000190060"
                        "641003090"
                        "500300800"
                        "004010900"
                        "070009000"),
    Problem::fromDigits("417926853"
                        "382715496"
                        "956384217"
                        "145237689"
                        "768149325"
                        "239568174"
                        "523691748"
                        "674852931"
                        "891473562",
                        "400906850"
                        "300005000"
                        "900004007"
                        "000030000"
                        "068140005"
                        "000500170"
                        "003000000"
                        "004000900"
                        "001070060"),
}};

}  // namespace

// The stored table has static storage duration, so the span made here never dangles, and every
// default-built book views the same five problems without copying them.
PuzzleBook::PuzzleBook() : m_problems(STORED_PROBLEMS) {}

// Only the view is kept, not a copy, so the caller's array must outlive the book; element i of the
// span answers to number i + 1.
PuzzleBook::PuzzleBook(std::span<const Problem> problems) : m_problems(problems) {}

// A linear scan that compares the number with each position's one-based number; an empty span
// finds nothing.
const Problem* PuzzleBook::find(double number) const {
    for (std::size_t i = 0; i < m_problems.size(); ++i) {
        // Exact double comparison. Each i + 1 is a small whole number held exactly, so 1.0 matches
        // 1, while 2.5, the doubles just either side of a whole number and infinity match no
        // position, and NaN, which is unequal to everything, matches none. Minus zero equals zero,
        // but no position is numbered 0.
        if (number == static_cast<double>(i + 1)) {
            // The pointer is into the span's own storage, so it stays valid for as long as that
            // storage lives.
            return &m_problems[i];
        }
    }
    // Reached for every number outside 1 to the span's size, and for any number that is not whole.
    return nullptr;
}

}  // namespace irodorin
