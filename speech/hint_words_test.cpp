// The hint's words, made from described steps.
#include "speech/hint_words.h"

#include <gtest/gtest.h>

#include <ostream>

// Qt's namespace holds this overload so that gtest finds PrintTo for QString by argument-dependent
// lookup, and a failed EXPECT_EQ prints the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace irodorin {
namespace {

// A plan of the step alone: nothing known of the board around it.
HintPlan planOf(const Step& step) {
    HintPlan plan;
    plan.step = step;
    return plan;
}

// Every field but the technique keeps Step's default, so each test sets only the fields the text
// under test reads.
Step stepOf(Technique technique) {
    Step step;
    step.technique = technique;
    return step;
}

// Cells count row-major from 0 (22 is 22/9 = 2 and 22%9 = 4, so 3行5列). Units 0 to 8 are rows, 9 to
// 17 columns (13 is column 13-9 = 4, so 5列目), and 18 to 26 blocks (18 upper left, 22 centre, 26
// lower right).
TEST(HintText, NamesCellsUnitsColoursAndTechniques) {
    EXPECT_EQ(placeName(22), "3行5列");
    EXPECT_EQ(placeName(80), "9行9列");
    EXPECT_EQ(unitName(2), "3行目");
    EXPECT_EQ(unitName(13), "5列目");
    EXPECT_EQ(unitName(18), "左上のブロック");
    EXPECT_EQ(unitName(22), "中央のブロック");
    EXPECT_EQ(unitName(26), "右下のブロック");
    EXPECT_EQ(unitName(NO_UNIT), "");
    EXPECT_EQ(colourName(1), "赤");
    EXPECT_EQ(colourName(9), "オレンジ");
    EXPECT_EQ(colourName(0), "");
    EXPECT_EQ(techniqueName(Technique::NakedSingle), "ネイキッドシングル");
    EXPECT_EQ(techniqueName(Technique::Claiming), "クレーミング");
    EXPECT_EQ(techniqueName(Technique::Swordfish), "ソードフィッシュ");
    EXPECT_EQ(techniqueName(Technique::XYZWing), "XYZウィング");
    // Each Technique value from 0 below TECHNIQUE_COUNT gets an explanation, and each must end in
    // a full stop.
    for (int technique = 0; technique < TECHNIQUE_COUNT; ++technique) {
        const QString text = techniqueExplanation(static_cast<Technique>(technique));
        EXPECT_TRUE(text.endsWith(QStringLiteral("。"))) << technique;
    }
}

// A cell step names its focusCell; the others name focusUnits, leaving out NO_UNIT. Units 9, 12
// and 17 are columns 1, 4 and 9, joined by と.
TEST(HintText, SaysWhereToLook) {
    Step cell = stepOf(Technique::NakedSingle);
    cell.focusCell = 22;
    Step row = stepOf(Technique::HiddenSingle);
    row.focusUnits[0] = 2;
    Step column = stepOf(Technique::Claiming);
    column.focusUnits[0] = 13;
    Step block = stepOf(Technique::Pointing);
    block.focusUnits[0] = 18;
    Step wing = stepOf(Technique::XWing);
    wing.focusUnits = {2, 6, NO_UNIT};
    Step fish = stepOf(Technique::Swordfish);
    fish.focusUnits = {9, 12, 17};
    EXPECT_EQ(whereText(cell), "3行5列を見てください");
    EXPECT_EQ(whereText(row), "3行目を見てください");
    EXPECT_EQ(whereText(column), "5列目を見てください");
    EXPECT_EQ(whereText(block), "左上のブロックを見てください");
    EXPECT_EQ(whereText(wing), "3行目と7行目を見てください");
    EXPECT_EQ(whereText(fish), "1列目と4列目と9列目を見てください");
}

// Digits are masks with bit d-1 for digit d, so 0x2 is 2, 青. Proof cells 0 and 40 read as 1行1列 and
// 5行5列, and placeCell 29 reads as 4行3列.
TEST(HintText, ExplainsAndProvesAStep) {
    Step single = stepOf(Technique::HiddenSingle);
    single.focusUnits[0] = 11;
    single.digits = 0x2;
    single.proof.set(0);
    single.proof.set(40);
    single.placeCell = 29;
    single.placeDigit = 2;
    EXPECT_EQ(whatText(single), "ヒドゥンシングル：この列で青が入るのは一か所だけです");
    EXPECT_EQ(proofText(planOf(single)),
              "1行1列、5行5列の青が、この列のほかのマスをふさいでいます。4行3列に青が入ります。");

    Step naked = stepOf(Technique::NakedSingle);
    naked.focusCell = 8;
    naked.digits = 0x100;
    // Proof cells 0 to 7 are named in cell order, joined by 、. Mask 0x100 is bit 8, digit 9, オレンジ.
    for (int cell = 0; cell < 8; ++cell) naked.proof.set(cell);
    naked.placeCell = 8;
    naked.placeDigit = 9;
    EXPECT_EQ(whatText(naked), "ネイキッドシングル：このマスに入る色は一つだけです");
    EXPECT_EQ(proofText(planOf(naked)),
              "1行1列、1行2列、1行3列、1行4列、1行5列、1行6列、1行7列、1行8列にほかの色があります。"
              "1行9列にオレンジが入ります。");

    // Cells losing the same colours are named together.
    Step pair = stepOf(Technique::HiddenPair);
    pair.focusUnits[0] = 2;
    // 0x3 holds digits 1 and 2, 赤 and 青. Cell 20 loses 0x180 (digits 8 and 9, ピンク and オレンジ), and
    // cell 21 loses 0x020 (digit 6, 茶). Each cell's removals are said in its own clause.
    pair.digits = 0x3;
    pair.proof.set(20);
    pair.proof.set(21);
    pair.eliminations[20] = 0x180;
    pair.eliminations[21] = 0x020;
    EXPECT_EQ(whatText(pair),
              "ヒドゥンペア：この行で赤と青が入るのは同じ二つのマスだけなので、その二つにはほかの色"
              "は入りません");
    EXPECT_EQ(proofText(planOf(pair)),
              "赤と青が入るのは3行3列、3行4列だけです。3行3列からピンクとオレンジを、3行4列から茶を"
              "消します。");
    // The fourth level says what was done.
    EXPECT_EQ(madeText(planOf(pair)), "3行3列からピンクとオレンジを、3行4列から茶を消しました。");
    EXPECT_EQ(madeText(planOf(naked)), "1行9列にオレンジを入れました。");

    // A pointing names the line its places stand in; a claiming names its line's kind.
    Step pointing = stepOf(Technique::Pointing);
    // Proof cells 19 and 20 share row 2, so the text says 行. After the reset, cells 9 and 18 share
    // column 0 and it says 列: the line kind comes from the proof cells. Cell 24 is 3行7列.
    pointing.focusUnits[0] = 18;
    pointing.digits = 0x2;
    pointing.proof.set(19);
    pointing.proof.set(20);
    pointing.eliminations[24] = 0x2;
    EXPECT_EQ(
        whatText(pointing),
        "ポインティング：このブロックで青が入るマスは一つの行に並ぶので、その行のほかのマスには"
        "青は入りません");
    EXPECT_EQ(proofText(planOf(pointing)),
              "青が入るのは3行2列、3行3列だけです。3行7列から青を消します。");
    pointing.proof.reset();
    pointing.proof.set(9);
    pointing.proof.set(18);
    EXPECT_EQ(
        whatText(pointing),
        "ポインティング：このブロックで青が入るマスは一つの列に並ぶので、その列のほかのマスには"
        "青は入りません");
    Step claiming = stepOf(Technique::Claiming);
    // Unit 11 is a column, so the text says この列; 0x10 is digit 5, 水色.
    claiming.focusUnits[0] = 11;
    claiming.digits = 0x10;
    EXPECT_EQ(whatText(claiming),
              "クレーミング：この列で水色が入るマスは一つのブロックの中にあるので、そのブロックの"
              "ほかのマスには水色は入りません");

    Step wing = stepOf(Technique::XYWing);
    wing.focusCell = 32;
    // 0x122 holds digits 2, 6 and 9. The focus cell 32 (4行6列) is said with 茶 and オレンジ, the digits
    // left once the removed 青 (0x2) is taken out. Proof cells 33 and 40 are its two links, and 31
    // and 43 read as 4行5列 and 5行8列.
    wing.digits = 0x122;
    for (const int cell : {32, 33, 40}) wing.proof.set(cell);
    wing.eliminations[31] = 0x2;
    wing.eliminations[43] = 0x2;
    EXPECT_EQ(whatText(wing),
              "XYウィング：このマスが茶とオレンジのどちらでも、つながる二つのマスのどちらかが青に"
              "なるので、その両方と同じ行・列・ブロックにあるマスには青は入りません");
    EXPECT_EQ(proofText(planOf(wing)),
              "4行6列には茶とオレンジが入り、4行7列、5行5列のどちらかが青になります。4行5列、5行8列"
              "から青を消します。");

    Step fish = stepOf(Technique::XWing);
    // Units 5 and 6 are rows 6 and 7, and 0x20 is digit 6, 茶. Proof cells 48, 53, 57 and 62 read
    // as 6行4列, 6行9列, 7行4列 and 7行9列. Cells 39 and 71 lose the colour and read as 5行4列 and 8行9列.
    fish.focusUnits = {5, 6, NO_UNIT};
    fish.digits = 0x20;
    for (const int cell : {48, 53, 57, 62}) fish.proof.set(cell);
    fish.eliminations[39] = 0x20;
    fish.eliminations[71] = 0x20;
    EXPECT_EQ(
        whatText(fish),
        "Xウィング：この二つの行で茶が入るのは同じ二つの列だけなので、その列のほかのマスには茶"
        "は入りません");
    EXPECT_EQ(
        proofText(planOf(fish)),
        "茶が入るのは6行4列、6行9列、7行4列、7行9列だけです。5行4列、8行9列から茶を消します。");

    // With no proof cells the proof text is only the placement: 0x10 at cell 2, 1行3列に水色.
    Step beyond = stepOf(Technique::Beyond);
    beyond.focusCell = 2;
    beyond.digits = 0x10;
    beyond.placeCell = 2;
    beyond.placeDigit = 5;
    EXPECT_EQ(whereText(beyond), "1行3列を見てください");
    EXPECT_EQ(whatText(beyond),
              "名前のある手筋はどれも当てはまりません。候補の一番少ないマスを答えから埋めます");
    EXPECT_EQ(proofText(planOf(beyond)), "1行3列に水色が入ります。");
}

TEST(HintText, FindsTheFirstNoteLeavingOutItsColour) {
    Grid solution{};
    // The solution gives cell c the digit c%9+1: cell 9 holds 1 and cell 46 holds 2.
    for (int cell = 0; cell < CELL_COUNT; ++cell) solution[cell] = static_cast<Digit>(cell % 9 + 1);
    Grid values{};
    values[5] = solution[5];
    Candidates notes{};
    // Cells without any notes are not reported, so an empty note grid gives nothing.
    EXPECT_FALSE(findMissingNote(solution, values, notes).has_value()) << "no notes at all";
    // Cell 9 comes first in cell order among empty cells whose notes lack the answer. Cell 5 is
    // skipped because values fills it, and cell 46 is later, so the result is cell 9, digit 1.
    notes[3] = 0x008;   // 4, right
    notes[5] = 0x001;   // a filled cell: not looked at
    notes[9] = 0x0F0;   // 5 to 8, not 1: wrong
    notes[46] = 0x001;  // 1, not 2: wrong, but later
    const std::optional<MissingNote> missing = findMissingNote(solution, values, notes);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->cell, 9);
    EXPECT_EQ(missing->digit, 1);
    EXPECT_EQ(missingNoteText(*missing, false), "2行1列のメモに入るはずの色がありません");
    // Cell 37 is 37/9 = 4 and 37%9 = 1, so 5行2列.
    EXPECT_EQ(missingNoteText(MissingNote{37, 2}, true), "5行2列のメモに青がありません");
}

}  // namespace
}  // namespace irodorin
