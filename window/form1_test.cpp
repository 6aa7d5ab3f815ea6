// The window, driven through real mouse events on the offscreen platform.
#include "window/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "panels/panel.h"
#include "testing/window_driver.h"

namespace irodorin {
namespace {

// Marks a Look colour as not set; every colour check compares with it before calling rgb(), so -1
// never becomes a colour.
constexpr int NONE = -1;

// QColor::fromRgb(QRgb) ignores the alpha byte, so a plain 0xRRGGBB table value such as 0xC0C0C0
// gives an opaque grey that compares equal to the palette colours the window sets.
QColor rgb(int value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

std::string name(const QWidget* widget) { return widget->objectName().toStdString(); }

// Every window test starts from a freshly made window, shown on the offscreen screen so that
// mouse events can take the same way through the window as a person's clicks.
class WindowTest : public testing::Test {
protected:
    // An ASSERT in SetUp ends the test before its body runs, so no mouse event is ever sent to a
    // window that failed to show.
    void SetUp() override { ASSERT_TRUE(WindowDriver::shown(m_form)); }

    // findChild searches every descendant, so the answer squares inside cells are found as well as
    // the form's own children.
    template <typename Widget = QWidget>
    Widget* find(const QString& objectName) {
        auto* widget = m_form.findChild<Widget*>(objectName);
        // EXPECT rather than ASSERT: a missing control is reported by name, the test goes on, and
        // the caller receives nullptr.
        EXPECT_NE(widget, nullptr) << objectName.toStdString();
        return widget;
    }
    // The index arrays run as the window names them: cells and answers 0–80 in reading order,
    // swatches 0–9, where 9 is the swatch that shows the selected colour.
    Panel* cell(int i) { return find<Panel>(QStringLiteral("Picture1(%1)").arg(i)); }
    Panel* answer(int i) { return find<Panel>(QStringLiteral("Picture3(%1)").arg(i)); }
    Panel* swatch(int k) { return find<Panel>(QStringLiteral("Picture2(%1)").arg(k)); }
    QString text(const QString& objectName) {
        // Boxes are tried first; anything else must be a label, or find records the failure.
        if (auto* box = m_form.findChild<QLineEdit*>(objectName)) return box->text();
        return find<QLabel>(objectName)->text();
    }
    static QColor colorOf(const QWidget* widget) {
        // Panels keep their colour in the Window role, as Panel::setColor is shown to do below.
        return widget->palette().color(QPalette::Window);
    }

    // Sent to the window at the point under `target`, so Qt itself finds the widget that the
    // pointer is over, as for a person's click. `at` is in target's coordinates; the centre by
    // default.
    void mouse(QTest::MouseAction action, QWidget* target, QPoint at = {},
               Qt::MouseButton button = Qt::LeftButton) {
        // A null QPoint means the centre, so (0,0) itself can never be asked for; callers use
        // points such as {2, 2} for a cell's corner.
        if (at.isNull()) at = target->rect().center();
        // The event goes to the whole window at form coordinates, so Qt's own hit test picks the
        // topmost widget; a visible answer square therefore takes a click aimed at its cell's
        // centre.
        QTest::mouseEvent(action, m_form.windowHandle(), button, {}, target->mapTo(&m_form, at));
    }
    void click(QWidget* target, QPoint at = {}) { mouse(QTest::MouseClick, target, at); }
    void click(const QString& objectName) { click(find(objectName)); }
    void chooseSwatch(int k) { click(swatch(k)); }
    void setProblem(const QString& number) {
        // The number is set directly and then Command1 is pressed, the same path as a player
        // typing and pressing 問題セット.
        find<QLineEdit>(QStringLiteral("Text1"))->setText(number);
        click(QStringLiteral("Command1"));
    }

    // A member, so each test gets a new window, built without settings or kept paths: nothing is
    // read from or written to disk.
    Form1 m_form;
};

// --- Layout -------------------------------------------------------------------------------

struct Look {
    double points;  // 0: the window's default font
    // Either empty, "bold" or "italic"; it is compared as text against the font's flags.
    const char* style;
    int background;  // NONE: the window's own background shows
    int foreground;  // NONE: the default text colour
    // True expects AlignHCenter, false expects AlignLeft; only the horizontal bits are checked.
    bool centred;
    const char* text;
};

struct ControlRow {
    std::string name;
    QRect rect;  // pixels, within the parent
    // Most controls sit on the form; an answer square names its cell instead.
    std::string parent = "Form1";
    const Look* look = nullptr;  // for the one-off controls
};

// Twips from the design, divided by 15 by hand.
constexpr std::array<int, 9> CELL_LEFTS{24, 64, 104, 152, 192, 232, 280, 320, 360};

// The full-width spaces leave the gap where Text1 lies over this caption.
const Look L1{15.75, "", NONE, NONE, false, "第　　　　問"};
const Look L2{11.25, "", NONE, NONE, true, "使用する色（9色）"};
// The message label starts empty; it is the one label that play changes.
const Look L3{11.25, "bold", 0xC0C0FF, 0xC00000, true, ""};
const Look L4{11.25, "", NONE, NONE, false, "お手つき回数　　　　回"};
const Look L5{11.25, "", NONE, NONE, false, "　選択色"};
const Look L6{14.25,
              "bold",
              0xC0FFC0,
              0x8080FF,
              false,
              "　イロドリン　（ＨＰ公開版　全５問）              　　　　　　　　　　　　ルール　　"
              "９Ｘ９のワクに９種類の色が縦９列・横９列のおよび太線で囲まれた３Ｘ３の各ブロックに"
              "重複しないように１色ずつ入ります。"};
const Look L7{15.75, "", NONE, NONE, true, "時間"};
const Look L8{18, "", 0xC0C000, 0x00C000, true, "quillmereギャラリー　パズルコーナー"};
const Look L9{14.25, "italic", 0xC0C000, 0xFF0000, true, "イロドリン"};
const Look L10{11.25,
               "",
               NONE,
               0x00C000,
               false,
               "同じ色の点どうしを線でつなぐ新しい色パズル「イロツナギ」も、"
               "quillmereギャラリーで公開中です。"};
const Look L11{11.25,    "",    NONE,
               0x008000, false, "https://example.com/quillmere/    メール puzzle@example.com"};
const Look L12{11.25, "", NONE, 0xFF8000, true, "ご意見ご感想はこちらまで"};
const Look L13{
    11.25, "",
    NONE,  0x808000,
    false, "このゲームは自由に遊んだり、ほかの人に配ったりしてかまいません。　2026年12月作成"};
const Look T1{14.25, "", NONE, NONE, true, "1"};
const Look T2{11.25, "", NONE, NONE, true, ""};
// The clock's text before any problem has started.
const Look T3{18, "bold", NONE, NONE, true, "-1:-1:-1"};
const Look C1{11.25, "", 0x808000, NONE, false, "問題セット"};
const Look C2{11.25, "", NONE, NONE, false, "解答を見る"};
// Zero points: these buttons use the window's font at the toolkit's default size.
const Look C3{0, "", NONE, NONE, false, "▲"};
const Look C4{0, "", NONE, NONE, false, "▼"};
const Look P4{0, "", NONE, NONE, false, ""};

// The expected table, in pixels, used both for placement and for the window's bounds.
std::vector<ControlRow> everyControl() {
    std::vector<ControlRow> rows{
        {"Label1", {416, 50, 113, 33}, "Form1", &L1},
        {"Label2", {80, 424, 153, 17}, "Form1", &L2},
        {"Label3", {416, 144, 233, 49}, "Form1", &L3},
        {"Label4", {408, 112, 153, 33}, "Form1", &L4},
        {"Label5", {336, 416, 65, 25}, "Form1", &L5},
        {"Label6", {8, 560, 649, 65}, "Form1", &L6},
        {"Label7", {416, 216, 57, 33}, "Form1", &L7},
        {"Label8", {80, 528, 457, 25}, "Form1", &L8},
        {"Label9", {416, 8, 233, 25}, "Form1", &L9},
        {"Label10", {16, 488, 649, 41}, "Form1", &L10},
        {"Label11", {192, 624, 473, 25}, "Form1", &L11},
        {"Label12", {8, 624, 177, 25}, "Form1", &L12},
        {"Label13", {0, 656, 657, 33}, "Form1", &L13},
        {"Text1", {440, 48, 49, 28}, "Form1", &T1},
        {"Text2", {504, 104, 25, 25}, "Form1", &T2},
        {"Text3", {472, 208, 153, 33}, "Form1", &T3},
        {"Command1", {560, 40, 89, 49}, "Form1", &C1},
        {"Command2", {560, 96, 89, 41}, "Form1", &C2},
        {"Command3", {520, 40, 25, 25}, "Form1", &C3},
        {"Command4", {520, 64, 25, 25}, "Form1", &C4},
        {"Picture4", {480, 264, 137, 193}, "Form1", &P4},
        {"Picture2(9)", {352, 440, 41, 41}},
        {"Picture5(0)", {144, 16, 9, 393}},
        {"Picture5(1)", {16, 16, 9, 393}},
        {"Picture5(2)", {272, 16, 9, 393}},
        {"Picture5(3)", {400, 16, 9, 393}},
        {"Picture6(0)", {24, 16, 377, 9}},
        {"Picture6(1)", {24, 144, 377, 9}},
        {"Picture6(2)", {24, 272, 377, 9}},
        {"Picture6(3)", {24, 400, 377, 9}},
    };
    // Swatch k sits 32 pixels after the previous one: k = 8 gives x = 24 + 256 = 280. The
    // selected-colour swatch 9 is listed separately above.
    for (int k = 0; k < 9; ++k) {
        rows.push_back({"Picture2(" + std::to_string(k) + ")", {24 + 32 * k, 448, 25, 25}});
    }
    // Cells step 40 pixels while being 41 wide, so neighbours share one border pixel; the larger
    // steps after 104 and 232 leave room for the 9-pixel block lines at 144 and 272.
    for (int i = 0; i < 81; ++i) {
        const std::string cellName = "Picture1(" + std::to_string(i) + ")";
        // Column i % 9, row i / 9: cell 23 gives CELL_LEFTS[5] = 232 and CELL_LEFTS[2] = 104, the
        // 3行6列 that screen readers are told further down.
        rows.push_back({cellName, {CELL_LEFTS[i % 9], CELL_LEFTS[i / 9], 41, 41}});
        // Inside the cell's one-pixel border: 120 twips from its inner edge.
        rows.push_back({"Picture3(" + std::to_string(i) + ")", {9, 9, 25, 25}, cellName});
    }
    return rows;
}

TEST_F(WindowTest, EveryControlInPlaceWithItsLook) {
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    for (const ControlRow& row : everyControl()) {
        SCOPED_TRACE(row.name);
        QWidget* widget = find(QString::fromStdString(row.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), row.rect);
        EXPECT_EQ(name(widget->parentWidget()), row.parent);
        // Panels have no Look; only their geometry and parent are checked.
        if (row.look == nullptr) continue;

        const Look& look = *row.look;
        const QFont font = widget->font();
        // Controls without a size of their own show the window's font at the toolkit's size.
        if (look.points == 0) {
            EXPECT_EQ(font, m_form.font());
            EXPECT_EQ(font.pointSizeF(), QApplication::font().pointSizeF());
        } else {
            EXPECT_EQ(font.pointSizeF(), look.points);
        }
        EXPECT_EQ(font.bold(), std::string(look.style) == "bold");
        EXPECT_EQ(font.italic(), std::string(look.style) == "italic");
        // The first requested family is fixed, whatever face the platform actually substitutes for
        // it.
        EXPECT_EQ(font.families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
        // Whichever face stands in, it has Japanese glyphs.
        EXPECT_TRUE(QFontDatabase::writingSystems(QFontInfo(font).family())
                        .contains(QFontDatabase::Japanese))
            << QFontInfo(font).family().toStdString();

        const QPalette colors = widget->palette();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text().toStdString(), look.text);
            // Every caption wraps, which is why the framing captions are measured separately
            // below.
            EXPECT_TRUE(label->wordWrap());
            EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                      look.centred ? Qt::AlignHCenter : Qt::AlignLeft);
            // A label fills its background only when its Look gives a colour; otherwise the window
            // shows through.
            EXPECT_EQ(label->autoFillBackground(), look.background != NONE);
            if (look.background != NONE) {
                EXPECT_EQ(colors.color(QPalette::Window), rgb(look.background));
            }
            EXPECT_EQ(colors.color(QPalette::WindowText),
                      look.foreground != NONE ? rgb(look.foreground) : windowText);
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(box->text().toStdString(), look.text);
            EXPECT_EQ(box->alignment(), Qt::AlignCenter);
            EXPECT_FALSE(box->isReadOnly());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text().toStdString(), look.text);
            // Only 問題セット has a button colour, so a button's Button role is checked just where one
            // is given.
            if (look.background != NONE) {
                EXPECT_EQ(colors.color(QPalette::Button), rgb(look.background));
            }
        }
    }
}

TEST_F(WindowTest, WindowHasItsCaptionAndFixedSize) {
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("quillmereギャラリー　イロドリン"));
    // The window's position as well as its size is fixed.
    EXPECT_EQ(m_form.geometry(), QRect(229, 99, 681, 696));
    // Equal minimum and maximum sizes keep the player from resizing the window.
    EXPECT_EQ(m_form.minimumSize(), QSize(681, 696));
    EXPECT_EQ(m_form.maximumSize(), QSize(681, 696));
    // Every control lies inside the client area.
    for (const ControlRow& row : everyControl()) {
        // Answer squares are measured within their cells, so only the form's direct children are
        // checked against the client area.
        if (row.parent != "Form1") continue;
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(m_form.rect().contains(row.rect));
    }
}

// The captions that frame a box must read as one line around it, not lose their closing
// character to a wrap or to the next control.
TEST_F(WindowTest, FramingCaptionsStayOnOneLineBeforeTheNextControl) {
    const struct {
        const char* label;
        int room;
    } rows[] = {{"Label1", 104}, {"Label4", 152}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        auto* label = find<QLabel>(row.label);
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), row.room);
    }
}

// Later siblings paint above earlier ones, so child order decides what covers what.
TEST_F(WindowTest, ControlsAreStackedLabelsLowestLinesAboveCells) {
    int lastLabel = -1;
    int firstOther = INT_MAX;
    int lastCell = -1;
    int firstLine = INT_MAX;
    const QObjectList children = m_form.children();
    for (int i = 0; i < children.size(); ++i) {
        auto* widget = qobject_cast<QWidget*>(children[i]);
        if (widget == nullptr) continue;
        const QString objectName = widget->objectName();
        // Any label moves lastLabel forward and any other widget can pull firstOther back; the
        // first EXPECT then needs every label ahead of every other control.
        if (qobject_cast<QLabel*>(widget)) {
            lastLabel = i;
        } else {
            firstOther = std::min(firstOther, i);
        }
        if (objectName.startsWith("Picture1(")) lastCell = i;
        if (objectName.startsWith("Picture5(") || objectName.startsWith("Picture6(")) {
            firstLine = std::min(firstLine, i);
        }
    }
    EXPECT_LT(lastLabel, firstOther);
    // All cells come before all block lines, so the thick lines are drawn over the cells' edges.
    EXPECT_LT(lastCell, firstLine);

    // What the pointer finds where controls overlap.
    const struct {
        QPoint at;
        const char* topmost;
    } rows[] = {
        {{464, 62}, "Text1"},         // in Label1's blank
        {{516, 116}, "Text2"},        // in Label4's blank
        {{144, 40}, "Picture5(0)"},   // over the right edge of cell 2
        {{44, 24}, "Picture6(0)"},    // over the top edge of cell 0
        {{44, 44}, "Picture3(0)"},    // the answer inside cell 0
        {{26, 26}, "Picture1(0)"},    // cell 0's rim
        {{356, 440}, "Picture2(9)"},  // over the foot of Label5
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.topmost);
        // childAt goes down to the deepest visible child, which is why an answer square inside
        // cell 0 can be what it reports.
        QWidget* found = m_form.childAt(row.at);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(name(found), row.topmost);
    }
}

// --- Start picture ------------------------------------------------------------------------

TEST_F(WindowTest, StartsWithTheEmptyBoard) {
    // Before any problem is set, the board, its answers and its lines all show the window's own
    // background.
    const QColor window = m_form.palette().color(QPalette::Window);
    for (int i = 0; i < 81; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colorOf(cell(i)), window);
        EXPECT_EQ(colorOf(answer(i)), window);
        EXPECT_TRUE(answer(i)->isVisible());
    }
    for (const char* line : {"Picture5(0)", "Picture5(3)", "Picture6(1)", "Picture6(2)"}) {
        EXPECT_EQ(colorOf(find(line)), window) << line;
    }
    // Index 9 is the selected-colour swatch in its starting colour, before any colour has been
    // chosen.
    constexpr std::array<int, 10> swatchColors{0xFF0000, 0x0000FF, 0xFFFF00, 0x008000, 0x00FFFF,
                                               0x800000, 0x00FF00, 0xFF80FF, 0xFF8000, 0x00C000};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(colorOf(swatch(k)), rgb(swatchColors[k])) << k;

    EXPECT_EQ(text("Text1"), "1");
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(text("Text3"), "-1:-1:-1");
    EXPECT_EQ(text("Label3"), "");
    auto* timer = m_form.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    // 100 ms while idle; once a problem starts, the interval becomes 1000 ms.
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(timer->isActive());
}

// The inside of a panel is its colour, pixel for pixel; its border is not.
TEST_F(WindowTest, PanelsPaintTheirColourExactly) {
    setProblem("1");
    const struct {
        const char* panel;
        int color;
    } rows[] = {
        {"Picture1(0)", 0xC0C0C0},  // empty
        {"Picture1(2)", 0x0000FF},  // given
        {"Picture2(4)", 0x00FFFF},
        {"Picture6(1)", 0xC0C0FF},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.panel);
        QWidget* panel = find(row.panel);
        const QImage image = panel->grab().toImage();
        // The grab must match the widget in size pixel for pixel, or the coordinates below would
        // not line up.
        ASSERT_EQ(image.size(), panel->size());
        // The loops skip the one-pixel rim, which must differ from the fill, as the two edge
        // probes after the loops require.
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) {
                ASSERT_EQ(image.pixelColor(x, y), rgb(row.color)) << x << "," << y;
            }
        }
        EXPECT_NE(image.pixelColor(0, image.height() / 2), rgb(row.color));
        EXPECT_NE(image.pixelColor(image.width() / 2, image.height() - 1), rgb(row.color));
    }
}

TEST_F(WindowTest, PictureIsTheCompiledInCoverInsideItsBorder) {
    const QImage cover(QStringLiteral(":/window/picture4.png"));
    EXPECT_EQ(cover.size(), QSize(135, 192));
    EXPECT_FALSE(cover.hasAlphaChannel());
    EXPECT_EQ(cover.format(), QImage::Format_RGB32);  // how Qt holds 24-bit colour

    // Picture4 is 137×193 with a one-pixel border around the 135×192 cover, so shown pixel (x, y)
    // is cover pixel (x − 1, y − 1).
    const QImage shown = find(QStringLiteral("Picture4"))->grab().toImage();
    EXPECT_EQ(shown.pixelColor(6, 6), rgb(0xC0C000));    // the title band
    EXPECT_EQ(shown.pixelColor(6, 100), rgb(0xFFFCE8));  // the paper beside the grid
    const QColor border = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(shown.pixelColor(0, 100), border);
    EXPECT_EQ(shown.pixelColor(136, 100), border);
    // A sampled grid, every 7th row and 5th column: the last samples are y = 190 and x = 131, both
    // still inside the cover.
    for (int y = 1; y < 192; y += 7) {
        for (int x = 1; x < 136; x += 5) {
            ASSERT_EQ(shown.pixel(x, y), cover.pixel(x - 1, y - 1)) << x << "," << y;
        }
    }
}

TEST_F(WindowTest, ScreenReadersHearWhatEachControlIs) {
    const struct {
        const char* control;
        const char* spoken;
    } rows[] = {
        {"Picture1(0)", "1行1列"},
        {"Picture1(23)", "3行6列"},
        {"Picture3(80)", "9行9列の答え"},
        {"Picture2(0)", "赤 1"},
        {"Picture2(4)", "水色 5"},
        {"Picture2(8)", "オレンジ 9"},
        {"Picture2(9)", "選択色 なし"},
        {"Picture5(1)", "左から1本目の縦の太線"},
        {"Picture5(0)", "左から2本目の縦の太線"},
        {"Picture6(3)", "上から4本目の横の太線"},
        {"Text1", "問題番号"},
        {"Text2", "お手つき回数"},
        {"Text3", "時間"},
        {"Label6", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(find(row.control)->accessibleName().toStdString(), row.spoken) << row.control;
    }
    for (const Panel* panel : m_form.findChildren<Panel*>()) {
        EXPECT_FALSE(panel->accessibleName().isEmpty()) << name(panel);
    }
    for (const QLabel* label : m_form.findChildren<QLabel*>()) {
        EXPECT_TRUE(label->accessibleName().isEmpty()) << name(label);
    }
}

// --- Events -------------------------------------------------------------------------------

TEST_F(WindowTest, SetProblemButtonLaysOutProblemOne) {
    // Text1 still reads "1", so the button starts problem 1.
    click(QStringLiteral("Command1"));
    EXPECT_EQ(colorOf(cell(0)), rgb(0xC0C0C0));
    EXPECT_EQ(colorOf(cell(2)), rgb(0x0000FF));
    EXPECT_EQ(colorOf(cell(3)), rgb(0x008000));
    EXPECT_EQ(colorOf(cell(4)), rgb(0xFFFF00));
    EXPECT_EQ(colorOf(answer(0)), rgb(0x800000));
    // Starting a problem hides the answers, although their colours are already set.
    EXPECT_FALSE(answer(0)->isVisible());
    EXPECT_FALSE(answer(80)->isVisible());
    EXPECT_EQ(colorOf(find("Picture5(2)")), rgb(0xC0C0FF));
    EXPECT_EQ(colorOf(find("Picture6(0)")), rgb(0xC0C0FF));
    EXPECT_EQ(text("Label3"), "お手つきは１０回までです。");
    EXPECT_EQ(text("Text2"), "0");
    EXPECT_EQ(text("Text3"), " 0: 0: 0");

    auto* timer = m_form.findChild<QTimer*>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // Calling the signal directly advances the clock by one tick without any waiting, so each
    // timeout counts as one second.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(text("Text3"), " 0: 0: 1");
}

TEST_F(WindowTest, SwatchClickThenRightAndWrongCellClicks) {
    setProblem("1");
    chooseSwatch(4);
    // Swatch 9 takes the chosen colour, cyan here.
    EXPECT_EQ(colorOf(swatch(9)), rgb(0x00FFFF));

    click(cell(40));  // answer cyan
    EXPECT_EQ(colorOf(cell(40)), rgb(0x00FFFF));
    EXPECT_EQ(text("Text2"), "0");

    click(cell(41));  // answer pink
    // A wrong colour leaves the cell empty grey and adds one mistake.
    EXPECT_EQ(colorOf(cell(41)), rgb(0xC0C0C0));
    EXPECT_EQ(text("Text2"), "1");
}

TEST_F(WindowTest, SwatchPressReleasedElsewhereChoosesNoColour) {
    mouse(QTest::MousePress, swatch(2));
    // Pressing on one swatch and releasing on another is no click, so swatch 9 stays at its
    // starting colour.
    mouse(QTest::MouseRelease, swatch(3));
    EXPECT_EQ(colorOf(swatch(9)), rgb(0x00C000));

    mouse(QTest::MousePress, swatch(2));
    // Relative to swatch 2, x = −3 lies just past its left edge.
    mouse(QTest::MouseRelease, swatch(2), {-3, 12});  // just off its left edge
    EXPECT_EQ(colorOf(swatch(9)), rgb(0x00C000));

    // A right click does not choose a colour either.
    mouse(QTest::MouseClick, swatch(2), {}, Qt::RightButton);
    EXPECT_EQ(colorOf(swatch(9)), rgb(0x00C000));

    chooseSwatch(2);
    EXPECT_EQ(colorOf(swatch(9)), rgb(0xFFFF00));
}

TEST_F(WindowTest, AnswerTakesNoClickButTheCellRimDoes) {
    setProblem("1");
    click(QStringLiteral("Command2"));
    ASSERT_TRUE(answer(40)->isVisible());
    chooseSwatch(4);

    click(cell(40));  // its centre is under the answer
    EXPECT_EQ(colorOf(cell(40)), rgb(0xC0C0C0));
    // (20, 20) lies inside the answer square at 9–33, so the click reaches the answer instead of
    // the cell and no mistake is counted.
    click(cell(0), {20, 20});  // a wrong colour, but the answer swallows it
    EXPECT_EQ(text("Text2"), "0");

    // (4, 4) is on the rim, outside the answer square, so the cell itself takes the click.
    click(cell(40), {4, 4});
    EXPECT_EQ(colorOf(cell(40)), rgb(0x00FFFF));
    click(cell(0), {38, 38});
    EXPECT_EQ(text("Text2"), "1");
}

TEST_F(WindowTest, HiddenAnswerLetsTheCellTakeAClickAtItsCentre) {
    setProblem("1");
    ASSERT_FALSE(answer(40)->isVisible());
    chooseSwatch(4);
    click(cell(40));
    EXPECT_EQ(colorOf(cell(40)), rgb(0x00FFFF));
}

TEST_F(WindowTest, ShowAnswersButtonTogglesEveryAnswer) {
    // Answers start out visible, so the first press hides them and the second shows them again.
    click(QStringLiteral("Command2"));
    for (int i : {0, 40, 80}) EXPECT_FALSE(answer(i)->isVisible()) << i;
    click(QStringLiteral("Command2"));
    for (int i : {0, 40, 80}) EXPECT_TRUE(answer(i)->isVisible()) << i;
}

TEST_F(WindowTest, StepButtonsChangeTheProblemNumber) {
    const struct {
        const char* before;
        const char* button;
        const char* after;
    } rows[] = {
        {"1", "Command3", "2"}, {"99", "Command3", "100"}, {"100", "Command3", "100"},
        {"2", "Command4", "1"}, {"1", "Command4", "1"},    {"2.5", "Command3", "3.5"},
    };
    auto* box = find<QLineEdit>(QStringLiteral("Text1"));
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " on " + row.before);
        box->setText(QString::fromUtf8(row.before));
        click(QString::fromUtf8(row.button));
        EXPECT_EQ(box->text().toStdString(), row.after);
    }
}

// The player may type anything into the problem-number box.
TEST_F(WindowTest, AnyProblemNumberTextIsHandled) {
    auto* box = find<QLineEdit>(QStringLiteral("Text1"));
    box->clear();
    // Typed as real key presses, not set, so the box's own input handling is also exercised.
    QTest::keyClicks(box, QStringLiteral("2"));
    click(QStringLiteral("Command1"));
    EXPECT_EQ(colorOf(cell(0)), rgb(0x008000)) << "problem 2 starts with a 4, dark green";

    // Empty, signs, words, overflowing and not-a-number text, a hex prefix, full-width digits, a
    // NUL, an emoji, 5000 nines and 3000 ideographic spaces.
    const QString texts[] = {"",
                             " ",
                             "-",
                             "abc",
                             "1e999",
                             "nan",
                             "-0",
                             "0x10",
                             "３．５",
                             QString(QChar(0)),
                             "🎨",
                             QString(5000, '9'),
                             QString(3000, QChar(0x3000))};
    for (const QString& typed : texts) {
        SCOPED_TRACE(typed.left(8).toStdString());
        // Each text is set afresh before every button, so each button sees the raw text rather
        // than what an earlier press left in the box.
        for (const char* button : {"Command1", "Command3", "Command4", "Command3"}) {
            box->setText(typed);
            click(QString::fromUtf8(button));
        }
        // After every run of presses the message label holds the rules' message.
        EXPECT_EQ(text("Label3"), "お手つきは１０回までです。");
    }
}

TEST_F(WindowTest, PlayLeavesTheCaptionLabelsAsTheyStarted) {
    struct Snapshot {
        QString text;
        QRect rect;
        QPalette palette;
        QFont font;
        bool visible;
        bool operator==(const Snapshot&) const = default;
    };
    const auto takeSnapshots = [&] {
        std::map<QString, Snapshot> snapshots;
        for (QLabel* label : m_form.findChildren<QLabel*>()) {
            // The message label changes during play by design; the other twelve labels must not.
            if (label->objectName() == "Label3") continue;  // the message label
            snapshots[label->objectName()] = {label->text(), label->geometry(), label->palette(),
                                              label->font(), label->isVisible()};
        }
        return snapshots;
    };
    const auto before = takeSnapshots();
    ASSERT_EQ(before.size(), 12u);

    setProblem("1");
    chooseSwatch(4);
    click(cell(40));
    click(cell(41));
    click(QStringLiteral("Command2"));
    click(QStringLiteral("Command3"));
    click(QStringLiteral("Command4"));
    QMetaObject::invokeMethod(m_form.findChild<QTimer*>("Timer1"), "timeout");
    // With cyan chosen and cell 0's answer dark red, each rim click is a mistake; twelve go past
    // the ten the message allows.
    for (int i = 0; i < 12; ++i) click(cell(0), {2, 2});

    // Compares text, geometry, palette, font and visibility through the defaulted ==.
    EXPECT_TRUE(before == takeSnapshots());
}

// --- The panel on its own -----------------------------------------------------------------

TEST(Panel, ReportsPressesOfAnyButtonAndLeftClicksOverItself) {
    const struct {
        const char* name;
        Qt::MouseButton button;
        QPoint releaseAt;
        int presses;
        int clicks;
    } rows[] = {
        {"left, released inside", Qt::LeftButton, {5, 5}, 1, 1},
        {"left, released on the last pixel", Qt::LeftButton, {24, 24}, 1, 1},
        {"left, released outside", Qt::LeftButton, {25, 5}, 1, 0},
        {"right", Qt::RightButton, {5, 5}, 1, 0},
        {"middle", Qt::MiddleButton, {5, 5}, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new parent and panel for each row, so no press is carried over from the previous row.
        QWidget parent;
        Panel panel(&parent);
        panel.resize(25, 25);
        QSignalSpy pressed(&panel, &Panel::pressed);
        QSignalSpy clicked(&panel, &Panel::clicked);
        QTest::mousePress(&panel, row.button, {}, {5, 5});
        QTest::mouseRelease(&panel, row.button, {}, row.releaseAt);
        EXPECT_EQ(pressed.count(), row.presses);
        EXPECT_EQ(clicked.count(), row.clicks);
    }
}

TEST(Panel, ReleaseWithoutItsOwnPressIsNoClick) {
    Panel panel(nullptr);
    panel.resize(25, 25);
    QSignalSpy clicked(&panel, &Panel::clicked);
    // A release with no press of its own before it is no click.
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {5, 5});
    QTest::mousePress(&panel, Qt::RightButton, {}, {5, 5});
    // A right press followed by a left release is no click either: the release must end a left
    // press.
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicked.count(), 0);
}

TEST(Panel, DefaultColourIsTheWindowBackground) {
    Panel panel(nullptr, DEFAULT_PANEL);
    EXPECT_EQ(panel.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    EXPECT_TRUE(panel.autoFillBackground());
    // setColor writes the Window role, the same role colorOf reads in the window tests.
    panel.setColor(ColorValue{0x123456});
    EXPECT_EQ(panel.palette().color(QPalette::Window), rgb(0x123456));
}

}  // namespace
}  // namespace irodorin
