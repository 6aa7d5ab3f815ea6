// The books beyond the stored five, driven through the real window: the menu, the title, graded
// problems made on the shelf's thread, puzzle files with good and bad puzzles, and pastes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "books/shelf.h"
#include "commands/print_dialog.h"
#include "commands/puzzle_pages.h"
#include "engine/generator.h"
#include "engine/grid.h"
#include "engine/problem_code.h"
#include "engine/puzzle_text.h"
#include "game/color_value.h"
#include "game/puzzle_game.h"
#include "speech/announcer.h"
#include "testing/window_driver.h"
#include "window/form1.h"

namespace irodorin {
namespace {

// The window title with no book named; each expected title below is this caption, or this caption
// followed by " ― " and the book's name, while the stored five add nothing to it.
const QString CAPTION = QStringLiteral("quillmereギャラリー　イロドリン");

// Handles events until `done` holds, for as long as a slow (sanitized) build may need.
template <typename Condition>
bool waitFor(Condition done) {
    // qWaitFor handles events and rechecks `done` until it holds or 30000 ms pass, and returns
    // whether it held; callers wrap it in ASSERT or EXPECT so a timeout fails the test instead of
    // hanging it.
    return QTest::qWaitFor(done, 30000);
}

// The stored problem 1, which has exactly one solution.
const std::string GOOD =
    "002430000000596000080070000010204030000000090000000008003010409000000600940700000";
// Digit for digit the answer grid of GOOD; where GOOD has a given, the same digit stands here
// (third cell: 2 in both), so shows() can check answers under given cells too.
const std::string GOOD_SOLUTION =
    "692438157174596382385172964519284736468357291237961548823615479751849623946723815";
// Two 4s in the first row.
const std::string BREAKS_RULE =
    "442430000000596000080070000010204030000000090000000008003010409000000600940700000";
// 1 to 8 along the first row and a 9 below its last cell: that cell can hold nothing.
const std::string NO_SOLUTION =
    "123456780000000009000000000000000000000000000000000000000000000000000000000000000";
// Eighty-one zeros, an empty grid: it breaks no rule, so the engine refuses it only for lacking a
// single solution, which is the message the file and paste tests expect last.
const std::string MANY_SOLUTIONS(81, '0');

// Maps a character '1' to '9' to its palette entry, '1' being index 0; callers handle '0'
// themselves before calling, since empty cells have no palette colour.
QColor paletteColor(char digit) {
    return QColor::fromRgb(static_cast<QRgb>(PALETTE[digit - '1'].rgb));
}

// Everything a problem set or refused could change on the board, apart from the message.
struct BoardState {
    // One RGB value per cell in board order, read from the cell widgets' colours.
    std::vector<QRgb> cells;
    // The colour of the answer under each cell, in the same order as the cells.
    std::vector<QRgb> answers;
    // Whether each answer widget is visible, so a refusal that revealed answers would show up as a
    // change.
    std::vector<bool> answersShown;
    // The mistake counter's text (Text2), compared as shown rather than as a number.
    QString mistakes;
    QString time;
    // Whether the window's timer is running: a set problem starts it, and a refused one must leave
    // it as it was.
    bool clockRunning = false;
    // The defaulted equality compares every member, so EXPECT_EQ(board(), before) fails on one
    // changed cell, answer, visibility flag, counter or clock state.
    friend bool operator==(const BoardState&, const BoardState&) = default;
};

// Each test gets a new Form1 and a new temporary folder; the WindowDriver helpers (find, text,
// cell, click, setProblem, timer) all act on m_form.
class BooksTest : public testing::Test, protected WindowDriver {
protected:
    // Bases are built before members, so the driver receives a reference to m_form before m_form
    // is constructed; the driver must not use the form until SetUp.
    BooksTest() : WindowDriver(m_form) {}

    void SetUp() override {
        // write() puts every test file in this folder, so a folder that could not be made would
        // fail every file test later and less plainly.
        ASSERT_TRUE(m_folder.isValid());
        // Shortcuts such as Ctrl+O, Ctrl+V and Ctrl+P sent with QTest::keyClick need the form
        // shown and active.
        ASSERT_TRUE(WindowDriver::shownAndActive(m_form));
    }
    // Menus left open, for example by an ASSERT failing inside chooseFromMenu, are closed one by
    // one until no popup remains, so none takes input in the next test.
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // The shelf is looked up by object name under the form; every spy below is attached to its
    // signals before the step that makes it answer.
    Shelf* shelf() { return find<Shelf>(QStringLiteral("Shelf")); }
    // 問題セット without handling any event after it, so that nothing the shelf's thread hands
    // back can land before the test's next step.
    void pressSetProblem(const QString& number) {
        // Only the box and the click: unlike setProblem(), nothing here handles events, so a
        // result from the shelf's thread can only arrive in a later wait.
        find<QLineEdit>(QStringLiteral("Text1"))->setText(number);
        find<QPushButton>(QStringLiteral("Command1"))->click();
    }
    // The text last given to the announcer; tests wait for it because it may change after the
    // message line.
    QString announced() { return find<Announcer>(QStringLiteral("Announcer"))->text(); }
    // Label3 is the message line under the board, where opens, refusals and pastes are reported.
    QString message() { return text(QStringLiteral("Label3")); }

    // Through the game menu, as a player would.
    void chooseFromMenu(const char* key) {
        // A right press and release at (150, 430) in window coordinates opens the game menu that
        // holds the book menu.
        QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
        QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
        auto* menu = find<QMenu>(QStringLiteral("BookMenu"));
        ASSERT_NE(menu, nullptr);
        // Book actions are named BookAction(key), key being "standard" or a level's key, as in the
        // rows of the first test.
        QAction* choice = find<QAction>(QStringLiteral("BookAction(%1)").arg(key));
        ASSERT_NE(choice, nullptr);
        // EXPECT rather than ASSERT: the action is triggered even when it is missing from the book
        // menu, so the other checks still run.
        EXPECT_TRUE(menu->actions().contains(choice));
        // trigger() runs the action's handler directly, without navigating the menu, so the game
        // menu is still open and is closed next.
        choice->trigger();
        find<QMenu>(QStringLiteral("GameMenu"))->close();
    }
    QString checkedBook() {
        QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
        QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
        QString checked;
        for (QAction* choice : find<QMenu>(QStringLiteral("BookMenu"))->actions()) {
            // Names of all checked actions are joined, so none checked gives an empty string (as
            // for a file or a paste) and two checked give a longer string than any single name.
            if (choice->isChecked()) checked += choice->objectName();
        }
        find<QMenu>(QStringLiteral("GameMenu"))->close();
        return checked;
    }

    // A snapshot of everything a problem set or refused could touch, taken before a step and
    // compared after it.
    BoardState board() {
        BoardState state;
        for (int i = 0; i < CELL_COUNT; ++i) {
            state.cells.push_back(colorOf(cell(i)).rgb());
            state.answers.push_back(colorOf(answer(i)).rgb());
            state.answersShown.push_back(answer(i)->isVisible());
        }
        state.mistakes = text(QStringLiteral("Text2"));
        state.time = text(QStringLiteral("Text3"));
        state.clockRunning = timer()->isActive();
        return state;
    }
    // Whether the board shows exactly these givens, and these answers under them.
    bool shows(const std::string& givens, const std::string& solution) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            // An empty given must show the grey 0xC0C0C0, a given its palette colour; the first
            // mismatch returns false, so this can also be polled by waitFor.
            const QColor want = givens[i] == '0' ? QColor(0xC0C0C0) : paletteColor(givens[i]);
            if (colorOf(cell(i)) != want) return false;
            if (colorOf(answer(i)) != paletteColor(solution[i])) return false;
        }
        return true;
    }
    bool shows(const Problem& problem) {
        // The Problem overload converts both grids to 81-character text and compares as above.
        return shows(gridText(problem.givens), gridText(problem.solution));
    }

    // Sets the number and waits until the shelf has answered for it.
    void askAndWait(const QString& number) {
        // The spies are made before asking, so an answer delivered while setProblem handles events
        // is counted; a ready and a refused answer both end the wait.
        QSignalSpy ready(shelf(), &Shelf::problemReady);
        QSignalSpy refused(shelf(), &Shelf::problemRefused);
        setProblem(number);
        ASSERT_TRUE(waitFor([&] { return ready.count() + refused.count() > 0; }));
    }

    // Writes bytes into the temporary folder and returns the path; EXPECT rather than ASSERT since
    // gtest's ASSERT may only be used in functions returning void.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("puzzles.sdm")) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Opens the file and waits for the window to say how it went.
    void open(const QString& path) {
        QSignalSpy opened(shelf(), &Shelf::fileOpened);
        QSignalSpy failed(shelf(), &Shelf::failed);
        // Opens through the window, as the menu and a drop do, so the shelf's fileOpened or failed
        // ends the wait.
        m_form.openBook(path);
        ASSERT_TRUE(waitFor([&] { return opened.count() + failed.count() > 0; }));
    }
    void paste(const QString& clip) {
        // The clipboard is filled before the spies and the key press, so the paste reads this
        // text.
        QGuiApplication::clipboard()->setText(clip);
        QSignalSpy pasted(shelf(), &Shelf::pasted);
        QSignalSpy failed(shelf(), &Shelf::failed);
        // Focus is moved off the number box: there Ctrl+V pastes into the box itself, as the last
        // test but three checks, instead of pasting a book.
        find(QStringLiteral("Command2"))->setFocus();
        QTest::keyClick(&m_form, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return pasted.count() + failed.count() > 0; }));
    }

    // Declared before m_form, so it is destroyed after it and the files stay in place while the
    // form closes.
    QTemporaryDir m_folder;
    Form1 m_form;
};

// --- Choosing ---------------------------------------------------------------------------------

TEST_F(BooksTest, EachBookFromTheMenuNamesItselfAndSetsNoProblemUntilAsked) {
    // Ending on "standard" leaves the stored five chosen, so the last step can set problem 1
    // without waiting; its title part is empty.
    const struct {
        const char* key;
        const char* name;
        const char* title;
        std::optional<Level> level;
    } rows[] = {
        {"hard", "むずかしい", " ― むずかしい", Level::Hard},
        {"easy", "やさしい", " ― やさしい", Level::Easy},
        {"expert", "とてもむずかしい", " ― とてもむずかしい", Level::Expert},
        {"medium", "ふつう", " ― ふつう", Level::Medium},
        {"standard", "標準", "", std::nullopt},
    };
    EXPECT_EQ(m_form.windowTitle(), CAPTION);
    // At start the stored five are checked and the title names no book.
    EXPECT_EQ(checkedBook(), QStringLiteral("BookAction(standard)"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // Taken before choosing, as choosing a book only names it and must not set or clear any
        // problem.
        const BoardState before = board();
        chooseFromMenu(row.key);
        EXPECT_EQ(m_form.windowTitle(), CAPTION + QString::fromUtf8(row.title));
        EXPECT_EQ(checkedBook(), QStringLiteral("BookAction(%1)").arg(row.key));
        const QString said = QStringLiteral("問題集：") + QString::fromUtf8(row.name);
        EXPECT_TRUE(waitFor([&] { return announced() == said; })) << announced().toStdString();
        EXPECT_EQ(board(), before);
        const BookId id = m_form.currentBookId();
        // A row with a level must give a graded id carrying that level; the standard row gives the
        // Standard kind.
        EXPECT_EQ(id.kind, row.level ? BookId::Kind::Graded : BookId::Kind::Standard);
        if (row.level) {
            EXPECT_EQ(id.level, *row.level);
            // Problem 7 of each graded book is made on the shelf's thread, so the test waits
            // before comparing it with generate().
            askAndWait(QStringLiteral("7"));
            EXPECT_TRUE(shows(generate(*row.level, 7)));
            EXPECT_EQ(message(), QString::fromUtf8(START_MESSAGE.data()));
            EXPECT_TRUE(timer()->isActive());
        }
    }
    // The stored five, set at once as always, without waiting for anything.
    setProblem(QStringLiteral("1"));
    EXPECT_TRUE(shows(GOOD, GOOD_SOLUTION));
}

TEST_F(BooksTest, GradedNumbersPlayToAMillionAndOthersFindNoProblemAsBefore) {
    // setBook chooses for this run only; nothing is saved and no announcement is awaited.
    m_form.setBook(Level::Easy);
    askAndWait(QStringLiteral("1000000"));
    // The top graded number; one more is refused in the loop below.
    EXPECT_TRUE(shows(generate(Level::Easy, 1000000)));
    // ▲ stays within 1 to 100.
    click(QStringLiteral("Command3"));
    EXPECT_EQ(text(QStringLiteral("Text1")), QStringLiteral("100"));

    // Above the top, zero, a fraction, a negative, a word and an empty box: none names a graded
    // problem.
    for (const char* number : {"1000001", "0", "2.5", "-3", "x", ""}) {
        SCOPED_TRACE(number);
        const BoardState before = board();
        setProblem(QString::fromUtf8(number));
        // What the game does for a number without a problem: the clock starts afresh, the
        // board stays.
        EXPECT_EQ(board().cells, before.cells);
        EXPECT_TRUE(timer()->isActive());
        EXPECT_EQ(text(QStringLiteral("Text2")), QStringLiteral("0"));
        EXPECT_EQ(message(), QString::fromUtf8(START_MESSAGE.data()));
    }
}

// --- Races --------------------------------------------------------------------------------------

TEST_F(BooksTest, AProblemMadeForANumberNoLongerInTheBoxIsNotSet) {
    m_form.setBook(Level::Medium);
    QSignalSpy ready(shelf(), &Shelf::problemReady);
    // No events are handled after this press, so the box can change before the shelf's answer for
    // 5 is delivered.
    pressSetProblem(QStringLiteral("5"));
    find<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("6"));
    ASSERT_TRUE(waitFor([&] { return ready.count() == 1; }));
    // Nothing was ever set in this test, so a stopped clock and cell 0 still in the window's
    // colour show that the problem made for 5 was not set while the box read 6.
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(colorOf(cell(0)), m_form.palette().color(QPalette::Window));
    // Asking again for the number made sets it at once.
    find<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("5"));
    // No wait follows this click: the check passes only because the problem for 5 is at hand
    // without another round trip to the shelf's thread.
    click(QStringLiteral("Command1"));
    EXPECT_TRUE(shows(generate(Level::Medium, 5)));
}

TEST_F(BooksTest, AProblemMadeForABookNoLongerChosenIsDropped) {
    m_form.setBook(Level::Easy);
    // Attached before the easy request, this spy would count both problems if the dropped one were
    // reported, so a count of one shows it was never reported as ready.
    QSignalSpy ready(shelf(), &Shelf::problemReady);
    pressSetProblem(QStringLiteral("5"));
    m_form.setBook(Level::Hard);
    askAndWait(QStringLiteral("5"));
    // The shelf's one thread works in order, so the easy problem was made first and dropped.
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(shows(generate(Level::Hard, 5)));
}

// A plain TEST with its own windows, since each round must destroy a form while its shelf is still
// busy.
TEST(BooksWindow, ClosingTheWindowWhileAProblemIsMadeOrAFileReadIsSafe) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("many.sdm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Twenty thousand copies of the good line make a file long enough that its reading is still
    // under way when the form is destroyed.
    for (int i = 0; i < 20000; ++i) file.write((GOOD + "\n").c_str());
    file.close();
    // A window open beside the ones that close: nothing they leave behind may reach it.
    Form1 beside;
    ASSERT_TRUE(WindowDriver::shown(beside));
    WindowDriver besideDriver(beside);
    // The window beside is set to problem 1 before any other window is made, so its title, message
    // and board can be checked for stray results afterwards.
    besideDriver.setProblem(QStringLiteral("1"));
    const QString title = beside.windowTitle();
    const QString message = besideDriver.text(QStringLiteral("Label3"));
    for (int round = 0; round < 3; ++round) {
        auto form = std::make_unique<Form1>();
        form->setBook(Level::Expert);
        form->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("99"));
        form->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        form->openBook(file.fileName());
        // Round 0 destroys the form without handling a single event; later rounds handle pending
        // events once first, so the work has surely been handed to the shelf.
        if (round > 0) QCoreApplication::processEvents();
        form.reset();
    }
    // Handles events for 200 ms, long enough for any result queued by the destroyed forms to be
    // delivered if it were going to be.
    QTest::qWait(200);
    EXPECT_EQ(beside.windowTitle(), title);
    EXPECT_EQ(besideDriver.text(QStringLiteral("Label3")), message);
    for (int i = 0; i < CELL_COUNT; ++i) {
        const QColor want = GOOD[i] == '0' ? QColor(0xC0C0C0) : paletteColor(GOOD[i]);
        // ASSERT stops at the first wrong cell and names it, instead of reporting all 81.
        ASSERT_EQ(WindowDriver::colorOf(besideDriver.cell(i)), want) << "cell " << i;
    }
    // And the file the closed windows were reading reads whole in it.
    beside.openBook(file.fileName());
    EXPECT_TRUE(waitFor([&] {
        // The whole file reads in the window beside: twenty thousand puzzles, as written above.
        return besideDriver.text(QStringLiteral("Label3")) ==
               QStringLiteral("many.sdm（全20000問）を開きました");
    })) << besideDriver.text(QStringLiteral("Label3")).toStdString();
}

// --- Files ---------------------------------------------------------------------------------------

TEST_F(BooksTest, FilePuzzlesArePlayedOrRefusedByLineLeavingTheBoardAsItWas) {
    const QByteArray contents = QByteArray("# good and bad\n") + GOOD.c_str() + "\n" +
                                BREAKS_RULE.c_str() + "\n" + "12 is no puzzle\n" +
                                NO_SOLUTION.c_str() + "\n" + MANY_SOLUTIONS.c_str() + "\n";
    open(write(contents));
    EXPECT_EQ(message(), QStringLiteral("puzzles.sdm（全5問）を開きました"));
    EXPECT_TRUE(waitFor([&] { return announced() == message(); })) << announced().toStdString();
    EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― puzzles.sdm"));
    EXPECT_EQ(m_form.currentBookId().kind, BookId::Kind::File);
    // A file book checks no book in the menu.
    EXPECT_EQ(checkedBook(), QString());

    askAndWait(QStringLiteral("1"));
    EXPECT_TRUE(shows(GOOD, GOOD_SOLUTION));
    // Once a problem of the file is set, a third part follows the file's name, its grade; it is
    // kept as the title every refusal must leave untouched.
    EXPECT_TRUE(m_form.windowTitle().startsWith(CAPTION + QStringLiteral(" ― puzzles.sdm ― ")));
    const QString titleWithGrade = m_form.windowTitle();
    // A clock that has run, a mistake made: none of it may be lost by a refused puzzle.
    click(swatch(0));
    click(cell(0));
    ASSERT_EQ(text(QStringLiteral("Text2")), QStringLiteral("1"));

    const struct {
        const char* number;
        const char* line;
        std::string givens;  // whose fault the engine names; empty for one that is no puzzle
    } refusals[] = {
        {"2", "3", BREAKS_RULE},
        {"3", "4", ""},
        {"4", "5", NO_SOLUTION},
        {"5", "6", MANY_SOLUTIONS},
    };
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.number);
        const BoardState before = board();
        askAndWait(QString::fromUtf8(row.number));
        const QString prefix = QStringLiteral("puzzles.sdm %1行目：").arg(row.line);
        EXPECT_TRUE(message().startsWith(prefix)) << message().toStdString();
        EXPECT_GT(message().size(), prefix.size());
        if (!row.givens.empty()) {
            // The engine's own fault text for those givens must follow the prefix exactly; the row
            // that is no puzzle has no givens to check.
            const std::string fault = checkPuzzle(*gridFromText(row.givens)).fault;
            EXPECT_EQ(message(), prefix + QString::fromStdString(fault));
        }
        EXPECT_TRUE(waitFor([&] { return announced() == message(); })) << announced().toStdString();
        // The whole board, mistake and running clock included, stays as it was before the refused
        // puzzle.
        EXPECT_EQ(board(), before);
        EXPECT_EQ(m_form.windowTitle(), titleWithGrade);
    }
    // The last row is the empty grid, refused for lacking a single solution.
    EXPECT_TRUE(message().endsWith(QStringLiteral("解が一つに決まりません")))
        << message().toStdString();

    // Past the last puzzle there is none, as for any number without a problem.
    const BoardState before = board();
    // No wait: a number past the file's five puzzles is handled at once, as for any number with no
    // problem.
    setProblem(QStringLiteral("6"));
    EXPECT_EQ(board().cells, before.cells);
    EXPECT_EQ(message(), QString::fromUtf8(START_MESSAGE.data()));
}

TEST_F(BooksTest, FilesThatCannotBeBooksAreRefusedAndTheBookStays) {
    // A graded book is chosen first, so each refusal can be seen to leave that book, its title and
    // its kind in place.
    m_form.setBook(Level::Hard);
    const struct {
        const char* name;
        QString path;
        QString message;
    } rows[] = {
        {"missing", m_folder.filePath(QStringLiteral("gone.sdm")),
         QStringLiteral("gone.sdm が見つかりません")},
        {"a folder", m_folder.path(),
         QFileInfo(m_folder.path()).fileName() + QStringLiteral(" を読めません")},
        {"binary",
         write(QByteArray("\x7f"
                          "ELF\x02\x01\x01\0\0\0",
                          10),
               QStringLiteral("game.bin")),
         QStringLiteral("game.bin は文字のファイルではありません")},
        {"Latin-1", write("# caf\xe9\n", QStringLiteral("latin.txt")),
         QStringLiteral("latin.txt は文字のファイルではありません")},
        {"empty", write("", QStringLiteral("empty.sdm")),
         QStringLiteral("empty.sdm に問題がありません")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BoardState before = board();
        open(row.path);
        EXPECT_EQ(message(), row.message);
        EXPECT_TRUE(waitFor([&] { return announced() == row.message; }))
            << announced().toStdString();
        // Every row leaves the graded book named in the title and in the id.
        EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― むずかしい"));
        EXPECT_EQ(m_form.currentBookId().kind, BookId::Kind::Graded);
        EXPECT_EQ(board(), before);
    }
}

TEST_F(BooksTest, CtrlOOpensTheDialogAndTheChosenFileBecomesTheBook) {
    const QString path = write(QByteArray(GOOD.c_str()) + "\n", QStringLiteral("one.sdm"));
    // Ctrl+O is sent to the form; the dialog is found by object name and waited for until it is
    // visible.
    QTest::keyClick(&m_form, Qt::Key_O, Qt::ControlModifier);
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] {
        dialog = m_form.findChild<QFileDialog*>(QStringLiteral("OpenBookDialog"));
        return dialog != nullptr && dialog->isVisible();
    }));
    QSignalSpy opened(shelf(), &Shelf::fileOpened);
    dialog->selectFile(path);
    // QFileDialog hides QDialog's accept(), which is what its Open button calls.
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(waitFor([&] { return opened.count() == 1; }));
    EXPECT_EQ(message(), QStringLiteral("one.sdm（全1問）を開きました"));
    // The book's path is stored absolute, whatever path the dialog was given.
    EXPECT_EQ(QString::fromStdString(m_form.currentBookId().path),
              QFileInfo(path).absoluteFilePath());
}

TEST_F(BooksTest, AFileDroppedOnTheWindowBecomesTheBook) {
    const QString path = write(QByteArray(GOOD.c_str()) + "\n", QStringLiteral("dropped.sdm"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QSignalSpy opened(shelf(), &Shelf::fileOpened);
    // The enter event must be accepted before the drop is sent; the window watches its drag and
    // drop events and accepts a local file.
    QDragEnterEvent enter({100, 430}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&m_form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop({100, 430}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&m_form, &drop);
    ASSERT_TRUE(waitFor([&] { return opened.count() == 1; }));
    EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― dropped.sdm"));
}

// --- Pasting -------------------------------------------------------------------------------------

TEST_F(BooksTest, APastedPuzzleIsProblemOneOfItsOwnBookAndIsSetAtOnce) {
    // The comment line is skipped and GOOD is the first puzzle, so it is played; the line that
    // breaks the rule after it is never offered as a second.
    paste(QString::fromStdString("# from a page\n" + GOOD + "\n" + BREAKS_RULE + "\n"));
    // The pasted puzzle becomes problem 1 of its own book, so the number box is set to 1.
    EXPECT_EQ(text(QStringLiteral("Text1")), QStringLiteral("1"));
    EXPECT_TRUE(shows(GOOD, GOOD_SOLUTION));
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(m_form.currentBookId().kind, BookId::Kind::Clipboard);
    EXPECT_TRUE(m_form.windowTitle().startsWith(CAPTION + QStringLiteral(" ― 貼り付け ― ")))
        << m_form.windowTitle().toStdString();
    EXPECT_EQ(checkedBook(), QString());
    // Set again from the box, it is still there; there is no second.
    setProblem(QStringLiteral("1"));
    EXPECT_TRUE(shows(GOOD, GOOD_SOLUTION));
    const BoardState before = board();
    // Number 2 names nothing in a paste of one puzzle, so the cells stay.
    setProblem(QStringLiteral("2"));
    EXPECT_EQ(board().cells, before.cells);
}

TEST_F(BooksTest, APasteThatIsNoGoodPuzzleIsRefusedAndChangesNothing) {
    m_form.setBook(Level::Easy);
    const struct {
        const char* name;
        std::string clip;
        // The first row's whole message is known; for the other two only the start is checked in
        // the loop.
        std::string fault;  // empty: only the start of the message is known here
    } rows[] = {
        {"nothing", "", "貼り付け：問題が見つかりません"},
        {"breaks the rule", BREAKS_RULE, ""},
        {"more than one solution", "\n" + MANY_SOLUTIONS, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BoardState before = board();
        paste(QString::fromStdString(row.clip));
        EXPECT_TRUE(message().startsWith(QStringLiteral("貼り付け"))) << message().toStdString();
        if (!row.fault.empty()) {
            EXPECT_EQ(message().toStdString(), row.fault);
        }
        EXPECT_TRUE(waitFor([&] { return announced() == message(); })) << announced().toStdString();
        EXPECT_EQ(board(), before);
        // Each refused paste leaves the easy book chosen.
        EXPECT_EQ(m_form.currentBookId().kind, BookId::Kind::Graded);
    }
    EXPECT_EQ(message(), QStringLiteral("貼り付け 2行目：解が一つに決まりません"));
}

// --- The puzzle of the day and a puzzle passed on as text
// -----------------------------------------

TEST_F(BooksTest, ThePuzzleOfTheDayIsSetInItsBookAndTheTitleNamesItsDate) {
    const QDate today = QDate::currentDate();
    // The day's book and number come from the same dailyProblem() the window uses, so the expected
    // board is generated with them.
    const std::optional<NumberedProblem> daily =
        dailyProblem({today.year(), today.month(), today.day()});
    ASSERT_TRUE(daily && daily->level);
    QTest::mousePress(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
    QTest::mouseRelease(m_form.windowHandle(), Qt::RightButton, {}, {150, 430});
    // The puzzle of the day is an action of the book menu, triggered as a player would choose it.
    auto* item = find<QAction>(QStringLiteral("DailyProblemAction"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(find<QMenu>(QStringLiteral("BookMenu"))->actions().contains(item));
    item->trigger();
    find<QMenu>(QStringLiteral("GameMenu"))->close();

    ASSERT_TRUE(waitFor([&] { return shows(generate(*daily->level, daily->number)); }));
    EXPECT_EQ(text(QStringLiteral("Text1")), QString::number(daily->number));
    EXPECT_TRUE(timer()->isActive());
    // The title names the date through dailyTitle(), not the level.
    EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― 今日の問題 %1年%2月%3日")
                                                  .arg(today.year())
                                                  .arg(today.month())
                                                  .arg(today.day()));
    const QString key = QString::fromUtf8(levelKey(*daily->level).data());
    // Playing the day's puzzle also checks its level's book in the menu.
    EXPECT_EQ(checkedBook(), QStringLiteral("BookAction(%1)").arg(key));

    // Another problem of the same book is no longer the day's.
    askAndWait(QStringLiteral("1"));
    // Once the number set is no longer the day's, the title falls back to the level's name.
    EXPECT_EQ(m_form.windowTitle(),
              CAPTION + QStringLiteral(" ― ") + QString::fromUtf8(levelName(*daily->level).data()));
}

TEST_F(BooksTest, ACopiedProblemPastedIntoASecondGameSetsTheSameBoardInItsBook) {
    Form1 other;
    WindowDriver second(other);
    ASSERT_TRUE(WindowDriver::shown(other));
    const struct {
        std::optional<Level> level;
        const char* number;
        // Codes are "irodorin:" plus the book's key and the number; the easy row's number is the
        // same one that 2027-01-04 gives in the print test.
        const char* code;
    } rows[] = {
        {std::nullopt, "3", "irodorin:standard:3"},
        {Level::Hard, "123456", "irodorin:hard:123456"},
        {Level::Easy, "500004", "irodorin:easy:500004"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // A graded problem comes from generate(); a stored one from the stored book, whose
        // numbering starts at 1.
        const Problem problem = row.level ? generate(*row.level, std::stoul(row.number))
                                          : PuzzleBook().problems()[std::stoi(row.number) - 1];
        m_form.setBook(row.level);
        setProblem(QString::fromLatin1(row.number));
        ASSERT_TRUE(waitFor([&] { return shows(problem); }));
        // Ctrl+C away from the number box.
        ASSERT_TRUE(activated(m_form));
        find(QStringLiteral("Command2"))->setFocus();
        QTest::keyClick(&m_form, Qt::Key_C, Qt::ControlModifier);
        std::string givens = gridText(problem.givens);
        // On the clipboard empty cells are dots, and the code follows the givens on its own line,
        // both lines ending in a newline.
        std::replace(givens.begin(), givens.end(), '0', '.');
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  givens + "\n" + row.code + "\n");
        EXPECT_TRUE(waitFor([&] { return announced() == QStringLiteral("問題をコピーしました"); }));

        second.find<QAction>(QStringLiteral("PasteBookAction"))->trigger();
        // The second window sets the same number from the code; the board is then polled until
        // both windows show the same colours.
        ASSERT_TRUE(waitFor([&] { return second.text(QStringLiteral("Text1")) == row.number; }));
        ASSERT_TRUE(waitFor([&] {
            for (int i = 0; i < CELL_COUNT; ++i) {
                if (colorOf(second.cell(i)) != colorOf(cell(i))) return false;
                if (colorOf(second.answer(i)) != colorOf(answer(i))) return false;
            }
            return true;
        }));
        // The pasted code also chooses the same book, so the ids and titles agree.
        EXPECT_EQ(other.currentBookId(), m_form.currentBookId());
        EXPECT_EQ(other.windowTitle(), m_form.windowTitle());
    }
    // A day's number typed or pasted is a problem of its book, not the puzzle of the day.
    EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― やさしい"));

    // A pasted puzzle has no number that names it: only its givens go.
    ASSERT_TRUE(activated(m_form));
    paste(QString::fromStdString(GOOD));
    find<QAction>(QStringLiteral("CopyProblemAction"))->trigger();
    std::string givens = GOOD;
    // Only the givens, empty cells as dots, with no code line, because a paste has no number that
    // names it.
    std::replace(givens.begin(), givens.end(), '0', '.');
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), givens + "\n");
}

TEST_F(BooksTest, ACodeThatNamesNoProblemOrAnotherPuzzleIsRefusedAndTheGameGoesOn) {
    m_form.setBook(Level::Easy);
    askAndWait(QStringLiteral("2"));
    ASSERT_TRUE(shows(generate(Level::Easy, 2)));
    // The givens of stored problem 3 (index 2), pasted beside the code of problem 2 in a row below
    // and beside problem 3's own code at the end.
    std::string otherGivens = gridText(PuzzleBook().problems()[2].givens);
    const struct {
        std::string clip;
        const char* message;
    } rows[] = {
        {"irodorin:hard:0", "「irodorin:hard:0」という問題はありません。"},
        {"irodorin:hard:1000001", "「irodorin:hard:1000001」という問題はありません。"},
        {"irodorin:standard:6", "「irodorin:standard:6」という問題はありません。"},
        {" irodorin:master:5 ", "「irodorin:master:5」という問題はありません。"},
        {"irodorin:hard", "「irodorin:hard」という問題はありません。"},
        {otherGivens + "\nirodorin:standard:2",
         "貼り付けた問題は「irodorin:standard:2」の問題と違います。"},
        {"123\nirodorin:standard:2", "貼り付けた問題は「irodorin:standard:2」の問題と違います。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.clip);
        const BoardState before = board();
        QGuiApplication::clipboard()->setText(QString::fromStdString(row.clip));
        find<QAction>(QStringLiteral("PasteBookAction"))->trigger();
        // Refusals of a code come at once, with no wait: the message, the board, the easy book and
        // the box's 2 all stay.
        EXPECT_EQ(message(), QString::fromUtf8(row.message));
        EXPECT_EQ(board(), before);
        EXPECT_EQ(m_form.currentBookId(), (BookId{BookId::Kind::Graded, Level::Easy, {}}));
        EXPECT_EQ(text(QStringLiteral("Text1")), QStringLiteral("2"));
    }
    // The same code beside its own givens is played.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(otherGivens + "\nirodorin:standard:3\n"));
    find<QAction>(QStringLiteral("PasteBookAction"))->trigger();
    EXPECT_TRUE(shows(PuzzleBook().problems()[2]));
    // The code named the stored five, so the book changes from easy to the one a default-built
    // BookId compares equal to.
    EXPECT_EQ(m_form.currentBookId(), BookId{});
}

// --- Puzzles on paper ---------------------------------------------------------------------------

TEST_F(BooksTest, CtrlPOffersTheBookAndNumberInPlayAndReachesThePreview) {
    m_form.setBook(Level::Hard);
    askAndWait(QStringLiteral("123"));
    // Focus is moved off the number box before Ctrl+P, as for Ctrl+C and Ctrl+V.
    find(QStringLiteral("Command2"))->setFocus();
    QTest::keyClick(&m_form, Qt::Key_P, Qt::ControlModifier);
    auto* dialog = m_form.findChild<PrintDialog*>(QStringLiteral("PrintDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("PrintBook"))->currentText(),
              QStringLiteral("むずかしい"));
    EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("PrintFrom"))->value(), 123);
    dialog->findChild<QSpinBox*>(QStringLiteral("PrintCount"))->setValue(3);
    // Index 1 of the per-page box gives two puzzles a page, as job() reports below.
    dialog->findChild<QComboBox*>(QStringLiteral("PrintPerPage"))->setCurrentIndex(1);
    dialog->findChild<QCheckBox*>(QStringLiteral("PrintAnswers"))->setChecked(true);
    const PrintJob job = dialog->job();
    ASSERT_EQ(job.puzzles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each puzzle of the job is named by its book and number, counting up from the number in
        // the box.
        EXPECT_EQ(job.puzzles[i].title, QStringLiteral("むずかしい 第%1問").arg(123 + i));
        EXPECT_EQ(job.puzzles[i].code, QStringLiteral("irodorin:hard:%1").arg(123 + i));
        EXPECT_EQ(job.puzzles[i].problem.givens, generate(Level::Hard, 123 + i).givens);
    }
    EXPECT_EQ(job.perPage, 2);
    EXPECT_TRUE(job.answers);

    // The standard book holds five: no more follow its last.
    dialog->findChild<QComboBox*>(QStringLiteral("PrintBook"))->setCurrentIndex(0);
    // With the stored five chosen, the first number cannot pass 5, and starting at 4 leaves room
    // for only 4 and 5.
    EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("PrintFrom"))->maximum(), 5);
    dialog->findChild<QSpinBox*>(QStringLiteral("PrintFrom"))->setValue(4);
    EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("PrintCount"))->maximum(), 2);

    QString opened;
    // Queued before the click, this runs once the preview's modal loop handles events; it records
    // the modal's name and closes it, which lets click() return.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    dialog->findChild<QPushButton*>(QStringLiteral("PreviewButton"))->click();
    EXPECT_EQ(opened, QStringLiteral("QtPrintPreview"));
    dialog->close();

    // The puzzle of the day in play is printed under its date; the one after it under its number.
    m_form.playDaily(CalendarDate{2027, 1, 4});
    ASSERT_TRUE(waitFor([&] { return shows(generate(Level::Easy, 500'004)); }));
    ASSERT_TRUE(activated(m_form));
    QTest::keyClick(&m_form, Qt::Key_P, Qt::ControlModifier);
    // The same dialog is reused by the second Ctrl+P, so the pointer found earlier still reaches
    // it.
    dialog->findChild<QSpinBox*>(QStringLiteral("PrintCount"))->setValue(2);
    const PrintJob day = dialog->job();
    ASSERT_EQ(day.puzzles.size(), 2u);
    EXPECT_EQ(day.puzzles[0].title, QStringLiteral("今日の問題 2027年1月4日"));
    // The puzzle after the day's is named by its book and number, not by the date.
    EXPECT_EQ(day.puzzles[1].title, QStringLiteral("やさしい 第500005問"));
    dialog->close();
}

// The grid as printed: given cells in their colours, empty ones white, with thick lines between
// the blocks.
TEST_F(BooksTest, APrintedGridShowsTheGivensInTheirColoursAndEmptyCellsWhite) {
    // The grid is painted alone into a white image, so its pixels can be read back.
    QImage page(900, 1200, QImage::Format_RGB32);
    page.fill(Qt::white);
    const Problem problem = PuzzleBook().problems()[0];
    {
        QPainter painter(&page);
        paintPuzzle(painter, QRectF(0, 0, 900, 1200),
                    {problem, QStringLiteral("標準 第1問"), QStringLiteral("irodorin:standard:1")},
                    false);
    }
    // 100 pixels a cell; a point near the corner of each cell misses its digit.
    for (int i = 0; i < CELL_COUNT; ++i) {
        SCOPED_TRACE(i);
        // Cell i sits at column i % 9 and row i / 9; for cell 10 the point is (120, 120).
        const QColor at = page.pixelColor((i % 9) * 100 + 20, (i / 9) * 100 + 20);
        const Digit given = problem.givens[i];
        EXPECT_EQ(at,
                  given == 0 ? QColor(Qt::white) : paletteColor(static_cast<char>('0' + given)));
    }
    // A thick line between the third and fourth columns, a thin one between the first two.
    const auto darkWidth = [&](int fromX, int y) {
        int width = 0;
        for (int x = fromX - 8; x <= fromX + 8; ++x) {
            // Counts pixels darker than lightness 60 across 17 columns around `fromX` on one row,
            // giving the width of a line there.
            if (page.pixelColor(x, y).lightness() < 60) ++width;
        }
        return width;
    };
    // At y = 50 (first row) x = 300 lies between the third and fourth columns; at y = 450 x = 100
    // lies between the first two.
    EXPECT_GT(darkWidth(300, 50), darkWidth(100, 450));
}

TEST_F(BooksTest, CtrlVInTheNumberBoxStillPastesIntoTheBox) {
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    auto* box = find<QLineEdit>(QStringLiteral("Text1"));
    box->setFocus();
    box->clear();
    // The spy shows the box's own paste reached no book paste; handling events once lets any
    // refusal from the shelf arrive before the count is checked.
    QSignalSpy failed(shelf(), &Shelf::failed);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("42"));
    QCoreApplication::processEvents();
    EXPECT_EQ(failed.count(), 0);
    // The book is still the stored five, so Ctrl+V in the box changed nothing but the box.
    EXPECT_EQ(m_form.currentBookId().kind, BookId::Kind::Standard);
}

// --- Kept games ---------------------------------------------------------------------------------

TEST_F(BooksTest, ARestoredBookGivesItsProblemEvenWhenTheFileIsGone) {
    const Problem problem = generate(Level::Medium, 3);
    const BookId id{BookId::Kind::File, Level::Easy, m_folder.filePath("gone.sdm").toStdString()};
    // The file is never read here: the restored problem under number 12 is kept and set from the
    // box.
    m_form.restoreBook(id, 12, problem);
    EXPECT_EQ(m_form.currentBookId(), id);
    EXPECT_TRUE(m_form.windowTitle().startsWith(CAPTION + QStringLiteral(" ― gone.sdm ― ")));
    setProblem(QStringLiteral("12"));
    EXPECT_TRUE(shows(problem));

    // Givens that lost their one solution (a kept file written by hand) have no grade to show.
    Problem many;
    many.solution = *gridFromText(GOOD_SOLUTION);
    m_form.restoreBook(BookId{BookId::Kind::Clipboard, Level::Easy, {}}, 1, many);
    // Without a single solution the restored paste gets no grade in the title.
    EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― 貼り付け"));
    setProblem(QStringLiteral("1"));
    EXPECT_TRUE(shows(std::string(81, '0'), GOOD_SOLUTION));

    const BookId graded{BookId::Kind::Graded, Level::Hard, {}};
    m_form.restoreBook(graded, 40, generate(Level::Hard, 40));
    EXPECT_EQ(m_form.currentBookId(), graded);
    EXPECT_EQ(m_form.windowTitle(), CAPTION + QStringLiteral(" ― むずかしい"));
    setProblem(QStringLiteral("40"));
    EXPECT_TRUE(shows(generate(Level::Hard, 40)));
}

// The file of a restored game is indexed again before its other puzzles play. A number asked
// for meanwhile waits for the index; with the file gone, it is refused. Either way the restored
// game, its mistake and its clock stand until another puzzle is really set.
TEST_F(BooksTest, ARestoredFileBookWaitsForItsIndexAndSaysWhenTheFileIsGone) {
    const Problem problem = generate(Level::Medium, 3);
    // Restores, sets the problem and makes one mistake, then restores again, as a kept game comes
    // back on launch with its file not yet indexed.
    const auto restoreWithAMistake = [&](const BookId& id, double number) {
        m_form.restoreBook(id, number, problem);
        setProblem(QString::number(number));
        ASSERT_TRUE(shows(problem));
        const std::string givens = gridText(problem.givens);
        const std::string solution = gridText(problem.solution);
        const auto empty = static_cast<int>(givens.find('0'));
        // The first empty cell gets swatch 1 when its answer is 1 and swatch 0 otherwise, so the
        // colour placed is wrong and counts a mistake.
        click(swatch(solution[empty] == '1' ? 1 : 0));
        click(cell(empty));
        ASSERT_EQ(text(QStringLiteral("Text2")), QStringLiteral("1"));
        // As a kept game comes back: the book restored, its index not yet read.
        m_form.restoreBook(id, number, problem);
    };

    const QString kept =
        write(QByteArray::fromStdString(gridText(problem.givens) + "\n" + GOOD + "\n"),
              QStringLiteral("kept.sdm"));
    restoreWithAMistake(BookId{BookId::Kind::File, Level::Easy, kept.toStdString()}, 1);
    BoardState before = board();
    pressSetProblem(QStringLiteral("2"));
    // Right after the press, before any event is handled, the restored game, its mistake and its
    // clock still stand.
    EXPECT_EQ(board(), before);
    EXPECT_TRUE(waitFor([&] { return shows(GOOD, GOOD_SOLUTION); }));

    const QString gone = QStringLiteral("gone.sdm が見つかりません");
    restoreWithAMistake(
        BookId{BookId::Kind::File, Level::Easy, m_folder.filePath("gone.sdm").toStdString()}, 12);
    // Both the next number and number 1 wait for the index and are refused once the file is found
    // gone.
    for (const char* number : {"13", "1"}) {
        SCOPED_TRACE(number);
        before = board();
        pressSetProblem(QString::fromUtf8(number));
        EXPECT_EQ(board(), before);
        EXPECT_TRUE(waitFor([&] { return message() == gone; })) << message().toStdString();
        EXPECT_TRUE(shows(problem));
        EXPECT_EQ(text(QStringLiteral("Text2")), QStringLiteral("1"));
        // The message line is cleared so the next round's wait sees a new refusal instead of this
        // one.
        find<QLabel>(QStringLiteral("Label3"))->clear();
    }
}

}  // namespace
}  // namespace irodorin
