// The hint on the real window: H on the board through its four levels, the marks on the board,
// the words in the message label and read out, Esc, and the menu item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <array>
#include <vector>

#include "commands/help_dialog.h"
#include "engine/generator.h"
#include "speech/announcer.h"
#include "speech/hint_words.h"
#include "testing/recording_view.h"
#include "testing/window_driver.h"
#include "window/board.h"
#include "window/form1.h"
#include "window/hint_fit.h"
#include "window/hint_painter.h"

namespace irodorin {
namespace {

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WindowDriver::shown(m_form));
        m_window.setProblem(QStringLiteral("1"));
        board()->setFocus(Qt::TabFocusReason);
    }
    Board* board() { return m_window.find<Board>(QStringLiteral("Board")); }
    QString message() { return m_window.text(QStringLiteral("Label3")); }
    QString announced() { return m_window.find<Announcer>(QStringLiteral("Announcer"))->text(); }
    int greyCells() {
        int grey = 0;
        for (int i = 0; i < CELL_COUNT; ++i) grey += m_window.cell(i)->color() == EMPTY_CELL_COLOR;
        return grey;
    }
    void pressH() {
        QTest::keyClick(board(), Qt::Key_H);
        QCoreApplication::processEvents();
    }

    Form1 m_form;
    WindowDriver m_window{m_form};
};

TEST_F(HintTest, FourLevelsOfHFillOneMoreCellWithoutAMistake) {
    const QString start = message();
    const int grey = greyCells();
    const QImage before = board()->grab().toImage();
    QStringList texts;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        pressH();
        EXPECT_FALSE(board()->hintMarks().empty());
        texts += message();
        EXPECT_NE(message(), start);
        EXPECT_TRUE(announced().contains(message())) << announced().toStdString();
    }
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("を見てください")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("：")));
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral("を入れました。")));
    EXPECT_EQ(greyCells(), grey - 1);
    EXPECT_EQ(m_window.text(QStringLiteral("Text2")), QStringLiteral("0"));
    EXPECT_TRUE(board()->hintMarks().placed);
    EXPECT_FALSE(board()->grab().toImage() == before);

    // Esc takes the marks and the words away: the label says again what it said.
    QTest::keyClick(board(), Qt::Key_Escape);
    EXPECT_TRUE(board()->hintMarks().empty());
    EXPECT_EQ(message(), start);
}

// Marks are rings and outlines over the board, never a fill: a grey cell's middle stays grey.
TEST_F(HintTest, MarksLeaveTheCellsFacesAsTheyWere) {
    for (int level = 1; level <= 3; ++level) pressH();
    const HintMarks marks = board()->hintMarks();
    ASSERT_GE(marks.placeCell, 0);
    Panel* cell = m_window.cell(marks.placeCell);
    const QImage image = m_form.grab().toImage();
    const QPoint middle = cell->mapTo(&m_form, cell->rect().center());
    EXPECT_EQ(image.pixelColor(middle), QColor(0xC0, 0xC0, 0xC0));
    // The ring in the colour it takes, just inside the border.
    const QPoint ring = cell->mapTo(&m_form, QPoint(3, cell->height() / 2));
    EXPECT_EQ(image.pixelColor(ring).rgb() & 0xFFFFFF, PALETTE[marks.placeDigit - 1].rgb);
}

TEST_F(HintTest, TheMenuOffersAHintOnlyWhileAGameIsUnderWay) {
    QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
    QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
    auto* menu = m_form.findChild<QMenu*>(QStringLiteral("GameMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* hint = m_form.findChild<QAction*>(QStringLiteral("HintAction"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(menu->actions().last(), hint);
    EXPECT_TRUE(hint->isEnabled());
    EXPECT_EQ(hint->text(), QStringLiteral("ヒント"));
    hint->trigger();
    menu->close();
    EXPECT_FALSE(board()->hintMarks().empty());

    // Paused, the board is hidden: no hint, and the cover hides the marks. The item stays in
    // its place, greyed, as the note items beside it are.
    QTest::keyClick(board(), Qt::Key_P);
    QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
    QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
    EXPECT_EQ(menu->actions().last(), hint);
    EXPECT_FALSE(hint->isEnabled());
    menu->close();

    // Before a problem, greyed too.
    Form1 fresh;
    ASSERT_TRUE(WindowDriver::shown(fresh));
    QTest::mousePress(fresh.windowHandle(), Qt::RightButton, {}, {150, 430});
    QTest::mouseRelease(fresh.windowHandle(), Qt::RightButton, {}, {150, 430});
    auto* freshMenu = fresh.findChild<QMenu*>(QStringLiteral("GameMenu"));
    ASSERT_NE(freshMenu, nullptr);
    QAction* freshHint = fresh.findChild<QAction*>(QStringLiteral("HintAction"));
    ASSERT_NE(freshHint, nullptr);
    EXPECT_EQ(freshMenu->actions().last(), freshHint);
    EXPECT_FALSE(freshHint->isEnabled());
    freshMenu->close();
}

// A removal's notes are struck through where they stand: a dark stroke across the note's ninth,
// with the ninth's corners left alone.
TEST_F(HintTest, ARemovalStrikesItsNotesThroughTheirNinths) {
    m_form.setBook(Level::Medium);
    m_window.setProblem(QStringLiteral("1"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_window.timer()->isActive() && greyCells() > 0; }, 30000));
    board()->setFocus(Qt::TabFocusReason);
    const auto struck = [&] { return board()->hintMarks().struck.count() > 0; };
    for (int press = 0; press < 2000 && !struck(); ++press) pressH();
    ASSERT_TRUE(struck());
    const HintMarks marks = board()->hintMarks();
    const QImage image = m_form.grab().toImage();
    for (int i = 0; i < CELL_COUNT; ++i) {
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            if (!marks.struck.has(CellIndex{i}, digit)) continue;
            SCOPED_TRACE(i * 10 + digit);
            const QRect ninth = noteRect(m_window.cell(i)->geometry(), digit);
            EXPECT_LT(image.pixelColor(ninth.center()).lightness(), 80);
            EXPECT_EQ(image.pixelColor(ninth.topLeft()), QColor(0xC0, 0xC0, 0xC0));
        }
    }
}

// Over the hints of problems 1 to 100 of every book played by hints alone, every proof of a
// single, a pointing and a claiming fits the message label whole at 8 points or more. (A longer
// proof of another technique is read whole from the tooltip and the screen reader.)
TEST_F(HintTest, TheProofsOfSinglesAndLockedCandidatesFitTheLabel) {
    const QLabel* label = m_window.find<QLabel>(QStringLiteral("Label3"));
    const QFont own = label->font();
    const QRect room = label->contentsRect();
    std::vector<Problem> problems;
    for (const Problem& problem : PuzzleBook().problems()) problems.push_back(problem);
    for (const Level level : LEVELS) {
        for (std::uint32_t number = 1; number <= 100; ++number) {
            problems.push_back(generate(level, number));
        }
    }
    std::array<int, TECHNIQUE_COUNT> seen{};
    for (const Problem& problem : problems) {
        const PuzzleBook book(std::span<const Problem>(&problem, 1));
        RecordingView view;
        view.wordHintsWith([](const HintPlan&, int) { return std::string(); });
        PuzzleGame game(book, view);
        game.start();
        view.typeProblemNumber("1");
        game.setProblem();
        for (int press = 0; press < 4000 && game.underWay(); ++press) {
            game.hint();
            if (game.hintLevel() != 3) continue;
            const HintPlan& plan = view.picture().hintPlan;
            const auto technique = static_cast<std::size_t>(plan.step.technique);
            if (plan.step.technique > Technique::Claiming) continue;
            ++seen[technique];
            const QString proof = hintWords(plan, 3);
            EXPECT_TRUE(fitHintText(own, room, proof).fits) << proof.toStdString();
        }
        EXPECT_TRUE(game.solved());
    }
    for (const Technique technique : {Technique::NakedSingle, Technique::HiddenSingle,
                                      Technique::Pointing, Technique::Claiming}) {
        EXPECT_GT(seen[static_cast<std::size_t>(technique)], 0);
    }
}

// A translator that marks every hint text, so that words made again can be told apart.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArrayView(context) != "Hint") return {};
        return QStringLiteral("«%1»").arg(QString::fromUtf8(source));
    }
};

// A hint's words still shown are made again in the language that comes, and again when it goes.
TEST_F(HintTest, AShownHintIsWordedAgainWhenTheLanguageChanges) {
    pressH();
    pressH();
    const QString japanese = message();
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    QCoreApplication::processEvents();
    EXPECT_TRUE(message().startsWith(QStringLiteral("«"))) << message().toStdString();
    QCoreApplication::removeTranslator(&marking);
    QCoreApplication::processEvents();
    EXPECT_EQ(message(), japanese);
}

// The key list names H, the levels and every technique with its sentence.
TEST_F(HintTest, TheKeyListExplainsTheHint) {
    QTest::keyClick(&m_form, Qt::Key_F1);
    auto* help = m_form.findChild<HelpDialog*>();
    ASSERT_NE(help, nullptr);
    const QString list = help->findChild<QTextEdit*>()->toPlainText();
    for (const char* words : {"H（盤で）", "どこを見るか", "何をするか", "証拠", "手を打ちます"}) {
        EXPECT_TRUE(list.contains(QString::fromUtf8(words))) << words;
    }
    for (int k = 0; k < TECHNIQUE_COUNT; ++k) {
        const auto technique = static_cast<Technique>(k);
        for (const QString& words : {techniqueName(technique), techniqueExplanation(technique)}) {
            EXPECT_TRUE(list.contains(words)) << words.toStdString();
        }
    }
    help->close();
}

}  // namespace
}  // namespace irodorin
