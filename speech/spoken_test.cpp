// What a screen reader hears: the names of cells and swatches, and the texts read out.
#include "speech/spoken.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "desktop/shown_colours.h"
#include "panels/panel.h"
#include "speech/announcer.h"
#include "testing/window_driver.h"
#include "window/board.h"
#include "window/form1.h"

namespace irodorin {
namespace {

TEST(SpokenNames, SayWhereAndWhatInColourAndNumber) {
    const struct {
        const char* name;
        QString spoken;
        QString expected;
    } rows[] = {
        {"red cell", cellName(CellIndex{22}, ColorValue{0xFF0000}), "3行5列 赤 1"},
        {"orange cell", cellName(CellIndex{80}, ColorValue{0xFF8000}), "9行9列 オレンジ 9"},
        {"grey cell", cellName(CellIndex{0}, ColorValue{0xC0C0C0}), "1行1列 空き"},
        {"cell before a problem", cellName(CellIndex{8}, DEFAULT_PANEL), "1行9列"},
        {"cell in a colour of no palette", cellName(CellIndex{9}, ColorValue{0x00C000}), "2行1列"},
        {"blue swatch", swatchName(1, ColorValue{0x0000FF}), "青 2"},
        {"cyan swatch", swatchName(4, ColorValue{0x00FFFF}), "水色 5"},
        {"maroon swatch", swatchName(5, ColorValue{0x800000}), "茶 6"},
        {"bright green swatch", swatchName(6, ColorValue{0x00FF00}), "黄緑 7"},
        {"pink swatch", swatchName(7, ColorValue{0xFF80FF}), "ピンク 8"},
        {"selected swatch at start", swatchName(9, ColorValue{0x00C000}), "選択色 なし"},
        {"selected swatch holding yellow", swatchName(9, ColorValue{0xFFFF00}), "選択色 黄 3"},
        {"selected swatch holding green", swatchName(9, ColorValue{0x008000}), "選択色 緑 4"},
        {"answer", answerDescription(ColorValue{0x00FF00}), "答え 黄緑 7"},
        {"answer before a problem", answerDescription(DEFAULT_PANEL), ""},
        {"mistakes", mistakesAnnouncement("10"), "お手つき回数 10回"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.spoken.toStdString(), row.expected.toStdString()) << row.name;
    }
}

// Problem 1's givens, row by row; 0 marks a cell that starts empty.
constexpr const char* PROBLEM_1_GIVENS =
    "002430000"
    "000596000"
    "080070000"
    "010204030"
    "000000090"
    "000000008"
    "003010409"
    "000000600"
    "940700000";

// The names the translation tools see are the sets' own, and each set names its digits.
TEST(SpokenNames, EachColourSetNamesTheNineAsItsTableDoes) {
    for (const ColourSet* set : COLOUR_SETS) {
        showColourSet(set->id);
        for (int digit = 1; digit <= PALETTE_SIZE; ++digit) {
            const std::string_view name = set->colours[digit - 1].japanese;
            EXPECT_EQ(shownColourName(digit),
                      QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                << set->key << " " << digit;
        }
        EXPECT_EQ(shownColourName(0), QString());
        EXPECT_EQ(shownColourName(10), QString());
    }
    showColourSet(ColourSetId::Distinct);
    const struct {
        const char* name;
        QString spoken;
        QString expected;
    } rows[] = {
        {"maroon cell", cellName(CellIndex{22}, ColorValue{0xFF0000}), "3行5列 えんじ 1"},
        {"jade swatch", swatchName(6, ColorValue{0x00FF00}), "緑 7"},
        {"selected swatch holding dark green", swatchName(9, ColorValue{0x008000}),
         "選択色 深緑 4"},
        {"selected swatch at start", swatchName(9, START_SELECTED_COLOR), "選択色 なし"},
        {"answer", answerDescription(ColorValue{0xFF80FF}), "答え 薄緑 8"},
        {"set chosen", colourSetText(ColourSetId::Distinct), "色の組 見分けやすい色"},
    };
    showColourSet(ColourSetId::Design);
    for (const auto& row : rows) EXPECT_EQ(row.spoken, row.expected) << row.name;
}

// An empty cell's notes in number order, and what each note edit, undo, redo and cleaning says.
TEST(SpokenNotes, NamesAndChangesSayColourAndNumber) {
    using Kind = NoteChange::Kind;
    using Act = NoteChange::Act;
    const CellIndex c23{29};  // 4行3列
    const struct {
        const char* name;
        QString spoken;
        QString expected;
    } rows[] = {
        {"notes in number order", cellName(CellIndex{21}, ColorValue{0xC0C0C0}, 0b100010),
         "3行4列 空き メモ 青 2、茶 6"},
        {"every note", cellName(CellIndex{0}, ColorValue{0xC0C0C0}, ALL_NOTES),
         "1行1列 空き メモ 赤 1、青 2、黄 3、緑 4、水色 5、茶 6、黄緑 7、ピンク 8、オレンジ 9"},
        {"a filled cell says no notes", cellName(CellIndex{0}, ColorValue{0xFF0000}, 0b10),
         "1行1列 赤 1"},
        {"added", noteChangeText({Kind::Added, Act::Done, c23, 2, 0}), "メモ 青 2"},
        {"removed", noteChangeText({Kind::Removed, Act::Done, c23, 2, 0}),
         "メモ 青 2 を消しました"},
        {"cell cleared", noteChangeText({Kind::CellCleared, Act::Done, c23, 0, 3}),
         "4行3列 メモを3個消しました"},
        {"cell with none cleared", noteChangeText({Kind::CellCleared, Act::Done, c23, 0, 0}),
         "4行3列 メモはありません"},
        {"filled", noteChangeText({Kind::Filled, Act::Done, c23, 0, 212}),
         "候補をすべて書き込みました メモ212個"},
        {"all cleared", noteChangeText({Kind::AllCleared, Act::Done, c23, 0, 40}),
         "メモをすべて消しました 40個"},
        {"cleaned", noteChangeText({Kind::Cleaned, Act::Done, c23, 5, 4}),
         "メモを4個自動で消しました"},
        {"undone", noteChangeText({Kind::Added, Act::Undone, c23, 9, 0}),
         "元に戻しました 4行3列 メモ オレンジ 9"},
        {"redone", noteChangeText({Kind::Filled, Act::Redone, c23, 0, 7}),
         "やり直しました 候補をすべて書き込みました メモ7個"},
        {"note mode", noteModeText(true) + u'|' + noteModeText(false),
         "メモ入力 オン|メモ入力 オフ"},
        {"marks", marksText(true) + u'|' + marksText(false), "色の番号 表示|色の番号 非表示"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.spoken, row.expected);
    }
}

// The real window on the offscreen screen, clicked as a person would.
class ScreenReaderTest : public testing::Test, protected WindowDriver {
protected:
    ScreenReaderTest() : WindowDriver(m_form) {}

    void SetUp() override {
        ASSERT_TRUE(WindowDriver::shown(m_form));
        ASSERT_NE(m_announcer, nullptr);
    }

    std::string nameOf(QWidget* widget) { return widget->accessibleName().toStdString(); }

    // The texts announced since the last call, once the events that said them are done.
    QStringList announced() {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const QList<QVariant>& call : m_announced) texts.append(call.at(0).toString());
        m_announced.clear();
        return texts;
    }

    Form1 m_form;
    Announcer* m_announcer = m_form.findChild<Announcer*>();
    QSignalSpy m_announced{m_announcer, &Announcer::announced};
};

TEST_F(ScreenReaderTest, CellNamesFollowTheBoard) {
    for (int i = 0; i < 81; ++i) {
        const std::string place =
            std::to_string(i / 9 + 1) + "行" + std::to_string(i % 9 + 1) + "列";
        ASSERT_EQ(nameOf(cell(i)), place) << i;
    }

    setProblem("1");
    const struct {
        int cell;
        const char* name;
    } rows[] = {
        {0, "1行1列 空き"},        {2, "1行3列 青 2"},      {3, "1行4列 緑 4"},
        {4, "1行5列 黄 3"},        {19, "3行2列 ピンク 8"}, {22, "3行5列 黄緑 7"},
        {40, "5行5列 空き"},       {44, "5行9列 空き"},     {53, "6行9列 ピンク 8"},
        {72, "9行1列 オレンジ 9"}, {73, "9行2列 緑 4"},     {80, "9行9列 空き"},
    };
    for (const auto& row : rows) EXPECT_EQ(nameOf(cell(row.cell)), row.name) << row.cell;
    for (int i = 0; i < 81; ++i) {
        const bool given = PROBLEM_1_GIVENS[i] != '0';
        EXPECT_EQ(QString::fromStdString(nameOf(cell(i))).endsWith(QStringLiteral(" 空き")), !given)
            << i;
    }

    click(swatch(4));
    click(cell(40));  // cyan is its answer
    EXPECT_EQ(nameOf(cell(40)), "5行5列 水色 5");
    click(cell(41));  // a mistake leaves it empty
    EXPECT_EQ(nameOf(cell(41)), "5行6列 空き");

    // A problem that does not exist leaves the board as it was; problem 2 renames every cell.
    setProblem("7");
    EXPECT_EQ(nameOf(cell(40)), "5行5列 水色 5");
    setProblem("2");
    EXPECT_EQ(nameOf(cell(0)), "1行1列 緑 4");
    EXPECT_EQ(nameOf(cell(40)), "5行5列 空き");
}

TEST_F(ScreenReaderTest, SelectedSwatchSaysWhatItHolds) {
    EXPECT_EQ(nameOf(swatch(9)), "選択色 なし");
    click(swatch(7));
    EXPECT_EQ(nameOf(swatch(9)), "選択色 ピンク 8");
    // A press released over another swatch chooses nothing, and the name stays.
    QTest::mousePress(m_form.windowHandle(), Qt::LeftButton, {},
                      swatch(2)->mapTo(&m_form, swatch(2)->rect().center()));
    QTest::mouseRelease(m_form.windowHandle(), Qt::LeftButton, {},
                        swatch(3)->mapTo(&m_form, swatch(3)->rect().center()));
    EXPECT_EQ(nameOf(swatch(9)), "選択色 ピンク 8");
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(swatch(k)->accessibleName(), colorName(PALETTE[k])) << k;
    }
}

TEST_F(ScreenReaderTest, CellDescriptionHoldsTheAnswerWhileShown) {
    const auto description = [&](int i) { return cell(i)->accessibleDescription().toStdString(); };
    // At start the answer squares show, but hold no colour to read.
    EXPECT_EQ(description(0), "");
    click(find(QStringLiteral("Command2")));
    EXPECT_EQ(description(0), "");

    setProblem("1");
    EXPECT_EQ(description(0), "");
    click(find(QStringLiteral("Command2")));
    EXPECT_EQ(description(0), "答え 茶 6");
    EXPECT_EQ(description(1), "答え オレンジ 9");
    EXPECT_EQ(description(2), "答え 青 2");  // a given cell too
    EXPECT_EQ(description(80), "答え 水色 5");

    // The answers of a new problem, shown at once.
    setProblem("2");
    EXPECT_EQ(description(0), "");
    click(find(QStringLiteral("Command2")));
    EXPECT_EQ(description(1), "答え オレンジ 9");
    EXPECT_EQ(description(2), "答え 青 2");
    EXPECT_EQ(description(0), "答え 緑 4");
    click(find(QStringLiteral("Command2")));
    for (int i = 0; i < 81; ++i) ASSERT_EQ(description(i), "") << i;
}

TEST_F(ScreenReaderTest, MessageAndNewMistakeCountsAreReadOut) {
    setProblem("1");
    EXPECT_EQ(announced(), QStringList{"お手つき回数 0回 お手つきは１０回までです。"});

    click(swatch(4));
    click(cell(40));  // right: the box is rewritten with the same count, and the fill is said
    EXPECT_EQ(announced(), QStringList{"5行5列 水色 5"});

    click(cell(41));
    EXPECT_EQ(announced(), QStringList{"お手つき回数 1回"});
    EXPECT_EQ(m_announcer->text(), "お手つき回数 1回");

    for (int mistake = 2; mistake < 10; ++mistake) click(cell(41));
    EXPECT_EQ(announced().size(), 8);
    click(cell(41));
    EXPECT_EQ(announced(), QStringList{"お手つき回数 10回 お手つきを１０回したのでやり直しです。"});
    // After the limit the game judges nothing, and nothing new is said.
    click(cell(41));
    EXPECT_EQ(announced(), QStringList{});

    // Setting the same problem again says the count that went back to zero.
    setProblem("1");
    EXPECT_EQ(announced(), QStringList{"お手つき回数 0回 お手つきは１０回までです。"});
    setProblem("1");
    EXPECT_EQ(announced(), QStringList{});
}

// Assistive technology meets the announcer as a notification holding the text; it is no
// widget, so the window and its accessible children are what they were.
TEST_F(ScreenReaderTest, AnnouncerIsANotificationOutsideTheWindowsChildren) {
    setProblem("1");
    QCoreApplication::processEvents();
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(m_announcer);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name),
              QStringLiteral("お手つき回数 0回 お手つきは１０回までです。"));
    EXPECT_FALSE(notification->state().invisible);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m_form);
    EXPECT_EQ(notification->parent(), window);
    EXPECT_EQ(window->indexOfChild(notification), -1);
    EXPECT_FALSE(m_announcer->isWidgetType());
}

// --- The board as a table ---------------------------------------------------------------

class BoardTableTest : public ScreenReaderTest {
protected:
    void SetUp() override {
        ScreenReaderTest::SetUp();
        ASSERT_TRUE(WindowDriver::activated(m_form));
        m_board = m_form.findChild<Board*>();
        ASSERT_NE(m_board, nullptr);
    }
    void key(Qt::Key key) { QTest::keyClick(m_form.windowHandle(), key); }
    void tabToTheBoard() {
        for (int i = 0; i < 8 && !m_board->hasFocus(); ++i) key(Qt::Key_Tab);
        ASSERT_TRUE(m_board->hasFocus());
    }
    static QAccessibleInterface* accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* table() { return accessible(m_board); }

    Board* m_board = nullptr;
};

TEST_F(BoardTableTest, BoardIsATableOfTheCellsInRowsAndColumns) {
    QAccessibleInterface* board = table();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("盤面"));
    QAccessibleTableInterface* rows = board->tableInterface();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->rowCount(), 9);
    EXPECT_EQ(rows->columnCount(), 9);
    EXPECT_EQ(board->childCount(), 81);
    EXPECT_EQ(rows->cellAt(9, 0), nullptr);
    EXPECT_EQ(rows->cellAt(0, -1), nullptr);

    const struct {
        int row;
        int column;
        int cell;
    } places[] = {{0, 0, 0}, {0, 8, 8}, {2, 4, 22}, {8, 0, 72}, {8, 8, 80}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.cell);
        QAccessibleInterface* cellInterface = rows->cellAt(place.row, place.column);
        ASSERT_NE(cellInterface, nullptr);
        EXPECT_EQ(cellInterface, accessible(cell(place.cell)));
        EXPECT_EQ(cellInterface->role(), QAccessible::Cell);
        EXPECT_EQ(cellInterface->parent(), board);
        EXPECT_EQ(board->indexOfChild(cellInterface), place.cell);
        EXPECT_EQ(board->child(place.cell), cellInterface);
        QAccessibleTableCellInterface* at = cellInterface->tableCellInterface();
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->rowIndex(), place.row);
        EXPECT_EQ(at->columnIndex(), place.column);
        EXPECT_EQ(at->table(), board);
        EXPECT_EQ(cellInterface->text(QAccessible::Name), cell(place.cell)->accessibleName());
    }
    // A screen reader finds the cell under a point through the window and then the table.
    const QPoint centre = cell(40)->mapToGlobal(cell(40)->rect().center());
    EXPECT_EQ(accessible(&m_form)->childAt(centre.x(), centre.y()), board);
    EXPECT_EQ(board->childAt(centre.x(), centre.y()), accessible(cell(40)));
}

// The cells are the table's; the window lists the table once and each of its other controls.
TEST_F(BoardTableTest, WindowListsTheTableNotTheCells) {
    QAccessibleInterface* window = accessible(&m_form);
    int widgets = 0;
    for (QObject* child : m_form.children()) widgets += child->isWidgetType() ? 1 : 0;
    ASSERT_EQ(window->childCount(), widgets - 81);
    int tables = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_NE(child->role(), QAccessible::Cell) << i;
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), window) << i;
        tables += child->role() == QAccessible::Table ? 1 : 0;
    }
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(window->indexOfChild(accessible(cell(0))), -1);
    EXPECT_GE(window->indexOfChild(accessible(swatch(0))), 0);
}

TEST_F(BoardTableTest, TheCellUnderTheCursorHasTheFocus) {
    const auto focusedCells = [&] {
        std::vector<int> cells;
        for (int i = 0; i < 81; ++i) {
            if (accessible(cell(i))->state().focused) cells.push_back(i);
        }
        return cells;
    };
    // Before the board has the focus no cell has it, and the table points at none.
    EXPECT_EQ(focusedCells(), std::vector<int>{});
    EXPECT_EQ(table()->focusChild(), nullptr);
    EXPECT_TRUE(accessible(cell(0))->state().focusable);

    tabToTheBoard();
    EXPECT_EQ(focusedCells(), std::vector<int>{0});
    EXPECT_EQ(table()->focusChild(), accessible(cell(0)));
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(focusedCells(), std::vector<int>{10});
    EXPECT_EQ(table()->focusChild(), accessible(cell(10)));
    key(Qt::Key_End);
    EXPECT_EQ(focusedCells(), std::vector<int>{17});

    key(Qt::Key_Tab);  // on to the number box
    EXPECT_FALSE(m_board->hasFocus());
    EXPECT_EQ(focusedCells(), std::vector<int>{});
}

TEST_F(BoardTableTest, AKeyboardFillIsReadOutAndThePauseHidesTheBoard) {
    setProblem("1");
    announced();
    tabToTheBoard();
    key(Qt::Key_6);  // maroon, the answer of cell 0
    key(Qt::Key_Space);
    EXPECT_EQ(nameOf(cell(0)), "1行1列 茶 6");
    EXPECT_EQ(announced(), QStringList{"1行1列 茶 6"});
    // A click on a cell the cursor is not on is read out as well: Orca ignores a table cell's
    // new name.
    click(swatch(8));
    click(cell(1));
    EXPECT_EQ(nameOf(cell(1)), "1行2列 オレンジ 9");
    EXPECT_EQ(announced(), QStringList{"1行2列 オレンジ 9"});

    key(Qt::Key_P);
    EXPECT_EQ(announced(), QStringList{"一時停止中"});
    QAccessibleInterface* board = table();
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("一時停止中"));
    EXPECT_EQ(board->childCount(), 0);
    EXPECT_EQ(board->tableInterface()->rowCount(), 0);
    EXPECT_EQ(board->tableInterface()->cellAt(0, 0), nullptr);
    EXPECT_EQ(board->focusChild(), nullptr);
    // Under the cover a cell can be read for its place only.
    QAccessibleInterface* first = accessible(cell(0));
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("1行1列"));
    EXPECT_TRUE(first->state().invisible);
    EXPECT_FALSE(first->state().focused);

    key(Qt::Key_P);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("盤面"));
    EXPECT_EQ(board->childCount(), 81);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("1行1列 茶 6"));
    EXPECT_TRUE(first->state().focused);
    EXPECT_EQ(announced(), QStringList{"1行1列 茶 6"});

    // Paused and resumed away from the board, nothing but the pause is read out.
    key(Qt::Key_Tab);
    key(Qt::Key_Pause);
    key(Qt::Key_Pause);
    EXPECT_EQ(announced(), QStringList{"一時停止中"});
}

}  // namespace
}  // namespace irodorin
