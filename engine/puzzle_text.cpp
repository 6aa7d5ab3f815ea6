// Reads the puzzle forms of text files line by line, and checks a puzzle before play.
#include "engine/puzzle_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/grader.h"
#include "engine/solver.h"

namespace irodorin {

namespace {

struct LineCells {
    // Blank: empty, white space, a '#' line or a title, which ends a grid being read. Rule: a
    // drawn line between bands or around a grid.
    enum class Kind { Blank, Rule, Cells, Fault } kind = Kind::Blank;
    int count = 0;
    std::array<Digit, CELL_COUNT> digits{};
    PuzzleFault fault;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool isCell(char c) { return c == '.' || (c >= '0' && c <= '9'); }
// Block separators within a row of a drawn grid.
bool isSeparator(char c) { return c == '|' || c == '!'; }
// Characters that begin the drawn lines between bands, never a row.
bool startsOnlyRules(char c) { return c == '-' || c == '+' || c == '*' || c == '='; }

// A puzzle typed through a Japanese input method comes in full-width digits and points, perhaps
// indented with an ideographic space; read as the number box reads them. The line itself when
// it holds none, else `folded` made from it.
std::string_view foldFullWidth(std::string_view line, std::string& folded) {
    if (line.find_first_of("\xE3\xEF") == std::string_view::npos) return line;
    folded.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string_view rest = line.substr(i);
        // U+3000 is E3 80 80; U+FF0E is EF BC 8E, and U+FF10..U+FF19 are EF BC 90..99.
        if (rest.starts_with("\xE3\x80\x80")) {
            folded += ' ';
        } else if (rest.starts_with("\xEF\xBC\x8E")) {
            folded += '.';
        } else if (rest.size() >= 3 && rest.starts_with("\xEF\xBC") &&
                   static_cast<unsigned char>(rest[2]) >= 0x90 &&
                   static_cast<unsigned char>(rest[2]) <= 0x99) {
            folded += static_cast<char>('0' + (static_cast<unsigned char>(rest[2]) - 0x90));
        } else {
            folded += line[i];
            continue;
        }
        i += 2;
    }
    return folded;
}
// Drawn lines between bands and around the grid hold only these.
bool isRule(char c) { return c == '-' || c == '+' || c == '*' || c == '=' || isSeparator(c); }

PuzzleFault characterFault(std::size_t position, char c) {
    const int where = static_cast<int>(std::min<std::size_t>(position + 1, INT32_MAX));
    // A byte outside printable ASCII may be part of a longer character; naming it alone would
    // print a broken character.
    if (c > ' ' && c < 0x7F) return {PuzzleFault::Kind::NotADigit, where, 0, c};
    return {PuzzleFault::Kind::NotADigitUnnamed, where, 0, 0};
}

LineCells readLine(std::string_view line) {
    LineCells result;
    std::size_t start = 0;
    while (start < line.size() && isSpace(line[start])) ++start;
    if (start == line.size() || line[start] == '#') return result;
    // A line that no row of any form can start ("Grid 01", "問題 1") is a title: taken for a
    // malformed entry it would shift the numbering of every puzzle after it.
    if (!isCell(line[start]) && !isRule(line[start])) return result;

    bool rulesOnly = true;
    for (std::size_t i = start; i < line.size() && rulesOnly; ++i) {
        if (!isRule(line[i]) && !isSpace(line[i])) rulesOnly = false;
    }
    if (rulesOnly) {
        result.kind = LineCells::Kind::Rule;
        return result;
    }
    // Words between rules ("*** Set 1 ***", "-- Hard --") are a title as much as a word alone.
    if (startsOnlyRules(line[start])) return result;

    result.kind = LineCells::Kind::Cells;
    bool afterSpace = false;
    for (std::size_t i = start; i < line.size(); ++i) {
        const char c = line[i];
        if (isSpace(c)) {
            afterSpace = true;
            // 81 cells are a whole puzzle; whatever follows the gap is a comment.
            if (result.count == CELL_COUNT) break;
        } else if (isCell(c)) {
            // More cells than a puzzle has: scanning stops here, so a line of any length costs
            // no more than its own reading and a fixed amount of memory.
            if (result.count == CELL_COUNT) {
                result.kind = LineCells::Kind::Fault;
                result.fault = {PuzzleFault::Kind::TooManyCells, CELL_COUNT, 0, 0};
                return result;
            }
            result.digits[result.count++] = static_cast<Digit>(c == '.' ? 0 : c - '0');
        } else if (isSeparator(c)) {
            continue;
        } else if (afterSpace && result.count > 0) {
            break;  // a comment after the cells
        } else {
            result.kind = LineCells::Kind::Fault;
            result.fault = result.count == 0 ? PuzzleFault{PuzzleFault::Kind::NotAPuzzleLine}
                                             : characterFault(i, c);
            return result;
        }
    }
    if (result.count != CELL_COUNT && result.count != BOARD_SIZE) {
        result.kind = LineCells::Kind::Fault;
        result.fault = {PuzzleFault::Kind::WrongCellCount, result.count, 0, 0};
    }
    return result;
}

std::string fullWidth(int number) {
    static constexpr std::array<std::string_view, 10> DIGITS{"０", "１", "２", "３", "４",
                                                             "５", "６", "７", "８", "９"};
    return std::string(DIGITS[static_cast<std::size_t>(number % 10)]);
}

// The first row, column or block where a digit stands twice; None when there is none.
PuzzleFault ruleFault(const Grid& givens) {
    std::array<unsigned, 3 * BOARD_SIZE> seen{};
    std::array<bool, 3 * BOARD_SIZE> twice{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (givens[cell] == 0) continue;
        const CellIndex index(cell);
        const unsigned bit = 1U << givens[cell];
        const int units[3] = {index.row(), BOARD_SIZE + index.column(),
                              2 * BOARD_SIZE + index.block()};
        for (const int unit : units) {
            twice[unit] = twice[unit] || (seen[unit] & bit) != 0;
            seen[unit] |= bit;
        }
    }
    for (int unit = 0; unit < 3 * BOARD_SIZE; ++unit) {
        if (twice[unit]) {
            return {PuzzleFault::Kind::RepeatedColour, unit % BOARD_SIZE + 1, unit / BOARD_SIZE, 0};
        }
    }
    return {};
}

}  // namespace

std::string designFaultText(const PuzzleFault& fault) {
    static constexpr std::array<std::string_view, 3> UNIT_WORDS{"行目", "列目", "番目のブロック"};
    const std::string number = std::to_string(fault.number);
    switch (fault.kind) {
        case PuzzleFault::Kind::None:
            break;
        case PuzzleFault::Kind::TooManyCells:
            return "マスが" + number + "個より多い行です";
        case PuzzleFault::Kind::NotAPuzzleLine:
            return "パズルの行ではありません";
        case PuzzleFault::Kind::WrongCellCount:
            return "パズルの行ではありません（マスが" + number + "個）";
        case PuzzleFault::Kind::NotADigit:
            return number + "文字目の「" + std::string(1, fault.character) +
                   "」は数字ではありません";
        case PuzzleFault::Kind::NotADigitUnnamed:
            return number + "文字目に数字でない文字があります";
        case PuzzleFault::Kind::CutShort:
            return "盤面が" + number + "行で途切れています";
        case PuzzleFault::Kind::DigitOutOfRange:
            return "0から9の外の数字があります";
        case PuzzleFault::Kind::RepeatedColour:
            return fullWidth(fault.number) +
                   std::string(UNIT_WORDS[static_cast<std::size_t>(fault.unit % 3)]) +
                   "に同じ色が二つあります";
        case PuzzleFault::Kind::NoSolution:
            return "解がありません";
        case PuzzleFault::Kind::ManySolutions:
            return "解が一つに決まりません";
    }
    return {};
}

void PuzzleTextReader::endGrid() {
    if (m_gridRows == 0) return;
    PuzzleEntry entry;
    entry.line = m_gridLine;
    if (m_gridRows == BOARD_SIZE) {
        entry.givens = m_grid;
    } else {
        entry.why = {PuzzleFault::Kind::CutShort, m_gridRows, 0, 0};
        entry.fault = designFaultText(entry.why);
    }
    m_entries.push_back(std::move(entry));
    m_gridRows = 0;
    m_grid = {};
}

void PuzzleTextReader::addLine(std::string_view line) {
    // Past two thousand million lines every line counts as the last one, rather than
    // overflowing the count.
    if (m_lineNumber < std::numeric_limits<int>::max()) ++m_lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (m_lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);

    const LineCells cells = readLine(foldFullWidth(line, m_folded));
    if (cells.kind == LineCells::Kind::Rule) return;
    if (cells.kind == LineCells::Kind::Cells && cells.count == BOARD_SIZE) {
        if (m_gridRows == 0) m_gridLine = m_lineNumber;
        for (int column = 0; column < BOARD_SIZE; ++column) {
            m_grid[m_gridRows * BOARD_SIZE + column] = cells.digits[column];
        }
        if (++m_gridRows == BOARD_SIZE) endGrid();
        return;
    }
    endGrid();
    if (cells.kind == LineCells::Kind::Blank) return;
    PuzzleEntry entry;
    entry.line = m_lineNumber;
    if (cells.kind == LineCells::Kind::Fault) {
        entry.why = cells.fault;
        entry.fault = designFaultText(entry.why);
    } else {
        entry.givens = cells.digits;
    }
    m_entries.push_back(std::move(entry));
}

void PuzzleTextReader::finish() { endGrid(); }

std::vector<PuzzleEntry> PuzzleTextReader::takeEntries() {
    std::vector<PuzzleEntry> entries;
    entries.swap(m_entries);
    return entries;
}

std::vector<PuzzleEntry> parsePuzzles(std::string_view text) {
    PuzzleTextReader reader;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            reader.addLine(text);
            break;
        }
        reader.addLine(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    reader.finish();
    return reader.takeEntries();
}

CheckedPuzzle checkPuzzle(const Grid& givens) {
    CheckedPuzzle result;
    for (const Digit digit : givens) {
        if (digit < 0 || digit > 9) {
            result.why = {PuzzleFault::Kind::DigitOutOfRange};
            result.fault = designFaultText(result.why);
            return result;
        }
    }
    result.why = ruleFault(givens);
    result.fault = designFaultText(result.why);
    if (!result.fault.empty()) return result;
    // Most puzzles yield to the techniques, whose full grid proves the solution unique; only
    // the rest need the search.
    const Grading grading = gradeAndSolve(givens);
    if (grading.solved) {
        result.problem = Problem{grading.solution, givens};
        result.level = grading.level;
        return result;
    }
    const Solutions solutions = solve(givens, 2);
    if (solutions.count == 0) {
        result.why = {PuzzleFault::Kind::NoSolution};
        result.fault = designFaultText(result.why);
    } else if (solutions.count > 1) {
        result.why = {PuzzleFault::Kind::ManySolutions};
        result.fault = designFaultText(result.why);
    } else {
        result.problem = Problem{solutions.first, givens};
        result.level = Level::Expert;
    }
    return result;
}

}  // namespace irodorin
