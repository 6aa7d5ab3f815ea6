// What a screen reader hears for the board's cells, the palette's swatches and the boxes.
#include "speech/spoken.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "desktop/shown_colours.h"

namespace irodorin {
namespace {

// The names again, where the translation tools find them; the sets' tables hold the same words,
// as a test checks. Each set is a context of its own, because a word may name different colours
// in two sets (緑 is green in the design's, jade in the other).
constexpr std::array<const char*, PALETTE_SIZE> DESIGN_NAMES{
    QT_TRANSLATE_NOOP("Colour", "赤"),      QT_TRANSLATE_NOOP("Colour", "青"),
    QT_TRANSLATE_NOOP("Colour", "黄"),      QT_TRANSLATE_NOOP("Colour", "緑"),
    QT_TRANSLATE_NOOP("Colour", "水色"),    QT_TRANSLATE_NOOP("Colour", "茶"),
    QT_TRANSLATE_NOOP("Colour", "黄緑"),    QT_TRANSLATE_NOOP("Colour", "ピンク"),
    QT_TRANSLATE_NOOP("Colour", "オレンジ")};
// Index k names digit k+1 and must follow the set's own table order; the context string must equal
// the one shownColourName passes to translate, or the lookup misses.
constexpr std::array<const char*, PALETTE_SIZE> DISTINCT_NAMES{
    QT_TRANSLATE_NOOP("DistinctColour", "えんじ"),  QT_TRANSLATE_NOOP("DistinctColour", "青"),
    QT_TRANSLATE_NOOP("DistinctColour", "黄"),      QT_TRANSLATE_NOOP("DistinctColour", "深緑"),
    QT_TRANSLATE_NOOP("DistinctColour", "藤色"),    QT_TRANSLATE_NOOP("DistinctColour", "紫"),
    QT_TRANSLATE_NOOP("DistinctColour", "緑"),      QT_TRANSLATE_NOOP("DistinctColour", "薄緑"),
    QT_TRANSLATE_NOOP("DistinctColour", "オレンジ")};

}  // namespace

// Digits outside 1 to the palette size give an empty text. Otherwise the set shown now picks the
// table and its context: digit 4 is 緑 in the design set and 深緑 in the distinct one.
QString shownColourName(int digit) {
    if (digit < 1 || digit > PALETTE_SIZE) return {};
    const auto k = static_cast<std::size_t>(digit - 1);
    return shownColourSet() == ColourSetId::Design
               ? QCoreApplication::translate("Colour", DESIGN_NAMES[k])
               : QCoreApplication::translate("DistinctColour", DISTINCT_NAMES[k]);
}

// Any set other than Design is named 見分けやすい色.
QString colourSetName(ColourSetId set) {
    return set == ColourSetId::Design ? QCoreApplication::translate("ColourSet", "デザインの色")
                                      : QCoreApplication::translate("ColourSet", "見分けやすい色");
}

QString colourSetText(ColourSetId set) {
    return QCoreApplication::translate("ColourSet", "色の組 %1").arg(colourSetName(set));
}

// Row and column are counted from 0 and said from 1: cell 22 is 3行5列.
QString placeName(CellIndex cell) {
    return QCoreApplication::translate("Spoken", "%1行%2列")
        .arg(cell.row() + 1)
        .arg(cell.column() + 1);
}

// Only palette colours have a number. Grey, the panel's default and other colours give an empty
// text. 0x0000FF is number 2, said as 青 2, with the number added untranslated after a space.
QString colorName(ColorValue color) {
    const auto number = paletteNumber(color);
    if (!number) return {};
    return shownColourName(*number) + QStringLiteral(" %1").arg(*number);
}

// The grey of an empty cell says 空き plus its notes, and a filled cell's notes are never read. A
// colour outside the palette leaves the place alone, as before a problem.
QString cellName(CellIndex cell, ColorValue color, NoteMask notes) {
    const QString place = placeName(cell);
    if (color == EMPTY_CELL_COLOR) {
        if (notes == 0) return QCoreApplication::translate("Spoken", "%1 空き").arg(place);
        QStringList held;
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            // Digits are walked upward, so notes 0b100010 read 青 2、茶 6 whatever order they were
            // made in.
            if ((notes & noteBit(digit)) != 0) held += colorName(PALETTE[digit - 1]);
        }
        return QCoreApplication::translate("Spoken", "%1 空き メモ %2")
            .arg(place, held.join(QCoreApplication::translate("Spoken", "、")));
    }
    const QString held = colorName(color);
    return held.isEmpty() ? place : place + u' ' + held;
}

// Empty when the answer square holds no palette colour, so nothing is added to the description.
QString answerDescription(ColorValue answer) {
    const QString held = colorName(answer);
    return held.isEmpty() ? QString() : QCoreApplication::translate("Spoken", "答え %1").arg(held);
}

// A swatch other than the selected one is just its colour. The selected one says なし when its
// colour is outside the palette, as its start colour is.
QString swatchName(int swatch, ColorValue color) {
    const QString held = colorName(color);
    if (swatch != SELECTED_SWATCH) return held;
    return QCoreApplication::translate("Spoken", "%1 %2")
        .arg(QCoreApplication::translate("Spoken", "選択色"),
             held.isEmpty() ? QCoreApplication::translate("Spoken", "なし") : held);
}

// The count arrives as text and is put in unchanged.
QString mistakesAnnouncement(const QString& count) {
    return QCoreApplication::translate("Spoken", "お手つき回数 %1回").arg(count);
}

QString noteChangeText(const NoteChange& change) {
    const QString place = placeName(change.cell);
    // Clearing, filling and cleaning carry digit 0, so their note phrase stays empty and is not
    // used.
    const QString note = change.digit >= 1 && change.digit <= PALETTE_SIZE
                             ? QCoreApplication::translate("Spoken", "メモ %1")
                                   .arg(colorName(PALETTE[change.digit - 1]))
                             : QString();
    QString done;
    switch (change.kind) {
        case NoteChange::Kind::Added:
            done = note;
            break;
        case NoteChange::Kind::Removed:
            done = QCoreApplication::translate("Spoken", "%1 を消しました").arg(note);
            break;
        case NoteChange::Kind::CellCleared:
            // Only a cell cleared with no notes, done now, says there were none. An undo or redo
            // of it still uses the counted form, with %n taking its plural from count.
            done = change.count == 0 && change.act == NoteChange::Act::Done
                       ? QCoreApplication::translate("Spoken", "%1 メモはありません").arg(place)
                       : QCoreApplication::translate("Spoken", "%1 メモを%n個消しました", nullptr,
                                                     change.count)
                             .arg(place);
            break;
        case NoteChange::Kind::Filled:
            done = QCoreApplication::translate("Spoken", "候補をすべて書き込みました メモ%n個",
                                               nullptr, change.count);
            break;
        case NoteChange::Kind::AllCleared:
            done = QCoreApplication::translate("Spoken", "メモをすべて消しました %n個", nullptr,
                                               change.count);
            break;
        case NoteChange::Kind::Cleaned:
            // Cleaning returns here, before any place or undo/redo prefix, and says nothing when
            // no note went.
            return change.count > 0
                       ? QCoreApplication::translate("Spoken", "メモを%n個自動で消しました",
                                                     nullptr, change.count)
                       : QString();
    }
    // From the history the cell may be anywhere on the board, not where the player is.
    const bool oneNote =
        change.kind == NoteChange::Kind::Added || change.kind == NoteChange::Kind::Removed;
    // Single-note edits name their cell only when undone or redone, e.g. 元に戻しました 4行3列 メモ オレンジ 9.
    // The other kinds either name it already or span the board.
    if (change.act != NoteChange::Act::Done && oneNote) {
        done = QCoreApplication::translate("Spoken", "%1 %2").arg(place, done);
    }
    switch (change.act) {
        case NoteChange::Act::Done:
            return done;
        case NoteChange::Act::Undone:
            return QCoreApplication::translate("Spoken", "元に戻しました %1").arg(done);
        case NoteChange::Act::Redone:
            return QCoreApplication::translate("Spoken", "やり直しました %1").arg(done);
    }
    // Reached only by an Act value that none of the cases names.
    return done;
}

QString noteModeText(bool on) {
    return on ? QCoreApplication::translate("Spoken", "メモ入力 オン")
              : QCoreApplication::translate("Spoken", "メモ入力 オフ");
}

QString marksText(bool shown) {
    return shown ? QCoreApplication::translate("Spoken", "色の番号 表示")
                 : QCoreApplication::translate("Spoken", "色の番号 非表示");
}

}  // namespace irodorin
