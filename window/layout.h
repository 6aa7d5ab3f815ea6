// Where every control of the window sits and what it shows at start, in twips.
#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/color_value.h"
#include "puzzle/cell_index.h"

namespace irodorin {

// The places below are in twips: 15 of them make one pixel at 96 dots per inch, and every
// value is a multiple of 15. Qt's device-independent pixels carry the same proportions to
// other screen scales.
constexpr int px(int twips) { return twips / 15; }

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr std::string_view WINDOW_CAPTION =
    QT_TRANSLATE_NOOP("Layout", "quillmereギャラリー　イロドリン");
// The client area, and where its top-left corner first appears on the screen.
inline constexpr TwipRect WINDOW_RECT{3435, 1485, 10215, 10440};

// Cells of one block overlap by one pixel; between blocks there is a gap of seven.
constexpr int cellLeft(int column) { return 360 + 600 * column + 120 * (column / 3); }
constexpr int cellTop(int row) { return 360 + 600 * row + 120 * (row / 3); }
constexpr TwipRect cellRect(CellIndex cell) {
    return {cellLeft(cell.column()), cellTop(cell.row()), 615, 615};
}

// Within the cell's inner area, that is inside its one-pixel border.
inline constexpr TwipRect ANSWER_RECT{120, 120, 375, 375};

// The block lines run along the board's edge and between the blocks, over the outer pixel of
// the cells they touch. Vertical line k is Picture5(k), horizontal line k is Picture6(k).
inline constexpr int LINE_COUNT = 4;
inline constexpr std::array<int, LINE_COUNT> VERTICAL_LINE_LEFT{2160, 240, 4080, 6000};
inline constexpr std::array<int, LINE_COUNT> HORIZONTAL_LINE_TOP{240, 2160, 4080, 6000};
constexpr TwipRect verticalLineRect(int k) { return {VERTICAL_LINE_LEFT[k], 240, 135, 5895}; }
constexpr TwipRect horizontalLineRect(int k) { return {360, HORIZONTAL_LINE_TOP[k], 5655, 135}; }

// The board's whole area, out to the block lines' outer edges: what the keyboard's board widget
// covers, and what the pause cover hides.
inline constexpr TwipRect BOARD_RECT{240, 240, 5895, 5895};
inline constexpr std::string_view PAUSED_TEXT = QT_TRANSLATE_NOOP("Layout", "一時停止中");

// Swatches 0 to 8 stand in a row; the selected-colour swatch 9 is larger and stands apart.
constexpr TwipRect swatchRect(int swatch) {
    return swatch == SELECTED_SWATCH ? TwipRect{5280, 6600, 615, 615}
                                     : TwipRect{360 + 480 * swatch, 6720, 375, 375};
}

enum class FontStyle { Regular, Bold, Italic };

// A text's size in points; zero keeps the window's default font.
struct FontSpec {
    double points = 0;
    FontStyle style = FontStyle::Regular;

    friend constexpr bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class ControlKind { Label, TextBox, Button, Picture };

// A control that occurs once, built by the functions below so that each row of the table
// names only what it has.
struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    std::string_view name;
    TwipRect rect;
    FontSpec font;
    // Labels without a background show the window's; a button's is its face colour.
    std::optional<ColorValue> background;
    std::optional<ColorValue> textColor;
    bool centred = false;
    // For a caption framing a box that covers its blank: the room, in twips from the label's
    // left, that the caption must fit into as one line, up to the next control on its right.
    // Zero for captions that simply wrap.
    int oneLineRoom = 0;
    std::string_view text;
    // A picture's image, compiled into the program.
    std::string_view image;
    // Read by screen readers for controls whose own text does not say what they are. Labels
    // have none, so that their text is what is read.
    std::string_view accessibleName;

    constexpr ControlSpec centredText() const {
        ControlSpec item = *this;
        item.centred = true;
        return item;
    }
    constexpr ControlSpec onOneLine(int room) const {
        ControlSpec item = *this;
        item.oneLineRoom = room;
        return item;
    }
    constexpr ControlSpec colored(std::optional<ColorValue> backgroundColor,
                                  std::optional<ColorValue> foregroundColor) const {
        ControlSpec item = *this;
        item.background = backgroundColor;
        item.textColor = foregroundColor;
        return item;
    }
    constexpr ControlSpec spokenAs(std::string_view spoken) const {
        ControlSpec item = *this;
        item.accessibleName = spoken;
        return item;
    }
};

constexpr ControlSpec control(ControlKind kind, std::string_view name, TwipRect rect, FontSpec font,
                              std::string_view text) {
    ControlSpec item;
    item.kind = kind;
    item.name = name;
    item.rect = rect;
    item.font = font;
    item.text = text;
    return item;
}
constexpr ControlSpec label(std::string_view name, TwipRect rect, FontSpec font,
                            std::string_view text) {
    return control(ControlKind::Label, name, rect, font, text);
}
// Text boxes are single-line, editable and centred.
constexpr ControlSpec textBox(std::string_view name, TwipRect rect, FontSpec font,
                              std::string_view text) {
    return control(ControlKind::TextBox, name, rect, font, text).centredText();
}
constexpr ControlSpec button(std::string_view name, TwipRect rect, FontSpec font,
                             std::string_view text) {
    return control(ControlKind::Button, name, rect, font, text);
}
constexpr ControlSpec picture(std::string_view name, TwipRect rect, std::string_view image) {
    ControlSpec item = control(ControlKind::Picture, name, rect, FontSpec{}, "");
    item.image = image;
    return item;
}

inline constexpr FontSpec DEFAULT_FONT{};
inline constexpr FontSpec FONT_11{11.25, FontStyle::Regular};
inline constexpr FontSpec FONT_11_BOLD{11.25, FontStyle::Bold};
inline constexpr FontSpec FONT_14{14.25, FontStyle::Regular};
inline constexpr FontSpec FONT_14_BOLD{14.25, FontStyle::Bold};
inline constexpr FontSpec FONT_14_ITALIC{14.25, FontStyle::Italic};
inline constexpr FontSpec FONT_15{15.75, FontStyle::Regular};
inline constexpr FontSpec FONT_18{18, FontStyle::Regular};
inline constexpr FontSpec FONT_18_BOLD{18, FontStyle::Bold};

inline constexpr std::string_view TITLE_AND_RULES = QT_TRANSLATE_NOOP(
    "Layout",
    "　イロドリン　（ＨＰ公開版　全５問）              　　　　　　　　　　　　ルール　　"
    "９Ｘ９のワクに９種類の色が縦９列・横９列のおよび太線で囲まれた３Ｘ３の各ブロックに"
    "重複しないように１色ずつ入ります。");

// Created in this order, so the labels lie beneath every other control: Text1 covers the
// blank middle of Label1's caption and Text2 the blank part of Label4's.
inline constexpr ControlSpec ONE_OFF_CONTROLS[] = {
    // Up to Command3.
    label("Label1", {6240, 750, 1695, 495}, FONT_15, QT_TRANSLATE_NOOP("Layout", "第　　　　問"))
        .onOneLine(1560),
    label("Label2", {1200, 6360, 2295, 255}, FONT_11,
          QT_TRANSLATE_NOOP("Layout", "使用する色（9色）"))
        .centredText(),
    label("Label3", {6240, 2160, 3495, 735}, FONT_11_BOLD, "")
        .colored(ColorValue{0xC0C0FF}, ColorValue{0xC00000})
        .centredText(),
    // Up to Command2.
    label("Label4", {6120, 1680, 2295, 495}, FONT_11,
          QT_TRANSLATE_NOOP("Layout", "お手つき回数　　　　回"))
        .onOneLine(2280),
    label("Label5", {5040, 6240, 975, 375}, FONT_11, QT_TRANSLATE_NOOP("Layout", "　選択色")),
    label("Label6", {120, 8400, 9735, 975}, FONT_14_BOLD, TITLE_AND_RULES)
        .colored(ColorValue{0xC0FFC0}, ColorValue{0x8080FF}),
    label("Label7", {6240, 3240, 855, 495}, FONT_15, QT_TRANSLATE_NOOP("Layout", "時間"))
        .centredText(),
    label("Label8", {1200, 7920, 6855, 375}, FONT_18,
          QT_TRANSLATE_NOOP("Layout", "quillmereギャラリー　パズルコーナー"))
        .colored(ColorValue{0xC0C000}, ColorValue{0x00C000})
        .centredText(),
    label("Label9", {6240, 120, 3495, 375}, FONT_14_ITALIC,
          QT_TRANSLATE_NOOP("Layout", "イロドリン"))
        .colored(ColorValue{0xC0C000}, ColorValue{0xFF0000})
        .centredText(),
    label("Label10", {240, 7320, 9735, 615}, FONT_11,
          QT_TRANSLATE_NOOP("Layout",
                            "同じ色の点どうしを線でつなぐ新しい色パズル「イロツナギ」も、"
                            "quillmereギャラリーで公開中です。"))
        .colored(std::nullopt, ColorValue{0x00C000}),
    label(
        "Label11", {2880, 9360, 7095, 375}, FONT_11,
        QT_TRANSLATE_NOOP("Layout", "https://example.com/quillmere/    メール puzzle@example.com"))
        .colored(std::nullopt, ColorValue{0x008000}),
    label("Label12", {120, 9360, 2655, 375}, FONT_11,
          QT_TRANSLATE_NOOP("Layout", "ご意見ご感想はこちらまで"))
        .colored(std::nullopt, ColorValue{0xFF8000})
        .centredText(),
    label("Label13", {0, 9840, 9855, 495}, FONT_11,
          QT_TRANSLATE_NOOP(
              "Layout",
              "このゲームは自由に遊んだり、ほかの人に配ったりしてかまいません。　2026年12月作成"))
        .colored(std::nullopt, ColorValue{0x808000}),
    textBox("Text1", {6600, 720, 735, 420}, FONT_14, "1")
        .spokenAs(QT_TRANSLATE_NOOP("Layout", "問題番号")),
    textBox("Text2", {7560, 1560, 375, 375}, FONT_11, "")
        .spokenAs(QT_TRANSLATE_NOOP("Layout", "お手つき回数")),
    textBox("Text3", {7080, 3120, 2295, 495}, FONT_18_BOLD, "")
        .spokenAs(QT_TRANSLATE_NOOP("Layout", "時間")),
    button("Command1", {8400, 600, 1335, 735}, FONT_11, QT_TRANSLATE_NOOP("Layout", "問題セット"))
        .colored(ColorValue{0x808000}, std::nullopt),
    button("Command2", {8400, 1440, 1335, 615}, FONT_11, QT_TRANSLATE_NOOP("Layout", "解答を見る")),
    button("Command3", {7800, 600, 375, 375}, DEFAULT_FONT, "▲")
        .spokenAs(QT_TRANSLATE_NOOP("Layout", "問題番号を一つ上げる")),
    button("Command4", {7800, 960, 375, 375}, DEFAULT_FONT, "▼")
        .spokenAs(QT_TRANSLATE_NOOP("Layout", "問題番号を一つ下げる")),
    picture("Picture4", {7200, 3960, 2055, 2895}, ":/window/picture4.png")
        .spokenAs(QT_TRANSLATE_NOOP("Layout", "色パズル「イロツナギ」の表紙")),
};
inline constexpr std::size_t ONE_OFF_COUNT = std::size(ONE_OFF_CONTROLS);

// A one-off control's place in the table; a name that is not there does not compile.
consteval std::size_t oneOffIndex(std::string_view name) {
    for (std::size_t i = 0; i < ONE_OFF_COUNT; ++i) {
        if (ONE_OFF_CONTROLS[i].name == name) return i;
    }
    throw "no such control";
}

}  // namespace irodorin
