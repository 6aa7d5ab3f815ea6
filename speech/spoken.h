// What a screen reader hears for the board's cells, the palette's swatches and the boxes.
#pragma once

#include <QString>
#include <string_view>

#include "game/color_value.h"
#include "game/colour_sets.h"
#include "game/notes.h"
#include "puzzle/cell_index.h"

namespace irodorin {

// The one place the nine colours are named: digit d (1 to 9) as the shown colour set names it,
// in the player's language: "赤", or "えんじ" in the distinct set. Empty for any other digit.
QString shownColourName(int digit);

// A colour set as its menu item names it: 「デザインの色」, 「見分けやすい色」.
QString colourSetName(ColourSetId set);

// A colour set chosen, read out: "色の組 見分けやすい色".
QString colourSetText(ColourSetId set);

// A cell by its row and column, counted from 1: "3行5列", "row 3, column 5".
QString placeName(CellIndex cell);

// A palette colour as the shown set names it, with its number, "赤 1"; empty for any other
// colour.
QString colorName(ColorValue color);

// Where the cell stands and what it holds: "3行5列 赤 1", "3行5列 空き" for the grey of an
// empty cell, and only "3行5列" before a problem is set. An empty cell's notes follow in number
// order: "3行4列 空き メモ 青 2、茶 6".
QString cellName(CellIndex cell, ColorValue color, NoteMask notes = 0);

// A cell's description while the answers are shown: "答え 赤 1". Empty before a problem,
// when the answer squares hold no palette colour.
QString answerDescription(ColorValue answer);

// A palette swatch is its colour, "赤 1"; the selected-colour swatch says what it holds,
// "選択色 赤 1", or "選択色 なし" while it shows its start colour, which no move can match.
QString swatchName(int swatch, ColorValue color);

// The mistakes box's count read out on its own, away from the caption that frames the box:
// "お手つき回数 3回".
QString mistakesAnnouncement(const QString& count);

// What a note edit, an undo, a redo or a right move's cleaning did, read out once after it:
// "メモ 青 2", "メモ 青 2 を消しました", "元に戻しました メモ 青 2", "メモを3個自動で消しました".
// Empty when nothing is worth saying.
QString noteChangeText(const NoteChange& change);

// Note mode turned on or off: "メモ入力 オン", "メモ入力 オフ".
QString noteModeText(bool on);

// Number marks turned on or off: "色の番号 表示", "色の番号 非表示".
QString marksText(bool shown);

}  // namespace irodorin
