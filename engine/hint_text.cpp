// The hint's texts, built from a described step. Digits are ASCII, as in the cells' spoken names.
#include "engine/hint_text.h"

#include <array>

namespace irodorin {

namespace {

// Indexed by digit - 1, so digit 1 takes the first name. The texts name a digit only through
// colourName, which checks the range.
constexpr std::array<std::string_view, 9> COLOURS{"赤", "青",   "黄",     "緑",      "水色",
                                                  "茶", "黄緑", "ピンク", "オレンジ"};
// Indexed by block number, which unitName takes as unit - 2 * BOARD_SIZE, with blocks in reading
// order from top-left to bottom-right.
constexpr std::array<std::string_view, 9> BLOCKS{"左上", "上",   "右上", "左",  "中央",
                                                 "右",   "左下", "下",   "右下"};

struct TechniqueWords {
    std::string_view name;
    std::string_view explanation;
};
// One row per Technique in the enum's order, because techniqueName and techniqueExplanation index
// it by the enumerator's value. Adding or reordering a Technique needs the same change here. Rows
// left out of the initialiser become empty views rather than a compile error.
constexpr std::array<TechniqueWords, TECHNIQUE_COUNT> TECHNIQUES{{
    {"ネイキッドシングル", "入る色が一つしか残っていないマスには、その色が入ります。"},
    {"ヒドゥンシングル",
     "行・列・ブロックの中で、ある色が入るマスが一か所しかなければ、そこにその色が入ります。"},
    {"ポインティング",
     "ブロックの中で、ある色が入るマスが一つの行か列に並ぶなら、その行か列のブロックの外のマスには"
     "その色は入りません。"},
    {"クレーミング",
     "行か列の中で、ある色が入るマスが一つのブロックの中にあるなら、そのブロックのほかのマスには"
     "その色は入りません。"},
    {"ネイキッドペア",
     "同じ行・列・ブロックの二つのマスに入る色が同じ二色だけなら、そこのほかのマスにはその二色は"
     "入りません。"},
    {"ヒドゥンペア",
     "行・列・ブロックの中で、二つの色が入るマスが同じ二つだけなら、その二つのマスにはほかの色は"
     "入りません。"},
    {"ネイキッドトリプル",
     "同じ行・列・ブロックの三つのマスに入る色が合わせて三色だけなら、そこのほかのマスにはその"
     "三色は入りません。"},
    {"ヒドゥントリプル",
     "行・列・ブロックの中で、三つの色が入るマスが合わせて三つだけなら、その三つのマスにはほかの"
     "色は入りません。"},
    {"Xウィング",
     "二つの行で、ある色が入るマスが同じ二つの列にしかなければ、その二つの列のほかのマスにはその色"
     "は入りません（行と列を入れ替えても同じです）。"},
    {"ソードフィッシュ",
     "三つの行で、ある色が入るマスが合わせて三つの列にしかなければ、その三つの列のほかのマスには"
     "その色は入りません（行と列を入れ替えても同じです）。"},
    {"XYウィング",
     "候補が二色のマス（軸）と、軸と一色ずつを分け合い残りの一色が同じ二つのマスがあれば、その二つ"
     "の両方と同じ行・列・ブロックにあるマスには、その残りの色は入りません。"},
    {"XYZウィング",
     "候補が三色のマス（軸）と、その中の二色ずつを持ち一色を分け合う二つのマスがあれば、三つすべて"
     "と同じ行・列・ブロックにあるマスには、その分け合う色は入りません。"},
    {"名前のある手筋の外",
     "名前のある手筋で進めないときは、候補の一番少ないマスを答えから埋めます。"},
}};

// Units are numbered rows first, then columns, then blocks. With nine of each, unit 12 is a
// column, the fourth.
std::string unitWord(int unit) {
    return unit < BOARD_SIZE ? "行" : unit < 2 * BOARD_SIZE ? "列" : "ブロック";
}

std::string number(int value) { return std::to_string(value); }

// 「赤と青」: the digits of a mask, in number order.
std::string colourList(unsigned digits) {
    std::string text;
    for (int digit = 1; digit <= 9; ++digit) {
        // Bit digit - 1 stands for the digit, so mask 0b101 gives the first and third colours
        // joined by と. Bits above the ninth are never read.
        if (!(digits >> (digit - 1) & 1U)) continue;
        if (!text.empty()) text += "と";
        text += colourName(digit);
    }
    return text;
}

// 「1行2列、3行4列」: the cells of a set, in reading order, leaving out `skip`.
std::string cellList(const std::bitset<CELL_COUNT>& cells, int skip = NO_CELL) {
    std::string text;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        // `skip` lets proofText leave out the focus cell, which it names on its own or not at all.
        if (!cells.test(cell) || cell == skip) continue;
        if (!text.empty()) text += "、";
        text += cellName(cell);
    }
    return text;
}

// The size of a pair or triple in words.
std::string_view sizeWord(const Step& step) {
    // Only pairs and the X-wing count two. Every other technique gets the word for three,
    // including those with no size; whatText builds this word for every step but uses it only for
    // subsets and fish.
    return step.technique == Technique::NakedPair || step.technique == Technique::HiddenPair ||
                   step.technique == Technique::XWing
               ? "二つ"
               : "三つ";
}

// The union of every cell's removed digits, as one mask.
unsigned eliminatedDigits(const Step& step) {
    unsigned digits = 0;
    for (const std::uint16_t mask : step.eliminations) digits |= mask;
    return digits;
}

// Whether the proof cells of a pointing all stand in one row.
bool proofInOneRow(const Step& step) {
    // Takes the row of the first proof cell and fails at the first cell in another row. With no
    // proof cells the answer is a row; a pointing along a column reads as a column in whatText.
    int row = -1;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (!step.proof.test(cell)) continue;
        if (row >= 0 && cell / BOARD_SIZE != row) return false;
        row = cell / BOARD_SIZE;
    }
    return true;
}

// What the step does: 「3行5列に青が入ります。」 or 「1行2列、1行3列から青を、4行4列から赤と黄を
// 消します。」, cells that lose the same colours named together; with `done`, what it did:
// 「3行5列に青を入れました。」, 「…を消しました。」.
std::string moveText(const Step& step, bool done = false) {
    // A step counts as a placement when it has a place cell. Every other step is read as
    // eliminations, and if none are set, only the closing phrase remains.
    if (step.placeCell != NO_CELL) {
        return cellName(step.placeCell) + "に" + std::string(colourName(step.placeDigit)) +
               (done ? "を入れました。" : "が入ります。");
    }
    std::string text;
    std::bitset<CELL_COUNT> named;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const std::uint16_t mask = step.eliminations[cell];
        if (mask == 0 || named.test(cell)) continue;
        std::bitset<CELL_COUNT> same;
        // Starting at `cell` is enough, since any earlier cell with the same mask would already
        // have named this group. For example, if cells 1 and 2 lose the same mask and cell 30 a
        // different one, the first pass names 1 and 2 together and marks them, and the pass at 30
        // names it alone.
        for (int other = cell; other < CELL_COUNT; ++other) {
            if (step.eliminations[other] == mask) same.set(other);
        }
        named |= same;
        // This joint closes the colours of the group before. The last group's particle comes with
        // the ending below.
        if (!text.empty()) text += "を、";
        text += cellList(same) + "から" + colourList(mask);
    }
    return text + (done ? "を消しました。" : "を消します。");
}

}  // namespace

std::string_view colourName(int digit) {
    // Digits out of range, 0 included, give an empty name rather than reading outside the table.
    return digit >= 1 && digit <= 9 ? COLOURS[static_cast<std::size_t>(digit - 1)] : "";
}

std::string_view techniqueName(Technique technique) {
    // No range check is made: `technique` must be one of the TECHNIQUE_COUNT enumerators.
    return TECHNIQUES[static_cast<std::size_t>(technique)].name;
}

std::string_view techniqueExplanation(Technique technique) {
    return TECHNIQUES[static_cast<std::size_t>(technique)].explanation;
}

std::string cellName(int cell) {
    // Rows and columns are counted from 1 in the text. Cell 0 is row 1, column 1, and with nine
    // per row cell 10 is row 2, column 2.
    return number(cell / BOARD_SIZE + 1) + "行" + number(cell % BOARD_SIZE + 1) + "列";
}

std::string unitName(int unit) {
    // A unit outside rows, columns and blocks gives an empty name.
    if (unit < 0 || unit >= 3 * BOARD_SIZE) return {};
    if (unit >= 2 * BOARD_SIZE) {
        return std::string(BLOCKS[static_cast<std::size_t>(unit - 2 * BOARD_SIZE)]) + "のブロック";
    }
    // Rows and columns share one numbering: unit % BOARD_SIZE + 1 is the unit's position within
    // its kind.
    return number(unit % BOARD_SIZE + 1) + unitWord(unit) + "目";
}

std::string whereText(const Step& step) {
    // A step with a focus cell points at that cell only. Otherwise the focus units are joined with
    // と up to the first NO_UNIT, which ends the list.
    if (step.focusCell != NO_CELL) return cellName(step.focusCell) + "を見てください";
    std::string text;
    for (const int unit : step.focusUnits) {
        if (unit == NO_UNIT) break;
        if (!text.empty()) text += "と";
        text += unitName(unit);
    }
    return text + "を見てください";
}

std::string whatText(const Step& step) {
    // Only focusUnits[0] decides whether the text says row, column or block. All the parts are
    // built up front, whichever of them the technique uses.
    const std::string unit = unitWord(step.focusUnits[0]);
    const std::string colours = colourList(step.digits);
    const std::string removed = colourList(eliminatedDigits(step));
    const std::string size(sizeWord(step));
    std::string text;
    switch (step.technique) {
        case Technique::NakedSingle:
            text = "このマスに入る色は一つだけです";
            break;
        case Technique::HiddenSingle:
            text = "この" + unit + "で" + colours + "が入るのは一か所だけです";
            break;
        case Technique::Pointing: {
            const std::string line = proofInOneRow(step) ? "行" : "列";
            text = "このブロックで" + colours + "が入るマスは一つの" + line + "に並ぶので、その" +
                   line + "のほかのマスには" + colours + "は入りません";
            break;
        }
        case Technique::Claiming:
            text = "この" + unit + "で" + colours +
                   "が入るマスは一つのブロックの中にあるので、そのブロックのほかのマスには" +
                   colours + "は入りません";
            break;
        case Technique::NakedPair:
        case Technique::NakedTriple:
            text = "この" + unit + "の" + size + "のマスには" + colours +
                   "しか入らないので、ほかのマスには" + colours + "は入りません";
            break;
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
            text = "この" + unit + "で" + colours + "が入るのは同じ" + size +
                   "のマスだけなので、その" + size + "にはほかの色は入りません";
            break;
        case Technique::XWing:
        case Technique::Swordfish: {
            // A fish based on rows, meaning a unit below BOARD_SIZE, is covered by columns; any
            // other base is covered by rows.
            const std::string cover = step.focusUnits[0] < BOARD_SIZE ? "列" : "行";
            text = "この" + size + "の" + unit + "で" + colours + "が入るのは同じ" + size + "の" +
                   cover + "だけなので、その" + cover + "のほかのマスには" + colours +
                   "は入りません";
            break;
        }
        case Technique::XYWing:
            // Clearing the removed digits and every bit above the ninth from step.digits leaves
            // the colours the pivot cell may take.
            text = "このマスが" + colourList(step.digits & ~eliminatedDigits(step) & 0x1FFU) +
                   "のどちらでも、つながる二つのマスのどちらかが" + removed +
                   "になるので、その両方と同じ行・列・ブロックにあるマスには" + removed +
                   "は入りません";
            break;
        case Technique::XYZWing:
            text = "このマスとつながる二つのマスのどれかが" + removed +
                   "になるので、三つすべてと同じ行・列・ブロックにあるマスには" + removed +
                   "は入りません";
            break;
        case Technique::Beyond:
            // Beyond returns at once, without the technique's name in front, unlike every other
            // case.
            return "名前のある手筋はどれも当てはまりません。候補の一番少ないマスを答えから埋めます";
    }
    return std::string(techniqueName(step.technique)) + "：" + text;
}

std::string proofText(const Step& step) {
    const std::string colours = colourList(step.digits);
    // The focus cell is left out of the proof list, because the leads below name it separately or
    // not at all.
    const std::string cells = cellList(step.proof, step.focusCell);
    std::string lead;
    switch (step.technique) {
        case Technique::NakedSingle:
            lead = cells + "にほかの色があります。";
            break;
        case Technique::HiddenSingle:
            // A hidden single with no other proof cells gets no lead, so its text is only the
            // move.
            if (!cells.empty()) {
                lead = cells + "の" + colours + "が、この" + unitWord(step.focusUnits[0]) +
                       "のほかのマスをふさいでいます。";
            }
            break;
        case Technique::Pointing:
        case Technique::Claiming:
        case Technique::XWing:
        case Technique::Swordfish:
            lead = colours + "が入るのは" + cells + "だけです。";
            break;
        case Technique::NakedPair:
        case Technique::NakedTriple:
            lead = cells + "には" + colours + "しか入りません。";
            break;
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
            lead = colours + "が入るのは" + cells + "だけです。";
            break;
        case Technique::XYWing: {
            const unsigned z = eliminatedDigits(step);
            lead = cellName(step.focusCell) + "には" + colourList(step.digits & ~z & 0x1FFU) +
                   "が入り、" + cells + "のどちらかが" + colourList(z) + "になります。";
            break;
        }
        case Technique::XYZWing:
            lead = cellName(step.focusCell) + "、" + cells + "のどれかが" +
                   colourList(eliminatedDigits(step)) + "になります。";
            break;
        case Technique::Beyond:
            break;
    }
    // Each non-empty lead is a full sentence ending in 。, so the move can follow it directly.
    return lead + moveText(step);
}

std::string madeText(const Step& step) { return moveText(step, true); }

// Returns the first cell in reading order that is empty, has at least one note, and lacks the
// solution's digit among its notes. Cells with no notes are skipped, as are solution digits
// outside 1 to 9. As in colourList, bit digit - 1 of a note mask is the digit.
std::optional<MissingNote> findMissingNote(const Grid& solution, const Grid& values,
                                           const Candidates& notes) {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = solution[cell];
        if (values[cell] != 0 || notes[cell] == 0 || digit < 1 || digit > 9) continue;
        if (!(notes[cell] >> (digit - 1) & 1U)) return MissingNote{cell, digit};
    }
    return std::nullopt;
}

// With nameColour false the colour stays unnamed, and the text says only that the colour belonging
// there is missing.
std::string missingNoteText(const MissingNote& note, bool nameColour) {
    return cellName(note.cell) + "のメモに" +
           (nameColour ? std::string(colourName(note.digit)) + "が" : "入るはずの色が") +
           "ありません";
}

}  // namespace irodorin
