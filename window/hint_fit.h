// How a hint's words are set in the message label: the label is the design's, sized for a
// sentence, so a long proof is set smaller, down to a size still read with ease.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace irodorin {

inline constexpr qreal SMALLEST_HINT_POINTS = 8.0;

struct HintFont {
    QFont font;
    // Whether the whole text fits the room at that size; else the tooltip and the screen reader
    // carry what the label cuts off.
    bool fits = false;
};

// The largest size from the label's own font down to SMALLEST_HINT_POINTS, by half points, at
// which `text`, word-wrapped, fits `room`; the smallest when none does.
HintFont fitHintText(const QFont& own, const QRect& room, const QString& text);

}  // namespace irodorin
