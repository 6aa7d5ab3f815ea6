// What a screen reader hears for the board's cells, the palette's swatches and the boxes.
#include "speech/spoken.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "desktop/shown_colours.h"

namespace irodorin {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The names again, where the translation tools find them; the sets' tables hold the same words,
// as a test checks. Each set is a context of its own, because a word may name different colours
// in two sets (緑 is green in the design's, jade in the other).
constexpr std::array<const char*, PALETTE_SIZE> DESIGN_NAMES{
    QT_TRANSLATE_NOOP("Colour", "赤"),      QT_TRANSLATE_NOOP("Colour", "青"),
    QT_TRANSLATE_NOOP("Colour", "黄"),      QT_TRANSLATE_NOOP("Colour", "緑"),
    QT_TRANSLATE_NOOP("Colour", "水色"),    QT_TRANSLATE_NOOP("Colour", "茶"),
    QT_TRANSLATE_NOOP("Colour", "黄緑"),    QT_TRANSLATE_NOOP("Colour", "ピンク"),
    QT_TRANSLATE_NOOP("Colour", "オレンジ")};
constexpr std::array<const char*, PALETTE_SIZE> DISTINCT_NAMES{
    QT_TRANSLATE_NOOP("DistinctColour", "えんじ"),  QT_TRANSLATE_NOOP("DistinctColour", "青"),
    QT_TRANSLATE_NOOP("DistinctColour", "黄"),      QT_TRANSLATE_NOOP("DistinctColour", "深緑"),
    QT_TRANSLATE_NOOP("DistinctColour", "藤色"),    QT_TRANSLATE_NOOP("DistinctColour", "紫"),
    QT_TRANSLATE_NOOP("DistinctColour", "緑"),      QT_TRANSLATE_NOOP("DistinctColour", "薄緑"),
    QT_TRANSLATE_NOOP("DistinctColour", "オレンジ")};

}  // namespace

QString shownColourName(int digit) {
    if (digit < 1 || digit > PALETTE_SIZE) return {};
    const auto k = static_cast<std::size_t>(digit - 1);
    return shownColourSet() == ColourSetId::Design
               ? QCoreApplication::translate("Colour", DESIGN_NAMES[k])
               : QCoreApplication::translate("DistinctColour", DISTINCT_NAMES[k]);
}

QString colourSetName(ColourSetId set) {
    return set == ColourSetId::Design ? QCoreApplication::translate("ColourSet", "デザインの色")
                                      : QCoreApplication::translate("ColourSet", "見分けやすい色");
}

QString colourSetText(ColourSetId set) {
    return QCoreApplication::translate("ColourSet", "色の組 %1").arg(colourSetName(set));
}

QString colorName(ColorValue color) {
    const auto number = paletteNumber(color);
    if (!number) return {};
    return shownColourName(*number) + QStringLiteral(" %1").arg(*number);
}

QString cellName(CellIndex cell, ColorValue color, NoteMask notes) {
    const QString place = QStringLiteral("%1行%2列").arg(cell.row() + 1).arg(cell.column() + 1);
    if (color == EMPTY_CELL_COLOR) {
        if (notes == 0) return place + QStringLiteral(" 空き");
        QStringList held;
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if ((notes & noteBit(digit)) != 0) held += colorName(PALETTE[digit - 1]);
        }
        return place + QStringLiteral(" 空き メモ ") + held.join(u'、');
    }
    const QString held = colorName(color);
    return held.isEmpty() ? place : place + u' ' + held;
}

QString answerDescription(ColorValue answer) {
    const QString held = colorName(answer);
    return held.isEmpty() ? QString() : QStringLiteral("答え ") + held;
}

QString swatchName(int swatch, ColorValue color) {
    const QString held = colorName(color);
    if (swatch != SELECTED_SWATCH) return held;
    return toQString(SELECTED_SWATCH_NAME) + u' ' +
           (held.isEmpty() ? QStringLiteral("なし") : held);
}

QString mistakesAnnouncement(const QString& count) {
    return QStringLiteral("お手つき回数 ") + count + u'回';
}

QString noteChangeText(const NoteChange& change) {
    const QString place =
        QStringLiteral("%1行%2列").arg(change.cell.row() + 1).arg(change.cell.column() + 1);
    const QString note = change.digit >= 1 && change.digit <= PALETTE_SIZE
                             ? QStringLiteral("メモ ") + colorName(PALETTE[change.digit - 1])
                             : QString();
    QString done;
    switch (change.kind) {
        case NoteChange::Kind::Added:
            done = note;
            break;
        case NoteChange::Kind::Removed:
            done = note + QStringLiteral(" を消しました");
            break;
        case NoteChange::Kind::CellCleared:
            done = change.count == 0 && change.act == NoteChange::Act::Done
                       ? place + QStringLiteral(" メモはありません")
                       : place + QStringLiteral(" メモを%1個消しました").arg(change.count);
            break;
        case NoteChange::Kind::Filled:
            done = QStringLiteral("候補をすべて書き込みました メモ%1個").arg(change.count);
            break;
        case NoteChange::Kind::AllCleared:
            done = QStringLiteral("メモをすべて消しました %1個").arg(change.count);
            break;
        case NoteChange::Kind::Cleaned:
            return change.count > 0 ? QStringLiteral("メモを%1個自動で消しました").arg(change.count)
                                    : QString();
    }
    // From the history the cell may be anywhere on the board, not where the player is.
    const bool oneNote =
        change.kind == NoteChange::Kind::Added || change.kind == NoteChange::Kind::Removed;
    if (change.act != NoteChange::Act::Done && oneNote) done = place + u' ' + done;
    switch (change.act) {
        case NoteChange::Act::Done:
            return done;
        case NoteChange::Act::Undone:
            return QStringLiteral("元に戻しました ") + done;
        case NoteChange::Act::Redone:
            return QStringLiteral("やり直しました ") + done;
    }
    return done;
}

QString noteModeText(bool on) {
    return on ? QStringLiteral("メモ入力 オン") : QStringLiteral("メモ入力 オフ");
}

QString marksText(bool shown) {
    return shown ? QStringLiteral("色の番号 表示") : QStringLiteral("色の番号 非表示");
}

}  // namespace irodorin
