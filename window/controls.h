// The design's controls of the window, made from the layout table in their start state.
#pragma once

#include <QWidget>
#include <array>
#include <cstddef>

#include "puzzle/cell_index.h"
#include "window/layout.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace irodorin {

class Announcer;
class Board;
class BoardAccessibility;
class NumberMarks;
class Panel;

// Plain pointers: each control is owned by its Qt parent.
struct Controls {
    std::array<QWidget*, ONE_OFF_COUNT> oneOff{};
    std::array<Panel*, CELL_COUNT> cells{};
    std::array<Panel*, CELL_COUNT> answers{};
    std::array<Panel*, 2 * LINE_COUNT> lines{};
    std::array<Panel*, SWATCH_COUNT> swatches{};
    Board* board = nullptr;
    BoardAccessibility* boardAccessibility = nullptr;
    QLineEdit* problemNumber = nullptr;
    QLineEdit* mistakes = nullptr;
    QLineEdit* time = nullptr;
    QLabel* message = nullptr;
    QTimer* timer = nullptr;
    Announcer* announcer = nullptr;
};

// Creates every control of the design as a child of `form`, in the stacking and Tab order the
// design gives, with the board over the cells and lines and the clock timer stopped. Every
// square that shows a colour is carried by `marks`. The window calls it once, before its game.
Controls createControls(QWidget& form, NumberMarks& marks);

// Sets every caption, button text and accessible name again in the game's language, as the
// window does when the language changes; what the game wrote in the boxes and the message label
// stays.
void retranslateControls(const Controls& controls);

// A rectangle of the layout table on the screen.
inline QRect toPixels(TwipRect rect) {
    return {px(rect.left), px(rect.top), px(rect.width), px(rect.height)};
}

// A one-off control of the layout table, as the type it was made.
template <typename Widget>
inline Widget* oneOff(const std::array<QWidget*, ONE_OFF_COUNT>& controls, std::size_t index) {
    return static_cast<Widget*>(controls[index]);
}

}  // namespace irodorin
