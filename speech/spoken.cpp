// What a screen reader hears for the board's cells, the palette's swatches and the boxes.
#include "speech/spoken.h"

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

QString cellName(CellIndex cell, ColorValue color) {
    const QString place = QStringLiteral("%1行%2列").arg(cell.row() + 1).arg(cell.column() + 1);
    if (color == EMPTY_CELL_COLOR) return place + QStringLiteral(" 空き");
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

}  // namespace irodorin
