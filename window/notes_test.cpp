// Candidate notes on the real window: the mouse, note mode, every key, the menu's items, the
// remembered choices, the dots' pixels, the spoken names and what is read out.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <string>

#include "commands/help_dialog.h"
#include "desktop/settings.h"
#include "panels/note_dots.h"
#include "panels/panel.h"
#include "speech/announcer.h"
#include "testing/window_driver.h"
#include "window/board.h"
#include "window/form1.h"

namespace irodorin {
namespace {

QColor rgb(std::uint32_t value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

constexpr std::uint32_t GREY = 0xC0C0C0;

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}
constexpr std::uint32_t PALETTE_RGB[] = {0xFF0000, 0x0000FF, 0xFFFF00, 0x008000, 0x00FFFF,
                                         0x800000, 0x00FF00, 0xFF80FF, 0xFF8000};

// Problem 1: cell 0 is empty (its answer 茶 6), cell 2 is given 青, cell 40 is empty (水色 5),
// cell 41 is empty (黄緑 7).
class NotesTest : public testing::Test, protected WindowDriver {
protected:
    NotesTest() : WindowDriver(m_form) {}

    void SetUp() override { ASSERT_TRUE(WindowDriver::shownAndActive(m_form)); }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    Board* board() { return find<Board>(QStringLiteral("Board")); }
    void focusBoard() {
        board()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board()->hasFocus(); }));
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(code), modifiers);
    }
    void rightClick(QWidget* target) {
        mouse(QTest::MousePress, target, {}, Qt::RightButton);
        mouse(QTest::MouseRelease, target, {}, Qt::RightButton);
    }
    static QRect inside(const QWidget* square) { return square->rect().adjusted(1, 1, -1, -1); }
    QAction* action(const char* name) { return find<QAction>(QString::fromLatin1(name)); }
    QStringList announced() {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const QList<QVariant>& call : m_announced) texts.append(call.at(0).toString());
        m_announced.clear();
        return texts;
    }
    // The cell as the window shows it, at a scale of `ratio`.
    static QImage rendered(QWidget* square, qreal ratio = 1) {
        QImage image(square->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        square->render(&image);
        return image;
    }
    // The colour at the centre of note `digit`'s dot, in device pixels.
    static QColor dotCentre(const QImage& image, QWidget* square, int digit, qreal ratio,
                            bool numbers) {
        const QRectF dot = noteDotRect(inside(square), digit, ratio, numbers);
        return image.pixelColor((dot.center() * ratio).toPoint());
    }

    Form1 m_form;
    Announcer* m_announcer = m_form.findChild<Announcer*>();
    QSignalSpy m_announced{m_announcer, &Announcer::announced};
};

// A right-click writes the selected colour's note, in its own ninth, and takes it away again; it
// is never judged; before a colour is chosen and on a given cell it does nothing.
TEST_F(NotesTest, RightClickTogglesTheSelectedColoursNoteUnjudged) {
    setProblem("1");
    const QImage plain = rendered(cell(0));
    rightClick(cell(0));
    EXPECT_EQ(cell(0)->notes(), 0);

    click(swatch(1));  // 青 2, wrong for cell 0
    announced();
    rightClick(cell(0));
    EXPECT_EQ(cell(0)->notes(), noteBit(2));
    EXPECT_EQ(cell(0)->accessibleName(), QStringLiteral("1行1列 空き メモ 青 2"));
    EXPECT_EQ(announced(), QStringList{QStringLiteral("メモ 青 2")});
    EXPECT_EQ(text(QStringLiteral("Text2")), QStringLiteral("0"));
    EXPECT_EQ(colorOf(cell(0)), rgb(GREY));

    const QImage image = rendered(cell(0));
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_EQ(dotCentre(image, cell(0), digit, 1, false),
                  rgb(digit == 2 ? PALETTE_RGB[1] : GREY))
            << digit;
    }
    rightClick(cell(2));  // given
    EXPECT_EQ(cell(2)->notes(), 0);
    rightClick(cell(0));
    EXPECT_EQ(cell(0)->notes(), 0);
    EXPECT_EQ(announced(), QStringList{QStringLiteral("メモ 青 2 を消しました")});
    EXPECT_TRUE(rendered(cell(0)) == plain);
    EXPECT_EQ(cell(0)->accessibleName(), QStringLiteral("1行1列 空き"));
}

// Every note in its ninth at scale 1 and 2, with its number in it when marks are on; the pause
// cover hides them and the answers overlay covers the middle one.
TEST_F(NotesTest, NineDotsInTheirNinthsAtEveryScaleWithNumbersUnderMarks) {
    setProblem("1");
    focusBoard();
    for (int digit = 1; digit <= 9; ++digit) key(Qt::Key_0 + digit, Qt::ControlModifier);
    ASSERT_EQ(cell(0)->notes(), ALL_NOTES);
    for (const bool marks : {false, true}) {
        m_form.setMarksShown(marks);
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "marks " << marks << " ratio " << ratio);
            const QImage image = rendered(cell(0), ratio);
            for (int digit = 1; digit <= 9; ++digit) {
                const QRectF dot = noteDotRect(inside(cell(0)), digit, ratio, marks);
                // Whole device pixels, at least 5 px and at most a third of the cell at scale 1.
                EXPECT_EQ(dot.width() * ratio, std::round(dot.width() * ratio));
                EXPECT_GE(dot.width(), 5.0);
                EXPECT_LE(dot.width(), cell(0)->width() / 3.0);
                const QColor seen = dotCentre(image, cell(0), digit, ratio, marks);
                if (!marks) {
                    EXPECT_EQ(seen, rgb(PALETTE_RGB[digit - 1])) << digit;
                    continue;
                }
                // The digit lies in the dot: pixels nearer its ink than the dot's colour, which
                // antialiasing leaves few of in pure ink at scale 1.
                int ink = 0;
                const QRect box = QRectF(dot.topLeft() * ratio, dot.size() * ratio).toRect();
                const QColor wanted = QColor::fromRgb(markInk(PALETTE[digit - 1]).rgb);
                const QColor ground = rgb(PALETTE_RGB[digit - 1]);
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    for (int x = box.left(); x <= box.right(); ++x) {
                        ink += distance(image.pixelColor(x, y), wanted) <
                               distance(image.pixelColor(x, y), ground);
                    }
                }
                EXPECT_GE(ink, 8 * ratio * ratio) << digit;
            }
        }
    }
    m_form.setMarksShown(false);
    click(find(QStringLiteral("Command2")));  // the answers lie over the middle
    EXPECT_EQ(dotCentre(rendered(cell(0)), cell(0), 5, 1, false), colorOf(answer(0)));
}

// N on the board turns note mode on and off: the selected swatch takes another look, a click
// writes a note instead of being judged, and the change is read out.
TEST_F(NotesTest, NoteModeFromNAndTheMenuChangesTheSwatchAndTheClick) {
    setProblem("1");
    click(swatch(4));  // 水色 5
    const QImage fillLook = rendered(swatch(9));
    focusBoard();
    announced();
    key(Qt::Key_N);
    EXPECT_TRUE(action("NoteModeAction")->isChecked());
    EXPECT_EQ(announced(), QStringList{QStringLiteral("メモ入力 オン")});
    EXPECT_FALSE(rendered(swatch(9)) == fillLook);
    click(cell(40));  // its answer, but in note mode it is a note
    EXPECT_EQ(colorOf(cell(40)), rgb(GREY));
    EXPECT_EQ(cell(40)->notes(), noteBit(5));
    click(cell(2));  // given: nothing
    EXPECT_EQ(text(QStringLiteral("Text2")), QStringLiteral("0"));

    action("NoteModeAction")->trigger();  // off from the menu
    EXPECT_EQ(announced().last(), QStringLiteral("メモ入力 オフ"));
    EXPECT_TRUE(rendered(swatch(9)) == fillLook);
    click(cell(40));
    EXPECT_EQ(colorOf(cell(40)), rgb(0x00FFFF));
    EXPECT_EQ(cell(40)->notes(), 0);
}

// Each key against what it does to the notes of the cell under the cursor (cell 0), from a cell
// holding 赤 1 and 黄 3.
TEST_F(NotesTest, EveryNoteKey) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        NoteMask after;
        const char* said;
        bool undoFirst = false;
    } rows[] = {
        {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, 0b111, "メモ 青 2"},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, 0b100, "メモ 赤 1 を消しました"},
        {"Ctrl+9 on the keypad", Qt::Key_9, Qt::ControlModifier | Qt::KeypadModifier, 0x105,
         "メモ オレンジ 9"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 0, "1行1列 メモを2個消しました"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 0, "1行1列 メモを2個消しました"},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 0b1, "元に戻しました 1行1列 メモ 黄 3"},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, 0b101, "やり直しました 1行1列 メモ 黄 3", true},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 0b101,
         "やり直しました 1行1列 メモ 黄 3", true},
        {"Shift+2 is no note", Qt::Key_2, Qt::ShiftModifier, 0b101, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setProblem("1");
        focusBoard();
        key(Qt::Key_1, Qt::ControlModifier);
        key(Qt::Key_3, Qt::ControlModifier);
        if (row.undoFirst) key(Qt::Key_Z, Qt::ControlModifier);
        announced();
        key(row.key, row.modifiers);
        EXPECT_EQ(cell(0)->notes(), row.after);
        const QStringList said = announced();
        EXPECT_EQ(said.value(0), QString::fromUtf8(row.said));
        EXPECT_EQ(text(QStringLiteral("Text2")), QStringLiteral("0"));
    }
}

// In the number box Ctrl+Z and Ctrl+Y edit its text, as Ctrl+V pastes there.
TEST_F(NotesTest, NumberBoxKeepsItsOwnUndo) {
    setProblem("1");
    click(swatch(0));
    rightClick(cell(0));
    auto* box = find<QLineEdit>(QStringLiteral("Text1"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("23"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(box->text(), QStringLiteral("23"));
    EXPECT_EQ(cell(0)->notes(), noteBit(1));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("23"));
    EXPECT_EQ(cell(0)->notes(), noteBit(1));
}

// The submenu holds every item; what cannot be done now is greyed while it is open, and each
// item does what it says.
TEST_F(NotesTest, MenuItems) {
    QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, QPoint(150, 430));
    QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, QPoint(150, 430));
    auto* menu = m_form.findChild<QMenu*>(QStringLiteral("NoteMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator()) texts += item->text();
    }
    EXPECT_EQ(texts, (QStringList{"メモ入力", "候補をすべて書き込む", "メモをすべて消す",
                                  "元に戻す", "やり直す", "メモを自動で消す", "選んだ色を強調"}));
    EXPECT_EQ(action("NoteModeAction")->shortcut(), QKeySequence(Qt::Key_N));
    EXPECT_EQ(action("UndoNoteAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(action("AutoCleanAction")->isChecked());
    EXPECT_FALSE(action("PickOutAction")->isChecked());
    // No game yet.
    EXPECT_FALSE(action("FillCandidatesAction")->isEnabled());
    EXPECT_FALSE(action("UndoNoteAction")->isEnabled());
    QApplication::activePopupWidget()->close();
    EXPECT_TRUE(action("UndoNoteAction")->isEnabled());

    setProblem("1");
    announced();
    action("FillCandidatesAction")->trigger();
    // Cell 0 of problem 1 may still take 茶 6 among others, never a colour its row holds.
    EXPECT_NE(cell(0)->notes() & noteBit(6), 0);
    EXPECT_EQ(cell(2)->notes(), 0);
    EXPECT_TRUE(announced().value(0).startsWith(QStringLiteral("候補をすべて書き込みました")));
    action("ClearAllNotesAction")->trigger();
    EXPECT_EQ(cell(0)->notes(), 0);
    EXPECT_TRUE(announced().value(0).startsWith(QStringLiteral("メモをすべて消しました")));
    action("UndoNoteAction")->trigger();
    EXPECT_NE(cell(0)->notes(), 0);
    action("RedoNoteAction")->trigger();
    EXPECT_EQ(cell(0)->notes(), 0);
}

// A right move cleans its colour's notes from its row, column and block with auto-clean on, and
// only its own cell's with it off; a mistake cleans nothing and a note never beeps.
TEST_F(NotesTest, AutoCleanFollowsItsItem) {
    for (const bool autoClean : {true, false}) {
        SCOPED_TRACE(autoClean);
        if (action("AutoCleanAction")->isChecked() != autoClean) {
            action("AutoCleanAction")->trigger();
        }
        setProblem("1");
        click(swatch(4));  // 水色 5, the answer of cell 40
        for (int i : {40, 41, 36, 67, 50}) rightClick(cell(i));
        for (int i : {40, 41, 36, 67, 50}) ASSERT_EQ(cell(i)->notes(), noteBit(5)) << i;
        announced();
        click(cell(41));  // a mistake
        EXPECT_EQ(cell(36)->notes(), noteBit(5));
        click(cell(40));
        EXPECT_EQ(cell(40)->notes(), 0);
        const NoteMask left = autoClean ? 0 : noteBit(5);
        EXPECT_EQ(cell(41)->notes(), left);  // same row
        EXPECT_EQ(cell(36)->notes(), left);  // same row
        EXPECT_EQ(cell(67)->notes(), left);  // same column
        EXPECT_EQ(cell(50)->notes(), left);  // same block
        const QString said = announced().join(u' ');
        EXPECT_EQ(said.contains(QStringLiteral("メモを5個自動で消しました")), autoClean)
            << said.toStdString();
    }
}

// With the item on, cells of the selected colour and its notes are ringed, nothing filled; off,
// the picture is the design's.
TEST_F(NotesTest, PickingOutTheSelectedColourRingsWithoutFilling) {
    setProblem("1");
    click(swatch(1));  // 青 2: cell 2 holds it
    rightClick(cell(0));
    const QImage given = rendered(cell(2));
    const QImage noted = rendered(cell(0));
    action("PickOutAction")->trigger();
    const QImage ringedGiven = rendered(cell(2));
    EXPECT_FALSE(ringedGiven == given);
    // The ring lies inside the keyboard cursor's rings; the middle keeps its colour.
    EXPECT_EQ(ringedGiven.pixelColor(20, 20), rgb(0x0000FF));
    EXPECT_EQ(ringedGiven.pixelColor(6, 20), rgb(0xFFFFFF));
    EXPECT_FALSE(rendered(cell(0)) == noted);
    EXPECT_EQ(dotCentre(rendered(cell(0)), cell(0), 2, 1, false), rgb(0x0000FF));
    click(swatch(0));  // another colour: cell 2 is plain again
    EXPECT_TRUE(rendered(cell(2)) == given);
    action("PickOutAction")->trigger();
}

// Ctrl+M is read out, as is a cell filled by a click.
TEST_F(NotesTest, MarksAndMouseFillsAreReadOut) {
    setProblem("1");
    announced();
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(announced(), QStringList{QStringLiteral("色の番号 表示")});
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(announced(), QStringList{QStringLiteral("色の番号 非表示")});
    click(swatch(4));
    announced();
    click(cell(40));
    EXPECT_EQ(announced(), QStringList{QStringLiteral("5行5列 水色 5")});
}

// F1 lists every key and item of the notes.
TEST_F(NotesTest, KeyListHoldsTheNotes) {
    HelpDialog help(&m_form);
    const QString list = help.findChild<QTextEdit*>()->toPlainText();
    for (const char* entry :
         {"N", "Ctrl+1～9", "Backspace", "Delete", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "右クリック",
          "メモ入力", "候補をすべて書き込む", "メモをすべて消す", "元に戻す", "やり直す",
          "メモを自動で消す", "選んだ色を強調"}) {
        EXPECT_TRUE(list.contains(QString::fromUtf8(entry))) << entry;
    }
}

// Auto-clean and the picking out are remembered in the settings file, like the marks.
TEST(NoteSettings, AutoCleanAndPickingOutAreRemembered) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    {
        Settings settings;
        EXPECT_TRUE(settings.autoClean());
        EXPECT_FALSE(settings.pickOut());
        Form1 form(&settings);
        form.findChild<QAction*>(QStringLiteral("AutoCleanAction"))->trigger();
        form.findChild<QAction*>(QStringLiteral("PickOutAction"))->trigger();
    }
    {
        Settings settings;
        EXPECT_FALSE(settings.autoClean());
        EXPECT_TRUE(settings.pickOut());
        Form1 form(&settings);
        EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("AutoCleanAction"))->isChecked());
        EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("PickOutAction"))->isChecked());
    }
    QFile file(config.path() + QStringLiteral("/com.example/Irodorin.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nautoclean=banana\nhighlight=1\n");
    file.close();
    Settings bad;
    EXPECT_TRUE(bad.autoClean());
    EXPECT_FALSE(bad.pickOut());
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace irodorin
