// The hint's words set to fit the message label.
#include "window/hint_fit.h"

#include <QFontMetrics>

namespace irodorin {

HintFont fitHintText(const QFont& own, const QRect& room, const QString& text) {
    HintFont fitted{own, false};
    // Tries sizes downward by half points: a 10-point font tries 10, 9.5, 9, 8.5 and 8. A font
    // already under 8 points is returned unchanged, marked as not fitting.
    for (qreal points = own.pointSizeF(); points >= SMALLEST_HINT_POINTS; points -= 0.5) {
        fitted.font.setPointSizeF(points);
        const QRect needed = QFontMetrics(fitted.font).boundingRect(room, Qt::TextWordWrap, text);
        // Width is checked too, since a word too long to wrap can be wider than the room.
        fitted.fits = needed.height() <= room.height() && needed.width() <= room.width();
        if (fitted.fits) break;
    }
    // If no size fits, the font keeps the last size tried.
    return fitted;
}

}  // namespace irodorin
