// The colour sets on the real window: 「色の組」 turns everything that shows or names one of the
// nine into the chosen set at once, leaves the game as it was, and gives the design back exactly.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "commands/help_dialog.h"
#include "desktop/shown_colours.h"
#include "game/colour_sets.h"
#include "panels/note_dots.h"
#include "panels/panel.h"
#include "speech/announcer.h"
#include "testing/window_driver.h"
#include "window/board.h"
#include "window/form1.h"

namespace irodorin {
namespace {

QColor rgb(std::uint32_t value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

constexpr std::uint32_t DISTINCT_RGB[] = {0x970000, 0x0000FF, 0xFFF529, 0x1E6C55, 0xA881FF,
                                          0x5C3A67, 0x67A481, 0xADFFC9, 0xDB6917};
const QString SUGGESTION = QStringLiteral("番号も表示すると、さらに見分けやすくなります（Ctrl+M）");

// Problem 1: cell 0 is empty (its answer 茶 6).
class ColoursTest : public testing::Test, protected WindowDriver {
protected:
    ColoursTest() : WindowDriver(m_form) {}

    void SetUp() override {
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &m_form) top->close();
        }
    }

    // From the game menu, opened by the Menu key.
    void chooseSet(const char* key) {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {10, 10},
                                  m_form.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&m_form, &menuKey);
        auto* choice = find<QAction>(QStringLiteral("ColourSetAction(%1)").arg(key));
        ASSERT_NE(choice, nullptr);
        choice->trigger();
        find<QMenu>(QStringLiteral("GameMenu"))->close();
        QCoreApplication::processEvents();
    }
    QAction* setAction(const char* key) {
        return find<QAction>(QStringLiteral("ColourSetAction(%1)").arg(key));
    }
    void rightClick(QWidget* target) {
        mouse(QTest::MousePress, target, {}, Qt::RightButton);
        mouse(QTest::MouseRelease, target, {}, Qt::RightButton);
    }
    QStringList announced() {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const QList<QVariant>& call : m_announced) texts.append(call.at(0).toString());
        m_announced.clear();
        return texts;
    }
    static QImage rendered(QWidget* widget) {
        QImage image(widget->size(), QImage::Format_RGB32);
        widget->render(&image);
        return image;
    }
    static QColor centre(QWidget* widget) {
        return rendered(widget).pixelColor(widget->rect().center());
    }

    Form1 m_form;
    Announcer* m_announcer = m_form.findChild<Announcer*>();
    QSignalSpy m_announced{m_announcer, &Announcer::announced};
};

TEST_F(ColoursTest, DistinctShowsAndNamesEveryOneOfTheNineAtOnceAndLeavesTheGameAsItWas) {
    setProblem("1");
    click(swatch(0));
    rightClick(cell(0));  // a note of digit 1
    ASSERT_EQ(cell(0)->notes(), noteBit(1));
    const QString mistakes = text(QStringLiteral("Text2"));
    announced();

    chooseSet("distinct");
    EXPECT_TRUE(setAction("distinct")->isChecked());
    EXPECT_FALSE(setAction("design")->isChecked());
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(centre(swatch(k)), rgb(DISTINCT_RGB[k]));
        EXPECT_EQ(swatch(k)->accessibleName(),
                  QString::fromUtf8(DISTINCT_COLOURS.colours[k].japanese.data()) +
                      QStringLiteral(" %1").arg(k + 1));
    }
    EXPECT_EQ(centre(swatch(SELECTED_SWATCH)), rgb(DISTINCT_RGB[0]));
    EXPECT_EQ(swatch(SELECTED_SWATCH)->accessibleName(), QStringLiteral("選択色 えんじ 1"));
    int given = 0;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const auto digit = paletteNumber(cell(i)->color());
        if (!digit) continue;
        ++given;
        // The game still holds the design's palette; only the window shows the set.
        EXPECT_EQ(centre(cell(i)), rgb(DISTINCT_RGB[*digit - 1])) << i;
    }
    EXPECT_GT(given, 0);
    const QImage withNote = rendered(cell(0));
    const QRectF dot = noteDotRect(cell(0)->rect().adjusted(1, 1, -1, -1), 1, 1, false);
    EXPECT_EQ(withNote.pixelColor(dot.center().toPoint()), rgb(DISTINCT_RGB[0]));
    EXPECT_EQ(cell(0)->accessibleName(), QStringLiteral("1行1列 空き メモ えんじ 1"));

    EXPECT_EQ(cell(0)->notes(), noteBit(1));
    EXPECT_EQ(text(QStringLiteral("Text2")), mistakes);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(announced(), QStringList{QStringLiteral("色の組 見分けやすい色 ") + SUGGESTION});
    EXPECT_EQ(text(QStringLiteral("Label3")), SUGGESTION);
}

// The answer squares, and the cells' descriptions that say them, follow the set too.
TEST_F(ColoursTest, AnswersFollowTheSet) {
    setProblem("1");
    click(QStringLiteral("Command2"));
    ASSERT_FALSE(answer(0)->isHidden());
    EXPECT_EQ(cell(0)->accessibleDescription(), QStringLiteral("答え 茶 6"));
    chooseSet("distinct");
    EXPECT_EQ(centre(answer(0)), rgb(DISTINCT_RGB[5]));
    EXPECT_EQ(cell(0)->accessibleDescription(), QStringLiteral("答え 紫 6"));
}

// The design's set is the design, pixel for pixel, after the other set has been shown.
TEST_F(ColoursTest, DesignAfterDistinctGivesBackTheDesignsPixels) {
    const QImage start = Form1().grab().toImage();
    setProblem("1");
    click(swatch(0));
    rightClick(cell(0));
    find<QAction>(QStringLiteral("MarksAction"))->trigger();
    const QImage before = m_form.grab().toImage();

    chooseSet("distinct");
    EXPECT_NE(m_form.grab().toImage(), before);
    announced();
    chooseSet("design");
    EXPECT_EQ(m_form.grab().toImage(), before);
    EXPECT_TRUE(setAction("design")->isChecked());
    EXPECT_EQ(swatch(0)->accessibleName(), QStringLiteral("赤 1"));
    EXPECT_EQ(announced(), QStringList{QStringLiteral("色の組 デザインの色")})
        << announced().join(u'|').toStdString();

    // With marks on nothing is suggested; the same choice again changes and says nothing.
    chooseSet("design");
    EXPECT_EQ(announced(), QStringList());
    chooseSet("distinct");
    EXPECT_EQ(announced(), QStringList{QStringLiteral("色の組 見分けやすい色")});

    Form1 fresh;
    EXPECT_EQ(shownColourSet(), ColourSetId::Design);
    EXPECT_EQ(fresh.grab().toImage(), start);
}

TEST_F(ColoursTest, SuggestionOfMarksIsMadeOnce) {
    chooseSet("distinct");
    EXPECT_EQ(text(QStringLiteral("Label3")), SUGGESTION);
    setProblem("1");
    ASSERT_NE(text(QStringLiteral("Label3")), SUGGESTION);
    announced();
    chooseSet("design");
    chooseSet("distinct");
    EXPECT_NE(text(QStringLiteral("Label3")), SUGGESTION);
    for (const QString& said : announced()) EXPECT_FALSE(said.contains(SUGGESTION));
    // Nothing is turned on for the player.
    EXPECT_FALSE(find<QAction>(QStringLiteral("MarksAction"))->isChecked());
}

// The design's start colour runs into a colour of the other set under a deficiency, so there the
// swatch shows no colour at all: the empty grey, with a black dash that says so by its shape.
TEST_F(ColoursTest, SelectedSwatchBeforeAnyChoiceIsGreyWithADashUnderDistinct) {
    const auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) seen.insert(image.pixel(x, y) & 0xFFFFFF);
        }
        return seen;
    };
    Panel* selected = swatch(SELECTED_SWATCH);
    EXPECT_EQ(colours(rendered(selected)), QSet<QRgb>{0x00C000});
    chooseSet("distinct");
    EXPECT_EQ(colours(rendered(selected)), (QSet<QRgb>{0xC0C0C0, 0x000000}));
    EXPECT_EQ(centre(selected), rgb(0x000000));
    EXPECT_EQ(selected->accessibleName(), QStringLiteral("選択色 なし"));
    chooseSet("design");
    EXPECT_EQ(colours(rendered(selected)), QSet<QRgb>{0x00C000});
}

// Marks' ink is chosen for the colour shown: on the design's red it is black, on maroon white.
TEST_F(ColoursTest, MarksInkFollowsTheColourShown) {
    find<QAction>(QStringLiteral("MarksAction"))->trigger();
    const auto inks = [this] {
        QSet<QRgb> seen;
        const QImage image = rendered(swatch(0));
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                if (pixel == 0x000000 || pixel == 0xFFFFFF) seen.insert(pixel);
            }
        }
        return seen;
    };
    EXPECT_EQ(inks(), QSet<QRgb>{0x000000});
    chooseSet("distinct");
    EXPECT_EQ(inks(), QSet<QRgb>{0xFFFFFF});
}

TEST_F(ColoursTest, HintRingAndKeyListFollowTheSet) {
    setProblem("1");
    chooseSet("distinct");
    Board* board = find<Board>(QStringLiteral("Board"));
    board->setFocus(Qt::TabFocusReason);
    for (int level = 1; level <= 3; ++level) {
        QTest::keyClick(board, Qt::Key_H);
        QCoreApplication::processEvents();
    }
    const HintMarks marks = board->hintMarks();
    ASSERT_GE(marks.placeCell, 0);
    Panel* filled = cell(marks.placeCell);
    const QImage image = m_form.grab().toImage();
    const QPoint ring = filled->mapTo(&m_form, QPoint(3, filled->height() / 2));
    EXPECT_EQ(image.pixelColor(ring), rgb(DISTINCT_RGB[marks.placeDigit - 1]));

    emit find<QShortcut>(QStringLiteral("HelpShortcut"))->activated();
    auto* list = m_form.findChild<QTextEdit*>(QStringLiteral("HelpText"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("1 えんじ")));
    m_form.findChild<HelpDialog*>()->hide();
    chooseSet("design");
    emit find<QShortcut>(QStringLiteral("HelpShortcut"))->activated();
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("1 赤")));
    EXPECT_FALSE(list->toPlainText().contains(QStringLiteral("えんじ")));
}

}  // namespace
}  // namespace irodorin
