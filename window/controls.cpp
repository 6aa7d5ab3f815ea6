// The design's controls of the window, made from the layout table in their start state.
#include "window/controls.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/look.h"
#include "panels/number_marks.h"
#include "panels/panel.h"
#include "speech/announcer.h"
#include "speech/spoken.h"
#include "window/board.h"
#include "window/board_accessibility.h"

namespace irodorin {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Controls of one size and weight share one QFont, so Qt looks each face up once. A size of
// zero is the toolkit's default size.
class FontCache {
public:
    const QFont& get(FontSpec item) {
        const auto found = std::find_if(m_fonts.begin(), m_fonts.end(),
                                        [&](const auto& entry) { return entry.first == item; });
        if (found != m_fonts.end()) return found->second;
        QFont font = windowFont();
        if (item.points > 0) font.setPointSizeF(item.points);
        font.setBold(item.style == FontStyle::Bold);
        font.setItalic(item.style == FontStyle::Italic);
        return m_fonts.emplace_back(item, font).second;
    }

private:
    std::vector<std::pair<FontSpec, QFont>> m_fonts;
};

// The layout table's words in the game's language. The table's texts are the source of the
// catalogue; those that are not words ("1", "▲") come back as they are.
QString layoutText(std::string_view text) {
    return text.empty() ? QString() : QCoreApplication::translate("Layout", text.data());
}

// At their sizes the captions that frame a box come out wider than the room they have, so the
// closing character would wrap below or hide under the next control. Setting the characters
// closer together keeps the face, the size and the text, and the blank stays wide enough for
// the box that covers it.
void keepOnOneLine(QLabel& label, int room) {
    const QString text = label.text();
    QFont font = label.font();
    // A caption set again in another language starts from the face's own spacing.
    if (font.letterSpacing() != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        label.setFont(font);
    }
    const qreal excess = QFontMetricsF(font).horizontalAdvance(text) - room;
    if (excess <= 0 || text.size() < 2) return;
    // The spacing follows every character, but the last one's does not move any ink.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -std::ceil(excess / (text.size() - 1)));
    label.setFont(font);
}

// The picture is a PNG compiled in. Naming its format spares Qt from loading every image plugin
// to ask whether it reads the data.
QPixmap loadPicture(std::string_view resource) {
    QImageReader reader(toQString(resource), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The cover's words in the game's language: painted over the picture's own Japanese in its
// title band and in the two lines under its puzzle, in the picture's colours. In Japanese the
// picture is shown as it is.
QPixmap pictureInLanguage(const QPixmap& picture) {
    constexpr std::string_view TITLE = QT_TRANSLATE_NOOP("Layout", "イロツナギ");
    const QString title = layoutText(TITLE);
    if (title == toQString(TITLE)) return picture;
    QPixmap shown = picture;
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = windowFont();
    const QRect band(0, 0, shown.width(), 34);
    painter.fillRect(band, QColor(0xC0C000));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(QColor(0xFF0000));
    painter.drawText(band, Qt::AlignCenter, title);
    const QRect foot(2, 158, shown.width() - 4, 31);
    painter.fillRect(foot, QColor(0xFFFCE8));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(0x2B9427));
    painter.drawText(foot.adjusted(0, 0, 0, -16), Qt::AlignCenter,
                     QCoreApplication::translate("Layout", "同じ色をつなごう"));
    painter.drawText(foot.adjusted(0, 16, 0, 0), Qt::AlignCenter,
                     QCoreApplication::translate("Layout", "quillmereギャラリー"));
    return shown;
}

// The font goes on before the text: a text laid out first in the toolkit's font would load a
// face that nothing shows.
QWidget* createWidget(const ControlSpec& item, QWidget& parent, const QFont& font) {
    const QString text =
        item.kind == ControlKind::TextBox ? toQString(item.text) : layoutText(item.text);
    switch (item.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(&parent);
            label->setFont(font);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignTop | (item.centred ? Qt::AlignHCenter : Qt::AlignLeft));
            // Only labels with a colour of their own paint a background.
            label->setAutoFillBackground(item.background.has_value());
            label->setText(text);
            if (item.oneLineRoom > 0) keepOnOneLine(*label, px(item.oneLineRoom));
            return label;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(&parent);
            box->setFont(font);
            box->setAlignment(Qt::AlignCenter);
            box->setText(text);
            return box;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(&parent);
            button->setFont(font);
            button->setText(text);
            return button;
        }
        case ControlKind::Picture: {
            auto* picture = new Panel(&parent);
            picture->setPicture(pictureInLanguage(loadPicture(item.image)));
            return picture;
        }
    }
    return nullptr;
}

QWidget* createOneOff(const ControlSpec& item, QWidget& parent, FontCache& fonts) {
    QWidget* widget = createWidget(item, parent, fonts.get(item.font));
    widget->setObjectName(toQString(item.name));
    widget->setGeometry(toPixels(item.rect));
    if (!item.accessibleName.empty()) widget->setAccessibleName(layoutText(item.accessibleName));
    if (item.background || item.textColor) {
        QPalette colors = widget->palette();
        if (item.background) colors.setColor(widget->backgroundRole(), toQColor(*item.background));
        if (item.textColor) colors.setColor(widget->foregroundRole(), toQColor(*item.textColor));
        widget->setPalette(colors);
    }
    return widget;
}

Panel* createPanel(QWidget& parent, const QString& name, TwipRect rect,
                   ColorValue color = DEFAULT_PANEL) {
    auto* panel = new Panel(&parent, color);
    panel->setObjectName(name);
    panel->setGeometry(toPixels(rect));
    return panel;
}

// Screen readers name the lines in the order they stand, not by their control numbers.
int placeAmong(const std::array<int, LINE_COUNT>& offsets, int k) {
    return 1 + static_cast<int>(std::count_if(offsets.begin(), offsets.end(),
                                              [&](int offset) { return offset < offsets[k]; }));
}

QString answerName(CellIndex cell) {
    return QCoreApplication::translate("Layout", "%1行%2列の答え")
        .arg(cell.row() + 1)
        .arg(cell.column() + 1);
}

QString verticalLineName(int k) {
    return QCoreApplication::translate("Layout", "左から%1本目の縦の太線")
        .arg(placeAmong(VERTICAL_LINE_LEFT, k));
}

QString horizontalLineName(int k) {
    return QCoreApplication::translate("Layout", "上から%1本目の横の太線")
        .arg(placeAmong(HORIZONTAL_LINE_TOP, k));
}

}  // namespace

Controls createControls(QWidget& form, NumberMarks& marks) {
    BoardAccessibility::installFactory();
    Controls controls;
    FontCache fonts;
    // The window's own font, in the same face list at the toolkit's size, is what the controls
    // without a font of their own show (the step buttons' arrows), so no second face is loaded.
    form.setFont(fonts.get(DEFAULT_FONT));
    // Labels come first in the table, so they lie beneath everything created after them.
    for (std::size_t i = 0; i < ONE_OFF_COUNT; ++i) {
        controls.oneOff[i] = createOneOff(ONE_OFF_CONTROLS[i], form, fonts);
    }

    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex index{i};
        Panel* cell = createPanel(form, QStringLiteral("Picture1(%1)").arg(i), cellRect(index));
        cell->nameAfterColor(
            [index, cell](ColorValue color) { return cellName(index, color, cell->notes()); });
        Panel* answer = createPanel(*cell, QStringLiteral("Picture3(%1)").arg(i), ANSWER_RECT);
        answer->setAccessibleName(answerName(index));
        // The answer's place counts from inside the cell's border.
        answer->move(answer->pos() + QPoint(1, 1));
        answer->setAttribute(Qt::WA_NoMousePropagation);
        marks.carry(*cell);
        marks.carry(*answer);
        controls.cells[i] = cell;
        controls.answers[i] = answer;
    }

    // After the cells, so the lines lie over the cells' outer pixels.
    for (int k = 0; k < LINE_COUNT; ++k) {
        Panel* vertical =
            createPanel(form, QStringLiteral("Picture5(%1)").arg(k), verticalLineRect(k));
        vertical->setAccessibleName(verticalLineName(k));
        Panel* horizontal =
            createPanel(form, QStringLiteral("Picture6(%1)").arg(k), horizontalLineRect(k));
        horizontal->setAccessibleName(horizontalLineName(k));
        controls.lines[k] = vertical;
        controls.lines[LINE_COUNT + k] = horizontal;
    }

    // Over the cells and lines, to take the keys meant for them; it paints nothing unless asked.
    controls.board = new Board(&form, controls.cells);
    controls.board->setGeometry(toPixels(BOARD_RECT));
    controls.board->setFont(fonts.get(FONT_18));
    controls.boardAccessibility = new BoardAccessibility(controls.board);

    for (int k = 0; k < SWATCH_COUNT; ++k) {
        Panel* swatch = createPanel(form, QStringLiteral("Picture2(%1)").arg(k), swatchRect(k),
                                    k == SELECTED_SWATCH ? START_SELECTED_COLOR : PALETTE[k]);
        swatch->nameAfterColor([k](ColorValue color) { return swatchName(k, color); });
        // The selected swatch too: its start colour is no palette colour, so it shows a mark
        // only once a colour has been chosen.
        marks.carry(*swatch);
        controls.swatches[k] = swatch;
    }

    controls.problemNumber = oneOff<QLineEdit>(controls.oneOff, oneOffIndex("Text1"));
    controls.mistakes = oneOff<QLineEdit>(controls.oneOff, oneOffIndex("Text2"));
    controls.time = oneOff<QLineEdit>(controls.oneOff, oneOffIndex("Text3"));
    controls.message = oneOff<QLabel>(controls.oneOff, oneOffIndex("Label3"));

    // The boxes that only the program writes stay out of Tab's way; a click still selects their
    // text, as before.
    controls.mistakes->setFocusPolicy(Qt::ClickFocus);
    controls.time->setFocusPolicy(Qt::ClickFocus);
    // Tab goes round the controls in the order of play: choose a problem, set it, play.
    const std::array<QWidget*, 6> tabOrder{
        controls.problemNumber,
        controls.oneOff[oneOffIndex("Command3")],
        controls.oneOff[oneOffIndex("Command4")],
        controls.oneOff[oneOffIndex("Command1")],
        controls.oneOff[oneOffIndex("Command2")],
        controls.board,
    };
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    // Its designed period; the game's start() stops it before it can fire.
    controls.timer = new QTimer(&form);
    controls.timer->setObjectName(QStringLiteral("Timer1"));
    controls.timer->setInterval(100);
    controls.announcer = new Announcer(&form);
    return controls;
}

void retranslateControls(const Controls& controls) {
    for (std::size_t i = 0; i < ONE_OFF_COUNT; ++i) {
        const ControlSpec& item = ONE_OFF_CONTROLS[i];
        QWidget* widget = controls.oneOff[i];
        if (!item.accessibleName.empty()) {
            widget->setAccessibleName(layoutText(item.accessibleName));
        }
        // The boxes hold what the game wrote, and the message label is the window's to set.
        if (widget == controls.message) continue;
        if (item.kind == ControlKind::Label) {
            auto* label = static_cast<QLabel*>(widget);
            label->setText(layoutText(item.text));
            if (item.oneLineRoom > 0) keepOnOneLine(*label, px(item.oneLineRoom));
        } else if (item.kind == ControlKind::Button) {
            static_cast<QPushButton*>(widget)->setText(layoutText(item.text));
        } else if (item.kind == ControlKind::Picture) {
            static_cast<Panel*>(widget)->setPicture(pictureInLanguage(loadPicture(item.image)));
        }
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        controls.cells[i]->updateName();
        controls.answers[i]->setAccessibleName(answerName(CellIndex{i}));
    }
    for (int k = 0; k < LINE_COUNT; ++k) {
        controls.lines[k]->setAccessibleName(verticalLineName(k));
        controls.lines[LINE_COUNT + k]->setAccessibleName(horizontalLineName(k));
    }
    for (Panel* swatch : controls.swatches) swatch->updateName();
}

}  // namespace irodorin
