// What a screen reader hears for the board's cells, the palette's swatches and the boxes.
#include "speech/spoken.h"

#include <QStringList>

namespace irodorin {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString colorName(ColorValue color) {
    const auto number = paletteNumber(color);
    if (!number) return {};
    return toQString(SWATCH_NAMES[*number - 1]) + QStringLiteral(" %1").arg(*number);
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
    return toQString(SWATCH_NAMES[SELECTED_SWATCH]) + u' ' +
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
