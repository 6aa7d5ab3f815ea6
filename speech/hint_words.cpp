// The hint's words, made from a described step. Digits are ASCII, as in the cells' spoken names.
// Lists are folded with their own translatable patterns, so that no sentence is joined from
// pieces: each sentence is one text with its cells, units and colours as placeholders.
#include "speech/hint_words.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

#include "speech/spoken.h"

namespace irodorin {
namespace {

// Every sentence of the hint is in one context of the catalogue.
class Hint {
    // Q_DECLARE_TR_FUNCTIONS gives Hint a static tr(), so every Hint::tr call below looks its text
    // up in the catalogue context "Hint" without Hint being a QObject.
    Q_DECLARE_TR_FUNCTIONS(Hint)
};

// Block names indexed by block number within the blocks (unit % BOARD_SIZE in unitName), in the
// order the names read: top row of blocks left to right, then the middle row, then the bottom.
// QT_TRANSLATE_NOOP only marks the texts for the catalogue; unitName translates them when it calls
// Hint::tr.
constexpr std::array<const char*, 9> BLOCKS{
    QT_TRANSLATE_NOOP("Hint", "左上のブロック"), QT_TRANSLATE_NOOP("Hint", "上のブロック"),
    QT_TRANSLATE_NOOP("Hint", "右上のブロック"), QT_TRANSLATE_NOOP("Hint", "左のブロック"),
    QT_TRANSLATE_NOOP("Hint", "中央のブロック"), QT_TRANSLATE_NOOP("Hint", "右のブロック"),
    QT_TRANSLATE_NOOP("Hint", "左下のブロック"), QT_TRANSLATE_NOOP("Hint", "下のブロック"),
    QT_TRANSLATE_NOOP("Hint", "右下のブロック")};

// Untranslated source texts for one technique, its short name and its general explanation;
// techniqueName and techniqueExplanation translate them at call time.
struct TechniqueWords {
    const char* name;
    const char* explanation;
};
// Indexed by the Technique value cast to size_t, so the entries must stay in the same order as
// Technique's enumerators, and TECHNIQUE_COUNT must equal their number.
constexpr std::array<TechniqueWords, TECHNIQUE_COUNT> TECHNIQUES{{
    {QT_TRANSLATE_NOOP("Hint", "ネイキッドシングル"),
     QT_TRANSLATE_NOOP("Hint", "入る色が一つしか残っていないマスには、その色が入ります。")},
    {QT_TRANSLATE_NOOP("Hint", "ヒドゥンシングル"),
     QT_TRANSLATE_NOOP("Hint",
                       "行・列・ブロックの中で、ある色が入るマスが一か所しかなければ、"
                       "そこにその色が入ります。")},
    {QT_TRANSLATE_NOOP("Hint", "ポインティング"),
     QT_TRANSLATE_NOOP("Hint",
                       "ブロックの中で、ある色が入るマスが一つの行か列に並ぶなら、その行か"
                       "列のブロックの外のマスにはその色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "クレーミング"),
     QT_TRANSLATE_NOOP("Hint",
                       "行か列の中で、ある色が入るマスが一つのブロックの中にあるなら、その"
                       "ブロックのほかのマスにはその色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "ネイキッドペア"),
     QT_TRANSLATE_NOOP("Hint",
                       "同じ行・列・ブロックの二つのマスに入る色が同じ二色だけなら、そこの"
                       "ほかのマスにはその二色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "ヒドゥンペア"),
     QT_TRANSLATE_NOOP("Hint",
                       "行・列・ブロックの中で、二つの色が入るマスが同じ二つだけなら、その"
                       "二つのマスにはほかの色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "ネイキッドトリプル"),
     QT_TRANSLATE_NOOP("Hint",
                       "同じ行・列・ブロックの三つのマスに入る色が合わせて三色だけなら、"
                       "そこのほかのマスにはその三色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "ヒドゥントリプル"),
     QT_TRANSLATE_NOOP("Hint",
                       "行・列・ブロックの中で、三つの色が入るマスが合わせて三つだけなら、"
                       "その三つのマスにはほかの色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "Xウィング"),
     QT_TRANSLATE_NOOP("Hint",
                       "二つの行で、ある色が入るマスが同じ二つの列にしかなければ、その二つ"
                       "の列のほかのマスにはその色は入りません（行と列を入れ替えても同じ"
                       "です）。")},
    {QT_TRANSLATE_NOOP("Hint", "ソードフィッシュ"),
     QT_TRANSLATE_NOOP("Hint",
                       "三つの行で、ある色が入るマスが合わせて三つの列にしかなければ、その"
                       "三つの列のほかのマスにはその色は入りません（行と列を入れ替えても"
                       "同じです）。")},
    {QT_TRANSLATE_NOOP("Hint", "XYウィング"),
     QT_TRANSLATE_NOOP("Hint",
                       "候補が二色のマス（軸）と、軸と一色ずつを分け合い残りの一色が同じ"
                       "二つのマスがあれば、その二つの両方と同じ行・列・ブロックにあるマス"
                       "には、その残りの色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "XYZウィング"),
     QT_TRANSLATE_NOOP("Hint",
                       "候補が三色のマス（軸）と、その中の二色ずつを持ち一色を分け合う二つ"
                       "のマスがあれば、三つすべてと同じ行・列・ブロックにあるマスには、"
                       "その分け合う色は入りません。")},
    {QT_TRANSLATE_NOOP("Hint", "名前のある手筋の外"),
     QT_TRANSLATE_NOOP("Hint",
                       "名前のある手筋で進めないときは、候補の一番少ないマスを答えから"
                       "埋めます。")},
}};

// Units are numbered rows first, then columns, then blocks, each run BOARD_SIZE long.
enum class UnitKind { Row, Column, Block };

// Any value of 2 * BOARD_SIZE or more counts as a block, and any negative value as a row; callers
// that may pass out-of-range units must check them first, as unitName does.
UnitKind kindOf(int unit) {
    return unit < BOARD_SIZE       ? UnitKind::Row
           : unit < 2 * BOARD_SIZE ? UnitKind::Column
                                   : UnitKind::Block;
}

// One of three texts, by the kind of unit it speaks of.
QString byKind(int unit, const QString& row, const QString& column, const QString& block) {
    // Returning the block text after the switch gives every path a return value.
    switch (kindOf(unit)) {
        case UnitKind::Row:
            return row;
        case UnitKind::Column:
            return column;
        case UnitKind::Block:
            break;
    }
    return block;
}

// Left fold: with the pattern 「%1と%2」 and items A, B, C, the text becomes A, then 「AとB」, then
// 「AとBとC」. An empty list gives an empty string, and one item gives that item unchanged. The
// two-argument arg() fills both placeholders in one pass, so a '%1' already inside the text is not
// filled again.
QString fold(const QStringList& items, const QString& pattern) {
    QString text;
    for (const QString& item : items) text = text.isEmpty() ? item : pattern.arg(text, item);
    return text;
}

// 「赤と青」: the digits of a mask, in number order.
QString colourList(unsigned digits) {
    // Bit digit-1 of the mask stands for that digit, so the mask 0b101 names digits 1 and 3, in
    // that order. Bits above the ninth are never read.
    QStringList colours;
    for (int digit = 1; digit <= 9; ++digit) {
        if (digits >> (digit - 1) & 1U) colours += colourName(digit);
    }
    return fold(colours, Hint::tr("%1と%2", "a list of colours"));
}

// 「1行2列、3行4列」: the cells of a set, in reading order, leaving out `skip`.
QString cellList(const std::bitset<CELL_COUNT>& cells, int skip = NO_CELL) {
    // proofText passes the step's focus cell as skip, so the cell being solved is never listed
    // among the cells that prove it.
    QStringList names;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (cells.test(static_cast<std::size_t>(cell)) && cell != skip) names += placeName(cell);
    }
    return fold(names, Hint::tr("%1、%2", "a list of cells"));
}

// Chooses the two-cell or two-line wording over the three-cell or three-line one in whatText. An
// X-Wing counts as the two-line fish and a Swordfish as the three-line one.
bool isPair(const Step& step) {
    return step.technique == Technique::NakedPair || step.technique == Technique::HiddenPair ||
           step.technique == Technique::XWing;
}

// The union of every cell's removal mask: if one cell loses 0b010 and another loses 0b110, the
// result is 0b110.
unsigned eliminatedDigits(const Step& step) {
    unsigned digits = 0;
    for (const std::uint16_t mask : step.eliminations) digits |= mask;
    return digits;
}

// Whether the proof cells of a pointing all stand in one row.
bool proofInOneRow(const Step& step) {
    // A row of -1 means no proof cell has been seen yet. The first proof cell sets the row, and
    // any later proof cell in another row returns false. An empty proof returns true, which gives
    // the row wording.
    int row = -1;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (!step.proof.test(static_cast<std::size_t>(cell))) continue;
        if (row >= 0 && cell / BOARD_SIZE != row) return false;
        row = cell / BOARD_SIZE;
    }
    return true;
}

// The shorter of two texts saying the same; the first when the second is empty.
QString shorter(const QString& first, const QString& second) {
    // Lengths are QString sizes in UTF-16 units, and a tie keeps the first text.
    return second.isEmpty() || first.size() <= second.size() ? first : second;
}

// 「赤・青・黄」: the colours a unit holds.
QString heldList(unsigned digits) {
    // The same walk as colourList, joined with 「・」, so a unit's colours read as one run inside a
    // longer 「、」 list.
    QStringList colours;
    for (int digit = 1; digit <= 9; ++digit) {
        if (digits >> (digit - 1) & 1U) colours += colourName(digit);
    }
    return fold(colours, Hint::tr("%1・%2", "the colours a unit holds"));
}

// A naked single's proof unit by unit, each colour said once: 「この行に赤・青・黄、この列に
// 緑・水色、このブロックに黄緑・ピンク・オレンジがあります。」; empty when nothing is known of
// the units.
QString unitsHoldText(const HintPlan& plan) {
    // The order row, column, block must match plan.unitColours, whose index is the unit.
    const std::array<QString, 3> holds{
        Hint::tr("この行に%1", "what the single's row holds"),
        Hint::tr("この列に%1", "what the single's column holds"),
        Hint::tr("このブロックに%1", "what the single's block holds")};
    // A unit whose mask is 0 is left out of the sentence entirely, rather than being said to hold
    // nothing.
    QStringList parts;
    for (std::size_t unit = 0; unit < holds.size(); ++unit) {
        if (plan.unitColours[unit] != 0) parts += holds[unit].arg(heldList(plan.unitColours[unit]));
    }
    // An empty result makes shorter() in proofText fall back to the sentence that lists cells.
    if (parts.isEmpty()) return {};
    return Hint::tr("%1があります。", "the units of a single and the colours they hold")
        .arg(fold(parts, Hint::tr("%1、%2", "a list of units and the colours they hold")));
}

// What the step does: 「3行5列に青が入ります。」 or 「1行2列、1行3列から青を、4行4列から赤と黄を
// 消します。」, cells that lose the same colours named together, or, when shorter, the units
// whose other cells lose them: 「3行目のほかのマスから青を消します。」; with `done`, what it did:
// 「3行5列に青を入れました。」, 「…を消しました。」.
QString moveText(const HintPlan& plan, bool done) {
    // A placement and removals are worded separately. When placeCell is set, only the placement is
    // spoken, even if the step also has eliminations.
    const Step& step = plan.step;
    if (step.placeCell != NO_CELL) {
        return (done ? Hint::tr("%1に%2を入れました。") : Hint::tr("%1に%2が入ります。"))
            .arg(placeName(step.placeCell), colourName(step.placeDigit));
    }
    QStringList groups;
    std::bitset<CELL_COUNT> named;
    // Each cell with a nonzero mask that is not yet named starts a group of every cell with
    // exactly the same mask. Groups therefore come in the order of their first cells, and each
    // cell is named once.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const std::uint16_t mask = step.eliminations[cell];
        if (mask == 0 || named.test(static_cast<std::size_t>(cell))) continue;
        std::bitset<CELL_COUNT> same;
        // The scan starts at cell itself. Any earlier cell with the same mask would already have
        // started this group and marked this cell as named.
        for (int other = cell; other < CELL_COUNT; ++other) {
            if (step.eliminations[other] == mask) same.set(static_cast<std::size_t>(other));
        }
        named |= same;
        groups += Hint::tr("%1から%2", "cells, then the colours they lose")
                      .arg(cellList(same), colourList(mask));
    }
    // The groups are chained with 「を、」, which gives 「…から青を、…から赤と黄」 before the closing verb is
    // added.
    const QString all = fold(groups, Hint::tr("%1を、%2", "a list of removals"));
    const QString byCells =
        (done ? Hint::tr("%1を消しました。") : Hint::tr("%1を消します。")).arg(all);
    QStringList units;
    // NO_UNIT entries are skipped wherever they stand. whereText, by contrast, stops at the first
    // NO_UNIT.
    for (const int unit : plan.removalUnits) {
        if (unit != NO_UNIT) units += unitName(unit);
    }
    // The unit wording names the union of all removed colours rather than each cell's own colours.
    // It is used only when it is strictly shorter, because a tie keeps the cell wording.
    if (units.isEmpty()) return byCells;
    const QString byUnits = (done ? Hint::tr("%1のほかのマスから%2を消しました。")
                                  : Hint::tr("%1のほかのマスから%2を消します。"))
                                .arg(fold(units, Hint::tr("%1と%2", "a list of units")),
                                     colourList(eliminatedDigits(step)));
    return shorter(byCells, byUnits);
}

}  // namespace

// Hint colours use the same names as the colours shown elsewhere, so spoken and shown names agree.
QString colourName(int digit) { return shownColourName(digit); }

QString techniqueName(Technique technique) {
    // The translation is looked up on every call, so it always reflects the translators installed
    // at that moment.
    return Hint::tr(TECHNIQUES[static_cast<std::size_t>(technique)].name);
}

QString techniqueExplanation(Technique technique) {
    return Hint::tr(TECHNIQUES[static_cast<std::size_t>(technique)].explanation);
}

// Lets the helpers above, which count cells as int, use the CellIndex overload.
QString placeName(int cell) { return placeName(CellIndex{cell}); }

QString unitName(int unit) {
    // Units outside 0 to 3 * BOARD_SIZE - 1 give an empty name, which keeps kindOf and the BLOCKS
    // index in range.
    if (unit < 0 || unit >= 3 * BOARD_SIZE) return {};
    // number is the index within the unit's kind, spoken from 1: unit BOARD_SIZE + 2 becomes
    // 「3列目」, and unit 2 * BOARD_SIZE + 4 becomes the centre block.
    const int number = unit % BOARD_SIZE;
    return byKind(unit, Hint::tr("%1行目").arg(number + 1), Hint::tr("%1列目").arg(number + 1),
                  Hint::tr(BLOCKS[static_cast<std::size_t>(number)]));
}

QString whereText(const Step& step) {
    // A focus cell takes precedence. Units are named only when the step has no single cell to
    // point at.
    if (step.focusCell != NO_CELL)
        return Hint::tr("%1を見てください").arg(placeName(step.focusCell));
    QStringList units;
    // focusUnits is read up to its first NO_UNIT; any entries after that are ignored.
    for (const int unit : step.focusUnits) {
        if (unit == NO_UNIT) break;
        units += unitName(unit);
    }
    return Hint::tr("%1を見てください").arg(fold(units, Hint::tr("%1と%2", "a list of units")));
}

QString whatText(const Step& step) {
    // The first focus unit decides whether the sentence speaks of a row, a column or a block.
    const int unit = step.focusUnits[0];
    const QString colours = colourList(step.digits);
    const QString removed = colourList(eliminatedDigits(step));
    const bool pair = isPair(step);
    QString text;
    // Every case except Beyond only fills text, and the text is then put after the technique's
    // name with 「%1：%2」. This is the 「：」 the level-2 test looks for.
    switch (step.technique) {
        case Technique::NakedSingle:
            text = Hint::tr("このマスに入る色は一つだけです");
            break;
        case Technique::HiddenSingle:
            text = byKind(unit, Hint::tr("この行で%1が入るのは一か所だけです"),
                          Hint::tr("この列で%1が入るのは一か所だけです"),
                          Hint::tr("このブロックで%1が入るのは一か所だけです"))
                       .arg(colours);
            break;
        case Technique::Pointing:
            text =
                (proofInOneRow(step) ? Hint::tr("このブロックで%1が入るマスは一つの行に並ぶので、"
                                                "その行のほかのマスには%1は入りません")
                                     : Hint::tr("このブロックで%1が入るマスは一つの列に並ぶので、"
                                                "その列のほかのマスには%1は入りません"))
                    .arg(colours);
            break;
        // Only the row and column wordings are given; the block wording is an empty text.
        case Technique::Claiming:
            text =
                byKind(unit,
                       Hint::tr("この行で%1が入るマスは一つのブロックの中にあるので、そのブロック"
                                "のほかのマスには%1は入りません"),
                       Hint::tr("この列で%1が入るマスは一つのブロックの中にあるので、そのブロック"
                                "のほかのマスには%1は入りません"),
                       QString())
                    .arg(colours);
            break;
        case Technique::NakedPair:
        case Technique::NakedTriple:
            text =
                (pair ? byKind(unit,
                               Hint::tr("この行の二つのマスには%1しか入らないので、ほかのマスには%1"
                                        "は入りません"),
                               Hint::tr("この列の二つのマスには%1しか入らないので、ほかのマスには%1"
                                        "は入りません"),
                               Hint::tr("このブロックの二つのマスには%1しか入らないので、ほかの"
                                        "マスには%1は入りません"))
                      : byKind(unit,
                               Hint::tr("この行の三つのマスには%1しか入らないので、ほかのマスには%1"
                                        "は入りません"),
                               Hint::tr("この列の三つのマスには%1しか入らないので、ほかのマスには%1"
                                        "は入りません"),
                               Hint::tr("このブロックの三つのマスには%1しか入らないので、ほかの"
                                        "マスには%1は入りません")))
                    .arg(colours);
            break;
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
            text =
                (pair ? byKind(unit,
                               Hint::tr("この行で%1が入るのは同じ二つのマスだけなので、その二つには"
                                        "ほかの色は入りません"),
                               Hint::tr("この列で%1が入るのは同じ二つのマスだけなので、その二つには"
                                        "ほかの色は入りません"),
                               Hint::tr("このブロックで%1が入るのは同じ二つのマスだけなので、その"
                                        "二つにはほかの色は入りません"))
                      : byKind(unit,
                               Hint::tr("この行で%1が入るのは同じ三つのマスだけなので、その三つには"
                                        "ほかの色は入りません"),
                               Hint::tr("この列で%1が入るのは同じ三つのマスだけなので、その三つには"
                                        "ほかの色は入りません"),
                               Hint::tr("このブロックで%1が入るのは同じ三つのマスだけなので、その"
                                        "三つにはほかの色は入りません")))
                    .arg(colours);
            break;
        case Technique::XWing:
        case Technique::Swordfish: {
            // Whether the step's lines are rows decides which of the two kinds of line are named.
            // pair then chooses between two lines (X-Wing) and three (Swordfish).
            const bool rows = unit < BOARD_SIZE;
            if (pair) {
                text = rows ? Hint::tr(
                                  "この二つの行で%1が入るのは同じ二つの列だけなので、その列のほかの"
                                  "マスには%1は入りません")
                            : Hint::tr(
                                  "この二つの列で%1が入るのは同じ二つの行だけなので、その行のほかの"
                                  "マスには%1は入りません");
            } else {
                text = rows ? Hint::tr(
                                  "この三つの行で%1が入るのは同じ三つの列だけなので、その列のほかの"
                                  "マスには%1は入りません")
                            : Hint::tr(
                                  "この三つの列で%1が入るのは同じ三つの行だけなので、その行のほかの"
                                  "マスには%1は入りません");
            }
            text = text.arg(colours);
            break;
        }
        case Technique::XYWing:
            // The colours of step.digits that are not removed, masked to nine bits, fill %1, and
            // the removed colour fills %2. For example, digits {1, 2, 3} with 3 removed give
            // 「1と2」's colours and then colour 3.
            text = Hint::tr(
                       "このマスが%1のどちらでも、つながる二つのマスのどちらかが%2になるので、"
                       "その両方と同じ行・列・ブロックにあるマスには%2は入りません")
                       .arg(colourList(step.digits & ~eliminatedDigits(step) & 0x1FFU), removed);
            break;
        case Technique::XYZWing:
            text = Hint::tr(
                       "このマスとつながる二つのマスのどれかが%1になるので、三つすべてと同じ行・"
                       "列・ブロックにあるマスには%1は入りません")
                       .arg(removed);
            break;
        case Technique::Beyond:
            // Returned as it stands, without the technique name that the other cases are prefixed
            // with.
            return Hint::tr(
                "名前のある手筋はどれも当てはまりません。候補の一番少ないマスを答えから"
                "埋めます");
    }
    return Hint::tr("%1：%2", "a technique, then what it does here")
        .arg(techniqueName(step.technique), text);
}

// A lead sentence giving the reason, followed by moveText's sentence saying what the step does.
// The proof cells exclude the focus cell.
QString proofText(const HintPlan& plan) {
    const Step& step = plan.step;
    const QString colours = colourList(step.digits);
    const QString cells = cellList(step.proof, step.focusCell);
    QString lead;
    switch (step.technique) {
        case Technique::NakedSingle:
            // When the player's notes make the single, the colours said to be present elsewhere
            // are the cell's notes minus the colour placed. In the test, notes of blue and maroon
            // with blue in the row speak of blue and leave maroon.
            if (plan.notesMakeSingle) {
                const QString made = colourName(step.placeDigit);
                lead =
                    cells.isEmpty()
                        ? Hint::tr("%1のメモには%2だけが残っています。")
                              .arg(placeName(step.focusCell), made)
                        : Hint::tr("%1に%2があるので、%3のメモには%4だけが残っています。")
                              .arg(cells, colourList(plan.singleNotes & ~noteBit(step.placeDigit)),
                                   placeName(step.focusCell), made);
            } else {
                // Otherwise the shorter of two wordings: the cells holding other colours, or the
                // units and the colours they hold. A tie, or empty unit wording, keeps the cell
                // wording.
                lead =
                    shorter(Hint::tr("%1にほかの色があります。").arg(cells), unitsHoldText(plan));
            }
            break;
        case Technique::HiddenSingle: {
            // The cells holding its colour, and the cells whose notes leave it out, close the
            // unit's other cells together.
            const int unit = step.focusUnits[0];
            // Three wordings are possible, depending on which of the two lists is non-empty. When
            // both are empty, lead stays empty and only the move is spoken.
            const QString notes = cellList(plan.noteCells);
            if (!cells.isEmpty() && !notes.isEmpty()) {
                lead =
                    byKind(unit,
                           Hint::tr("%1の%2と、%3のメモが、この行のほかのマスをふさいでいます。"),
                           Hint::tr("%1の%2と、%3のメモが、この列のほかのマスをふさいでいます。"),
                           Hint::tr(
                               "%1の%2と、%3のメモが、このブロックのほかのマスをふさいでいます。"))
                        .arg(cells, colours, notes);
            } else if (!cells.isEmpty()) {
                lead = byKind(unit, Hint::tr("%1の%2が、この行のほかのマスをふさいでいます。"),
                              Hint::tr("%1の%2が、この列のほかのマスをふさいでいます。"),
                              Hint::tr("%1の%2が、このブロックのほかのマスをふさいでいます。"))
                           .arg(cells, colours);
            } else if (!notes.isEmpty()) {
                lead = Hint::tr("%1のメモには%2がありません。").arg(notes, colours);
            }
            break;
        }
        case Technique::Pointing:
        case Technique::Claiming:
        case Technique::XWing:
        case Technique::Swordfish:
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
            // For these techniques the proof cells are the only places where the step's colours
            // can go.
            lead = Hint::tr("%1が入るのは%2だけです。").arg(colours, cells);
            break;
        case Technique::NakedPair:
        case Technique::NakedTriple:
            lead = Hint::tr("%1には%2しか入りません。").arg(cells, colours);
            break;
        case Technique::XYWing: {
            // z is the set of colours being removed. The rest of step.digits are the focus cell's
            // own colours.
            const unsigned z = eliminatedDigits(step);
            lead = Hint::tr("%1には%2が入り、%3のどちらかが%4になります。")
                       .arg(placeName(step.focusCell), colourList(step.digits & ~z & 0x1FFU), cells,
                            colourList(z));
            break;
        }
        case Technique::XYZWing:
            lead = Hint::tr("%1、%2のどれかが%3になります。")
                       .arg(placeName(step.focusCell), cells, colourList(eliminatedDigits(step)));
            break;
        case Technique::Beyond:
            break;
    }
    const QString move = moveText(plan, false);
    // Beyond leaves lead empty, so its level 3 is the move sentence alone.
    return lead.isEmpty() ? move
                          : Hint::tr("%1%2", "sentences one after the other").arg(lead, move);
}

// The past-tense form of the level-3 move, spoken once level 4 has made the move.
QString madeText(const HintPlan& plan) { return moveText(plan, true); }

QString needsNotesText() {
    return Hint::tr("この手はメモを使います。候補をすべて書き込んでから進めます");
}

// hintWords passes false at level 1, naming only the cell, and true at level 2, naming the colour
// as well.
QString missingNoteText(const MissingNote& note, bool nameColour) {
    return nameColour ? Hint::tr("%1のメモに%2がありません")
                            .arg(placeName(note.cell), colourName(note.digit))
                      : Hint::tr("%1のメモに入るはずの色がありません").arg(placeName(note.cell));
}

// Levels at or below 0 give nothing, and any level above 3 is treated as level 4.
QString hintWords(const HintPlan& plan, int level) {
    if (level <= 0) return {};
    // A wrong note takes precedence over the step at every level, so the player first hears about
    // a note that leaves out its cell's answer.
    if (const auto& note = plan.missingNote) {
        switch (level) {
            case 1:
                return missingNoteText(*note, false);
            case 2:
                return missingNoteText(*note, true);
            case 3:
                return Hint::tr("%1と同じ行・列・ブロックに%2はまだないので、%2のメモは消せません")
                    .arg(placeName(note->cell), colourName(note->digit));
            default:
                return Hint::tr("%1のメモに%2を戻しました")
                    .arg(placeName(note->cell), colourName(note->digit));
        }
    }
    const Step& step = plan.step;
    switch (level) {
        case 1:
            return whereText(step);
        case 2:
            // When the step needs notes the board does not yet have, level 2 adds that warning,
            // and level 4 below says the candidates were written before the step's result.
            return plan.needsNotes
                       ? Hint::tr("%1。%2", "what the step does, then that it needs notes")
                             .arg(whatText(step), needsNotesText())
                       : whatText(step);
        case 3:
            return proofText(plan);
        default:
            return plan.needsNotes ? Hint::tr("候補をすべて書き込み、%1").arg(madeText(plan))
                                   : madeText(plan);
    }
}

}  // namespace irodorin
