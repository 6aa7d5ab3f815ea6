// What a player may ask of the window beyond the design: number marks, the context menu, the
// list of keys, and the pause on minimising; driven through real input on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "commands/help_dialog.h"
#include "panels/number_marks.h"
#include "panels/panel.h"
#include "testing/window_driver.h"
#include "window/form1.h"

namespace irodorin {
namespace {

QColor rgb(std::uint32_t value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

// --- Contrast -------------------------------------------------------------------------------

// WCAG 2, written out here on its own: relative luminance of sRGB and the contrast ratio.
double luminance(std::uint32_t color) {
    const auto channel = [](std::uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color >> 16 & 0xFF) + 0.7152 * channel(color >> 8 & 0xFF) +
           0.0722 * channel(color & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(MarkInk, EveryPaletteColourTakesTheInkThatContrastsMoreAndAtLeastFourAndAHalf) {
    constexpr std::uint32_t BLACK = 0x000000;
    constexpr std::uint32_t WHITE = 0xFFFFFF;
    const struct {
        const char* name;
        std::uint32_t color;
        std::uint32_t ink;
    } rows[] = {
        {"red 1", 0xFF0000, BLACK},    {"blue 2", 0x0000FF, WHITE},
        {"yellow 3", 0xFFFF00, BLACK}, {"dark green 4", 0x008000, WHITE},
        {"cyan 5", 0x00FFFF, BLACK},   {"maroon 6", 0x800000, WHITE},
        {"green 7", 0x00FF00, BLACK},  {"pink 8", 0xFF80FF, BLACK},
        {"orange 9", 0xFF8000, BLACK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(markInk(ColorValue{row.color}).rgb, row.ink);
        EXPECT_GE(contrast(row.color, row.ink), 4.5);
        EXPECT_GT(contrast(row.color, row.ink), contrast(row.color, row.ink ^ 0xFFFFFF));
    }
}

// --- The window -----------------------------------------------------------------------------

// The ink of a mark inside a square: its pixels nearer the ink than the square's colour, cut to
// their bounding box, one string per row ('#' ink), so that a failure shows the shape.
using Shape = std::vector<std::string>;

Shape inkShape(const QImage& image, const QRect& area, const QColor& ink, const QColor& ground) {
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (distance(pixel, ink) < distance(pixel, ground)) box |= QRect(x, y, 1, 1);
        }
    }
    Shape shape;
    for (int y = box.top(); y <= box.bottom() && !box.isNull(); ++y) {
        std::string line;
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            line += distance(pixel, ink) < distance(pixel, ground) ? '#' : '.';
        }
        shape.push_back(line);
    }
    return shape;
}

// The digit as the marks' face draws it on its own, apart from the window.
Shape referenceShape(int digit, int innerHeight, const QColor& ink, const QColor& ground) {
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(markFont(innerHeight));
    painter.setPen(ink);
    painter.drawText(QPoint(24, 64), QString::number(digit));
    painter.end();
    return inkShape(image, image.rect(), ink, ground);
}

// The box around every pixel of the area that is not the square's colour.
QRect touched(const QImage& image, const QRect& area, const QColor& ground) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != ground) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int differingPixels(const Shape& a, const Shape& b) {
    if (a.size() != b.size() || a.empty() || a[0].size() != b[0].size()) return INT_MAX;
    int count = 0;
    for (std::size_t y = 0; y < a.size(); ++y) {
        for (std::size_t x = 0; x < a[y].size(); ++x) count += a[y][x] != b[y][x];
    }
    return count;
}

class MarksTest : public testing::Test, protected WindowDriver {
protected:
    MarksTest() : WindowDriver(m_form) {}

    void SetUp() override { ASSERT_TRUE(WindowDriver::shownAndActive(m_form)); }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    QMenu* gameMenu() { return m_form.findChild<QMenu*>(QStringLiteral("GameMenu")); }
    bool gameMenuOpen() { return gameMenu() != nullptr && gameMenu()->isVisible(); }
    void rightPressAt(QPoint at) {
        QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, at);
    }
    void setMarks(bool shown) { m_form.setMarksShown(shown); }

    // What the player sees of a square: the window's picture there, with whatever lies over it.
    QImage seen(QWidget* square) {
        return m_form.grab(QRect(square->mapTo(&m_form, QPoint(0, 0)), square->size())).toImage();
    }
    // What the screen shows of a square: what was last painted, so only a repaint changes it.
    QImage onScreen(QWidget* square) {
        const QImage window = m_form.screen()->grabWindow(m_form.winId()).toImage();
        return window.copy(QRect(square->mapTo(&m_form, QPoint(0, 0)), square->size()));
    }
    // The square's inside, within its border.
    static QRect inside(const QWidget* square) { return square->rect().adjusted(1, 1, -1, -1); }
    bool onlyColour(const QImage& image, const QRect& area, const QColor& color) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y) != color) return false;
            }
        }
        return true;
    }

    Form1 m_form;
};

// Each kind of square shows its colour's number in the ink that contrasts more, drawn in the
// marks' face and centred; with marks off the same square is its colour only.
TEST_F(MarksTest, EachKindOfSquareShowsItsNumberInItsInk) {
    setMarks(true);
    setProblem("1");
    click(swatch(4));  // cyan, 5
    click(cell(40));   // its answer is cyan
    struct Row {
        std::string name;
        QWidget* square;
        int digit;
        std::uint32_t color;
        std::uint32_t ink;
    };
    std::vector<Row> rows{
        {"given cell 2", cell(2), 2, 0x0000FF, 0xFFFFFF},
        {"filled cell 40", cell(40), 5, 0x00FFFF, 0x000000},
        {"selected swatch", swatch(9), 5, 0x00FFFF, 0x000000},
    };
    const std::uint32_t palette[] = {0xFF0000, 0x0000FF, 0xFFFF00, 0x008000, 0x00FFFF,
                                     0x800000, 0x00FF00, 0xFF80FF, 0xFF8000};
    const std::uint32_t inks[] = {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0};
    for (int k = 0; k < 9; ++k) {
        rows.push_back({"swatch " + std::to_string(k), swatch(k), k + 1, palette[k], inks[k]});
    }

    const auto check = [&](const Row& row) {
        SCOPED_TRACE(row.name);
        const QImage image = seen(row.square);
        const QRect area = inside(row.square);
        const Shape shape = inkShape(image, area, rgb(row.ink), rgb(row.color));
        ASSERT_FALSE(shape.empty());
        // Centred: as much colour on either side of all that is not colour, to within the
        // rounding to whole pixels.
        const QRect mark = touched(image, area, rgb(row.color));
        EXPECT_LE(std::abs((mark.left() - area.left()) - (area.right() - mark.right())), 2);
        EXPECT_LE(std::abs((mark.top() - area.top()) - (area.bottom() - mark.bottom())), 2);

        // The right digit: the face's own drawing of it matches, and of no other digit.
        for (int digit = 1; digit <= 9; ++digit) {
            const Shape reference =
                referenceShape(digit, area.height(), rgb(row.ink), rgb(row.color));
            const int differing = differingPixels(shape, reference);
            if (digit == row.digit) {
                EXPECT_LE(differing, 2) << testing::PrintToString(shape) << "\nversus\n"
                                        << testing::PrintToString(reference);
            } else {
                EXPECT_GT(differing, 2) << "looks like " << digit;
            }
        }
    };
    for (const Row& row : rows) check(row);
    click(find(QStringLiteral("Command2")));  // show the answers
    check({"answer 0", answer(0), 6, 0x800000, 0xFFFFFF});
    check({"answer 1", answer(1), 9, 0xFF8000, 0x000000});

    setMarks(false);
    const auto unmarked = [&](const Row& row) {
        EXPECT_TRUE(onlyColour(seen(row.square), inside(row.square), rgb(row.color))) << row.name;
    };
    unmarked({"answer 0", answer(0), 6, 0x800000, 0xFFFFFF});
    unmarked({"answer 1", answer(1), 9, 0xFF8000, 0x000000});
    click(find(QStringLiteral("Command2")));  // hide the answers again
    for (const Row& row : rows) unmarked(row);
}

TEST_F(MarksTest, SelectedSwatchCarriesAMarkOnlyOnceItHoldsAPaletteColour) {
    setMarks(true);
    EXPECT_TRUE(onlyColour(seen(swatch(9)), inside(swatch(9)), rgb(0x00C000)));
    click(swatch(2));
    const QImage image = seen(swatch(9));
    EXPECT_FALSE(inkShape(image, inside(swatch(9)), Qt::black, rgb(0xFFFF00)).empty());
}

// Grey cells and the window's own panels carry none; an answer carries its mark while it is
// shown, and once hidden leaves the cell's own look.
TEST_F(MarksTest, NoMarkOnGreyOrTheWindowsColourAndAnswersOnlyWhileShown) {
    setMarks(true);
    const QColor window = m_form.palette().color(QPalette::Window);
    // Before a problem: cells and shown answers in the window's colour.
    EXPECT_TRUE(onlyColour(seen(answer(0)), inside(answer(0)), window));
    QWidget* line = find(QStringLiteral("Picture5(1)"));
    EXPECT_TRUE(onlyColour(line->grab().toImage(), inside(line), window));

    setProblem("1");  // hides the answers
    EXPECT_TRUE(onlyColour(seen(cell(0)), inside(cell(0)), rgb(0xC0C0C0)));
    EXPECT_TRUE(onlyColour(line->grab().toImage(), inside(line), rgb(0xC0C0FF)));

    click(find(QStringLiteral("Command2")));
    EXPECT_FALSE(inkShape(seen(cell(0)), inside(answer(0)).translated(answer(0)->pos()), Qt::white,
                          rgb(0x800000))
                     .empty());
    click(find(QStringLiteral("Command2")));
    EXPECT_TRUE(onlyColour(seen(cell(0)), inside(cell(0)), rgb(0xC0C0C0)));
}

TEST_F(MarksTest, CtrlMTogglesMarksWhereverTheFocusIs) {
    auto* action = find<QAction>(QStringLiteral("MarksAction"));
    const struct { const char* focus; } rows[] = {{"Text1"}, {"Command1"}, {"Form1"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.focus);
        QWidget* focus = row.focus == std::string("Form1") ? &m_form : find(row.focus);
        focus->setFocus();
        auto* box = find<QLineEdit>(QStringLiteral("Text1"));
        const QString boxText = box->text();

        // The screen, not a fresh rendering: the squares must be repainted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !inkShape(onScreen(swatch(0)), inside(swatch(0)), Qt::black, rgb(0xFF0000))
                        .empty();
        }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        EXPECT_FALSE(action->isChecked());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return onlyColour(onScreen(swatch(0)), inside(swatch(0)), rgb(0xFF0000)); }));
        EXPECT_EQ(box->text(), boxText);
    }
}

// A right-click opens the game's menu only where it has no meaning of its own.
TEST_F(MarksTest, RightClickOpensTheMenuOnTheBackgroundAndLabelsOnly) {
    const struct {
        const char* place;
        QPoint at;  // in the window
        bool opens;
    } rows[] = {
        {"Label2", {150, 430}, true},       {"Label6", {300, 600}, true},
        {"Label9", {530, 20}, true},        {"background", {440, 470}, true},
        {"Picture3(0)", {44, 44}, false},   {"Picture1(0) rim", {26, 26}, false},
        {"Picture2(3)", {132, 460}, false}, {"Picture2(9)", {372, 460}, false},
        {"Picture5(1)", {20, 200}, false},  {"Picture4", {540, 360}, false},
        {"Command1", {600, 64}, false},     {"Command3", {532, 52}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.place);
        const QWidget* under = m_form.childAt(row.at);
        if (std::string(row.place) == "background") {
            ASSERT_EQ(under, nullptr);
        } else {
            ASSERT_NE(under, nullptr);
            ASSERT_TRUE(QString::fromUtf8(row.place).startsWith(under->objectName()))
                << under->objectName().toStdString();
        }
        rightPressAt(row.at);
        EXPECT_EQ(gameMenuOpen(), row.opens);
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}

// The menu key opens it for the keyboard player, whatever has the focus but a text box. The
// desktop's platform turns the key into this event for the focused control.
TEST_F(MarksTest, MenuKeyOpensTheMenu) {
    QWidget* button = find(QStringLiteral("Command1"));
    button->setFocus();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {4, 4},
                              button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &menuKey);
    EXPECT_TRUE(gameMenuOpen());
}

TEST_F(MarksTest, RightPressOnASwatchStillReportsThePressAndTheTextBoxKeepsItsMenu) {
    QSignalSpy pressed(swatch(3), &Panel::pressed);
    mouse(QTest::MousePress, swatch(3), {}, Qt::RightButton);
    mouse(QTest::MouseRelease, swatch(3), {}, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(gameMenuOpen());

    mouse(QTest::MousePress, find(QStringLiteral("Text1")), {}, Qt::RightButton);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup, gameMenu());
    EXPECT_FALSE(gameMenuOpen());
}

TEST_F(MarksTest, MenuItemsToggleMarksAndPause) {
    rightPressAt({150, 430});
    ASSERT_TRUE(gameMenuOpen());
    const QList<QAction*> items = gameMenu()->actions();
    // The third is the books' submenu, the fourth the notes', the fifth the colour sets', the
    // sixth the languages', the seventh the greyed hint.
    ASSERT_EQ(items.size(), 7);
    QAction* marks = items[0];
    QAction* pause = items[1];
    EXPECT_EQ(marks->text(), QStringLiteral("色に番号を表示"));
    EXPECT_EQ(marks->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(pause->text(), QStringLiteral("一時停止"));
    EXPECT_TRUE(marks->isCheckable());
    EXPECT_TRUE(pause->isCheckable());
    // No clock runs before a problem, so there is nothing to pause.
    EXPECT_FALSE(pause->isEnabled());

    marks->trigger();
    EXPECT_TRUE(marks->isChecked());
    EXPECT_FALSE(inkShape(seen(swatch(1)), inside(swatch(1)), Qt::white, rgb(0x0000FF)).empty());
    marks->trigger();
    EXPECT_TRUE(onlyColour(seen(swatch(1)), inside(swatch(1)), rgb(0x0000FF)));
    gameMenu()->close();

    setProblem("1");
    ASSERT_TRUE(timer()->isActive());
    rightPressAt({150, 430});
    EXPECT_TRUE(pause->isEnabled());
    EXPECT_FALSE(pause->isChecked());
    pause->trigger();
    EXPECT_FALSE(timer()->isActive());
    gameMenu()->close();

    rightPressAt({150, 430});
    EXPECT_TRUE(pause->isEnabled());
    EXPECT_TRUE(pause->isChecked());
    pause->trigger();
    EXPECT_TRUE(timer()->isActive());
}

// The window hears of a minimise twice: at once from QWidget::setWindowState, as for the
// desktop's own minimise, and again when the platform confirms the state, which the events
// processed here deliver.
TEST_F(MarksTest, MinimisingPausesAndRestoringDoesNotResume) {
    setProblem("1");
    ASSERT_TRUE(timer()->isActive());
    m_form.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(timer()->isActive());
    QCoreApplication::processEvents();
    EXPECT_FALSE(timer()->isActive());
    m_form.setWindowState(Qt::WindowNoState);
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    QCoreApplication::processEvents();
    EXPECT_FALSE(timer()->isActive());

    rightPressAt({150, 430});
    ASSERT_TRUE(gameMenuOpen());
    QAction* pause = gameMenu()->actions().value(1);
    EXPECT_TRUE(pause->isChecked());
    pause->trigger();
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(MarksTest, MinimisingBeforeAProblemChangesNothing) {
    m_form.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    m_form.setWindowState(Qt::WindowNoState);
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    QCoreApplication::processEvents();
    setProblem("1");
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(MarksTest, F1ListsEveryKeyAndEscClosesTheList) {
    QTest::keyClick(&m_form, Qt::Key_F1);
    auto* help = m_form.findChild<HelpDialog*>();
    ASSERT_NE(help, nullptr);
    // Qt counts a dialog active while its parent is; the keys go where the focus is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == help; }));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("操作方法"));
    auto* text = help->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->hasFocus());

    const QString list = text->toPlainText();
    for (const char* key : {"Tab",        "Shift+Tab",  "←",
                            "↑",          "→",          "↓",
                            "Home",       "End",        "1～9",
                            "テンキー",   "Space",      "Enter",
                            "P",          "Pause",      "Ctrl+M",
                            "F1",         "Esc",        "問題番号の欄",
                            "▲",          "▼",          "色に番号を表示",
                            "一時停止",   "--marks",    "--no-marks",
                            "右クリック", "最小化",     "1 赤",
                            "2 青",       "3 黄",       "4 緑",
                            "5 水色",     "6 茶",       "7 黄緑",
                            "8 ピンク",   "9 オレンジ", "Ctrl+O",
                            "Ctrl+V",     "問題集",     "--book"}) {
        EXPECT_TRUE(list.contains(QString::fromUtf8(key))) << key;
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // Opened again, it is the same list. (Without a window manager nothing hands the
    // activation back to the window.)
    m_form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &m_form; }));
    QTest::keyClick(&m_form, Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(m_form.findChildren<HelpDialog*>().size(), 1);
}

}  // namespace
}  // namespace irodorin
