// The game kept between runs, through the real window: the hint, Ctrl+R bringing a game back
// exactly, bad files, the records after completions, their table, and the new-best announcement.
#include "commands/keeper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commands/records_dialog.h"
#include "commands/solves_chart.h"
#include "desktop/signal_watch.h"
#include "engine/generator.h"
#include "engine/grid.h"
#include "kept/kept_file.h"
#include "kept/records.h"
#include "kept/saved_game.h"
#include "kept/solves.h"
#include "speech/announcer.h"
#include "speech/hint_words.h"
#include "testing/window_driver.h"
#include "window/form1.h"

namespace irodorin {
namespace {

const Problem PROBLEM_1 = PuzzleBook().problems()[0];

// A window of its own for each step of a test, on private XDG folders named before any window
// asks where to keep its files.
class KeepingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_home.path() + "/state"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/data"));
        m_paths = KeptPaths::fromEnvironment();
    }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_DATA_HOME");
    }

    std::unique_ptr<Form1> open() {
        auto form = std::make_unique<Form1>(nullptr, nullptr, &m_paths);
        EXPECT_TRUE(WindowDriver::shownAndActive(*form));
        return form;
    }
    // As the player closes it: the window saves before it goes.
    static void close(std::unique_ptr<Form1>& form) {
        form->close();
        form.reset();
    }

    static void tick(Form1& form) {
        QMetaObject::invokeMethod(form.findChild<QTimer*>(QStringLiteral("Timer1")), "timeout");
    }
    static void fill(Form1& form, int cell) {
        WindowDriver window(form);
        window.click(window.swatch(PROBLEM_1.solution[cell] - 1));
        window.click(window.cell(cell));
    }
    static std::vector<int> greyCells() {
        std::vector<int> cells;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (PROBLEM_1.givens[i] == 0) cells.push_back(i);
        }
        return cells;
    }
    // Problem 1 to its end, `seconds` into it.
    static void solve(Form1& form, int seconds) {
        WindowDriver(form).setProblem(QStringLiteral("1"));
        for (int i = 0; i < seconds; ++i) tick(form);
        for (const int cell : greyCells()) fill(form, cell);
    }

    std::unique_ptr<Form1> resumed(const GameState& state);
    static QWidget* boardOf(Form1& form) {
        return form.findChild<QWidget*>(QStringLiteral("Board"));
    }

    bool savedGameExists() const { return std::filesystem::exists(m_paths.savedGame); }
    static QMenu* openMenu(Form1& form) {
        const QPoint background{150, 430};
        QTest::mousePress(form.windowHandle(), Qt::RightButton, {}, background);
        QTest::mouseRelease(form.windowHandle(), Qt::RightButton, {}, background);
        return form.findChild<QMenu*>(QStringLiteral("GameMenu"));
    }

    QTemporaryDir m_home;
    KeptPaths m_paths;
};

// Every control a player sees, by name: colours of the panels and texts of the boxes.
struct Picture {
    std::vector<QColor> colours;
    std::vector<bool> shown;
    QStringList texts;
    bool timerRunning;
    QImage image;
};

Picture pictureOf(Form1& form) {
    WindowDriver window(form);
    Picture picture;
    for (const QString& prefix : {QStringLiteral("Picture1(%1)"), QStringLiteral("Picture3(%1)")}) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            const Panel* panel = window.find<Panel>(prefix.arg(i));
            picture.colours.push_back(WindowDriver::colorOf(panel));
            picture.shown.push_back(panel->isVisibleTo(&form));
        }
    }
    for (int k = 0; k < SWATCH_COUNT; ++k)
        picture.colours.push_back(WindowDriver::colorOf(window.swatch(k)));
    for (int k = 0; k < 2 * 4; ++k) {
        const QString name = QStringLiteral("Picture%1(%2)").arg(5 + k / 4).arg(k % 4);
        if (auto* line = form.findChild<Panel*>(name))
            picture.colours.push_back(WindowDriver::colorOf(line));
    }
    for (const char* name : {"Text1", "Text2", "Text3", "Label3"}) {
        picture.texts += window.text(QString::fromLatin1(name));
    }
    picture.timerRunning = window.timer()->isActive();
    // Where the focus was is the window's, not the game's; the same button holds it in both, so a
    // text box's caret cannot blink into the picture.
    window.find(QStringLiteral("Command1"))->setFocus();
    picture.image = form.grab().toImage();
    return picture;
}

TEST_F(KeepingTest, WithoutASavedGameTheWindowStartsAsEver) {
    Form1 plain;
    auto form = open();
    EXPECT_EQ(WindowDriver(*form).text(QStringLiteral("Label3")), QString());
    const QImage kept = form->grab().toImage();
    ASSERT_TRUE(WindowDriver::shown(plain));
    EXPECT_TRUE(kept == plain.grab().toImage());
    // Only a look at the saved game's place: nothing is made at start.
    EXPECT_FALSE(std::filesystem::exists(m_home.path().toStdString() + "/state"));
    EXPECT_FALSE(std::filesystem::exists(m_home.path().toStdString() + "/data"));

    // Nothing to resume: the item is there, greyed, and the key does nothing.
    QMenu* menu = openMenu(*form);
    ASSERT_NE(menu, nullptr);
    // After the marks, the pause and the books; then the notes, the colour sets, the languages
    // and the greyed hint.
    ASSERT_EQ(menu->actions().size(), 9);
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("前回の続き"));
    EXPECT_EQ(menu->actions()[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_FALSE(menu->actions()[3]->isEnabled());
    EXPECT_EQ(menu->actions()[4]->text(), QStringLiteral("記録"));
    EXPECT_EQ(menu->actions()[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    menu->close();
    const QImage before = form->grab().toImage();
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(form->grab().toImage() == before);
    EXPECT_FALSE(form->resume());
}

// A game closed in the middle comes back with Ctrl+R as it stood, under the pause cover, and
// its clock goes on from the saved seconds.
TEST_F(KeepingTest, CtrlRBringsTheLastGameBackExactlyPaused) {
    Picture before;
    {
        auto form = open();
        WindowDriver window(*form);
        window.setProblem(QStringLiteral("1"));
        fill(*form, greyCells()[0]);
        fill(*form, greyCells()[1]);
        for (int i = 0; i < 3; ++i) tick(*form);
        window.click(window.swatch(0));
        window.click(window.cell(greyCells()[3]));  // a mistake, unless red is its colour
        window.click(QStringLiteral("Command2"));   // the answers shown
        window.click(window.swatch(6));
        QTest::keyClick(form.get(), Qt::Key_Pause);
        before = pictureOf(*form);
        ASSERT_EQ(before.texts[3], QStringLiteral("お手つきは１０回までです。"));
        close(form);
    }
    ASSERT_TRUE(savedGameExists());

    auto form = open();
    WindowDriver window(*form);
    EXPECT_EQ(window.text(QStringLiteral("Label3")),
              QStringLiteral("前回の続きがあります（Ctrl+R）"));
    QMenu* menu = openMenu(*form);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[3]->isEnabled());
    menu->close();
    ASSERT_TRUE(WindowDriver::activated(*form));

    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    const Picture after = pictureOf(*form);
    EXPECT_EQ(after.colours, before.colours);
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_FALSE(after.timerRunning);
    EXPECT_TRUE(after.image == before.image) << "the window's picture differs";
    // Once brought back, it is not offered again.
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("ResumeAction"))->isEnabled());

    QTest::keyClick(form.get(), Qt::Key_Pause);
    EXPECT_TRUE(window.timer()->isActive());
    tick(*form);
    EXPECT_EQ(window.text(QStringLiteral("Text3")), QStringLiteral(" 0: 0: 4"));
}

// Two windows: while this one offered the game it found at start, another brought it back and
// played it on, or finished it. Ctrl+R here brings what the file holds now, or nothing at all,
// so that no game is played, or counted, twice.
TEST_F(KeepingTest, CtrlRBringsBackTheGameAsItIsNowNotAsItWasAtStart) {
    const int later = greyCells()[5];
    const struct {
        const char* name;
        // What the other window did to the file.
        std::function<void(const SavedGameFile&)> elsewhere;
        bool resumed;
    } rows[] = {
        {"finished elsewhere", [](const SavedGameFile& file) { EXPECT_EQ(file.remove(), ""); },
         false},
        {"played on elsewhere",
         [&](const SavedGameFile& file) {
             SavedGame game = *file.load();
             game.state.cells[later] = PROBLEM_1.solution[later];
             EXPECT_EQ(file.save(game), "");
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            auto form = open();
            WindowDriver(*form).setProblem(QStringLiteral("1"));
            fill(*form, greyCells()[0]);
            close(form);
        }
        auto form = open();
        WindowDriver window(*form);
        ASSERT_TRUE(form->findChild<QAction*>(QStringLiteral("ResumeAction"))->isEnabled());
        row.elsewhere(SavedGameFile(m_paths.savedGame));
        const auto board = [&] {
            std::vector<QColor> colours;
            for (int i = 0; i < CELL_COUNT; ++i)
                colours.push_back(WindowDriver::colorOf(window.cell(i)));
            return colours;
        };
        const std::vector<QColor> before = board();

        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(form->resume(), false) << "offered twice";
        EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("ResumeAction"))->isEnabled());
        EXPECT_NE(window.text(QStringLiteral("Label3")), QString::fromUtf8(RESUME_HINT.data()));
        if (row.resumed) {
            for (const int cell : {greyCells()[0], later}) {
                EXPECT_EQ(
                    WindowDriver::colorOf(window.cell(cell)),
                    QColor::fromRgb(static_cast<QRgb>(PALETTE[PROBLEM_1.solution[cell] - 1].rgb)));
            }
        } else {
            EXPECT_EQ(board(), before) << "a game finished elsewhere came back";
            EXPECT_FALSE(savedGameExists());
        }
        close(form);
        std::filesystem::remove(m_paths.savedGame);
    }
}

TEST_F(KeepingTest, BadSavedGamesAreNamedSetAsideAndTheWindowStartsAsEver) {
    SavedGame complete;
    complete.problemNumber = "1";
    complete.state.problem = PROBLEM_1;
    complete.state.cells = PROBLEM_1.solution;
    const struct {
        const char* name;
        std::string text;
        const char* fault;
    } rows[] = {
        {"not JSON", "{\"format\":", "not JSON, or cut short"},
        {"a complete board", savedGameText(complete), "the board is complete"},
        {"a newer version", R"({"format":"irodorin-saved-game","version":7})",
         "written by a newer version of the game"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::create_directories(std::filesystem::path(m_paths.savedGame).parent_path());
        {
            std::FILE* file = std::fopen(m_paths.savedGame.c_str(), "wb");
            std::fwrite(row.text.data(), 1, row.text.size(), file);
            std::fclose(file);
        }
        testing::internal::CaptureStderr();
        auto form = open();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "irodorin: " + m_paths.savedGame + ": " + row.fault + "\n");
        EXPECT_EQ(WindowDriver(*form).text(QStringLiteral("Label3")), QString());
        EXPECT_FALSE(form->resume());
        EXPECT_FALSE(savedGameExists());
        EXPECT_TRUE(std::filesystem::exists(m_paths.savedGame + ".bad"));
        std::filesystem::remove(m_paths.savedGame + ".bad");
    }
}

// A bad saved game that cannot be moved aside (every name for it taken) is neither written over
// by the next save nor removed when the game ends.
TEST_F(KeepingTest, ABadSavedGameThatCannotBeMovedAsideIsLeftAlone) {
    std::filesystem::create_directories(std::filesystem::path(m_paths.savedGame).parent_path());
    const auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    const auto read = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    write(m_paths.savedGame, "{\"format\":");
    for (int n = 0; n < 1000; ++n) {
        std::string aside = m_paths.savedGame + ".bad";
        if (n > 0) aside += '.' + std::to_string(n);
        write(aside, "old");
    }
    testing::internal::CaptureStderr();
    auto form = open();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.substr(0, said.find('\n')),
              "irodorin: " + m_paths.savedGame + ": not JSON, or cut short");
    WindowDriver(*form).setProblem(QStringLiteral("1"));
    fill(*form, greyCells()[0]);
    form->flushKept();
    EXPECT_EQ(read(m_paths.savedGame), "{\"format\":");
    solve(*form, 1);
    close(form);
    EXPECT_EQ(read(m_paths.savedGame), "{\"format\":");
    EXPECT_EQ(RecordsFile(m_paths.records).load().size(), 1u) << "the completion was lost";
}

// The saved game goes when its game ends; a completion goes into the records, and a faster one
// is read out as a new best while the message stays the game's own.
TEST_F(KeepingTest, CompletionsGoIntoTheRecordsAndAFasterOneIsANewBest) {
    auto form = open();
    auto* announcer = form->findChild<Announcer*>();
    ASSERT_NE(announcer, nullptr);
    QSignalSpy announced(announcer, &Announcer::announced);

    solve(*form, 5);
    form->flushKept();
    EXPECT_FALSE(savedGameExists());
    std::vector<Record> records = RecordsFile(m_paths.records).load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].book, "standard");
    EXPECT_EQ(records[0].number, 1);
    EXPECT_EQ(records[0].bestSeconds, 5);
    EXPECT_EQ(records[0].solves, 1);
    EXPECT_EQ(records[0].date, QDate::currentDate().toString(Qt::ISODate).toStdString());

    solve(*form, 2);
    form->flushKept();
    EXPECT_EQ(WindowDriver(*form).text(QStringLiteral("Label3")),
              QStringLiteral("正解です。時間は 0: 0: 2でした。"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return announcer->text().contains(
            QStringLiteral("新記録です。これまでの記録は 0: 0: 5でした。"));
    }));
    records = RecordsFile(m_paths.records).load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bestSeconds, 2);
    EXPECT_EQ(records[0].solves, 2);

    // A slower one is no news.
    announced.clear();
    solve(*form, 9);
    form->flushKept();
    QTest::qWait(50);
    for (const QList<QVariant>& said : announced) {
        EXPECT_FALSE(said[0].toString().contains(QStringLiteral("新記録")))
            << said[0].toString().toStdString();
    }
}

// A game of a graded book, of a puzzle file (also one deleted since) and of a paste comes back in
// its own book, under the title it had, and its completion is recorded under that book.
TEST_F(KeepingTest, AGameOfEveryBookComesBackInItsBookAndIsRecordedThere) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Problem stored2 = PuzzleBook().problems()[1];
    const QString file = folder.path() + QStringLiteral("/週末.sdm");
    const auto writeFile = [&] {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("# two puzzles\n");
        out.write((gridText(PROBLEM_1.givens) + "\n" + gridText(stored2.givens) + "\n").c_str());
    };
    const auto openFile = [&](Form1& form) {
        form.openBook(file);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentBookId().kind == BookId::Kind::File; },
                                    30000));
        WindowDriver(form).setProblem(QStringLiteral("2"));
    };
    const struct {
        const char* name;
        std::function<void(Form1&)> play;
        Problem problem;
        BookId::Kind kind;
        bool fileGone;
        Record record;
    } rows[] = {
        {"graded",
         [](Form1& form) {
             form.setBook(Level::Hard);
             WindowDriver(form).setProblem(QStringLiteral("7"));
         },
         generate(Level::Hard, 7), BookId::Kind::Graded, false,
         Record{"hard", 7, "", "", 0, "", 1}},
        {"file", openFile, stored2, BookId::Kind::File, false,
         Record{std::string(OUTSIDE_BOOK_KEY), 0, gridText(stored2.givens), "週末.sdm", 0, "", 1}},
        {"file gone", openFile, stored2, BookId::Kind::File, true,
         Record{std::string(OUTSIDE_BOOK_KEY), 0, gridText(stored2.givens), "週末.sdm", 0, "", 1}},
        {"paste",
         [](Form1& form) {
             QGuiApplication::clipboard()->setText(
                 QString::fromStdString(gridText(PROBLEM_1.givens)));
             form.findChild<QAction*>(QStringLiteral("PasteBookAction"))->trigger();
         },
         PROBLEM_1, BookId::Kind::Clipboard, false,
         Record{std::string(OUTSIDE_BOOK_KEY), 0, gridText(PROBLEM_1.givens), "貼り付け", 0, "",
                1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(m_paths.records);
        writeFile();
        const auto colourOf = [](Form1& form, int cell) {
            return WindowDriver::colorOf(WindowDriver(form).cell(cell));
        };
        const auto hasGivens = [&](Form1& form) {
            for (int i = 0; i < CELL_COUNT; ++i) {
                const Digit given = row.problem.givens[i];
                const QColor want =
                    given == 0 ? QColor::fromRgb(static_cast<QRgb>(EMPTY_CELL_COLOR.rgb))
                               : QColor::fromRgb(static_cast<QRgb>(PALETTE[given - 1].rgb));
                if (colourOf(form, i) != want) return false;
            }
            return true;
        };
        std::vector<int> grey;
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (row.problem.givens[i] == 0) grey.push_back(i);
        }
        const auto fillCell = [&](Form1& form, int cell) {
            WindowDriver window(form);
            window.click(window.swatch(row.problem.solution[cell] - 1));
            window.click(window.cell(cell));
        };

        QString title;
        {
            auto form = open();
            row.play(*form);
            ASSERT_TRUE(QTest::qWaitFor([&] { return hasGivens(*form); }, 30000));
            fillCell(*form, grey[0]);
            for (int i = 0; i < 3; ++i) tick(*form);
            title = form->windowTitle();
            EXPECT_NE(title, QStringLiteral("quillmereギャラリー　イロドリン"));
            close(form);
        }
        if (row.fileGone) {
            ASSERT_TRUE(QFile::remove(file));
        }

        auto form = open();
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(form->currentBookId().kind, row.kind);
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(WindowDriver(*form).text(QStringLiteral("Text3")), QStringLiteral(" 0: 0: 3"));
        QTest::keyClick(form.get(), Qt::Key_Pause);
        for (const int cell : grey) {
            if (cell != grey[0]) fillCell(*form, cell);
        }
        EXPECT_TRUE(WindowDriver(*form)
                        .text(QStringLiteral("Label3"))
                        .startsWith(QStringLiteral("正解です。")));
        form->flushKept();
        EXPECT_FALSE(savedGameExists());
        std::vector<Record> records = RecordsFile(m_paths.records).load();
        ASSERT_EQ(records.size(), 1u);
        Record want = row.record;
        want.bestSeconds = 3;
        want.date = records[0].date;
        if (want.number == 0) want.number = records[0].number;
        EXPECT_EQ(records[0], want);
    }
}

// The day's puzzle is brought back on any later day as the puzzle of its own date, and a problem
// of the same book and number set by hand stays a plain problem of the book.
TEST_F(KeepingTest, APuzzleOfTheDayComesBackAsThatDaysPuzzle) {
    const Problem daily = generate(Level::Easy, 500'004);
    const QString caption = QStringLiteral("quillmereギャラリー　イロドリン");
    const struct {
        const char* name;
        bool asDaily;
        QString title;
    } rows[] = {
        {"the day's", true, caption + QStringLiteral(" ― 今日の問題 2027年1月4日")},
        {"typed", false, caption + QStringLiteral(" ― やさしい")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            auto form = open();
            if (row.asDaily) {
                form->playDaily(CalendarDate{2027, 1, 4});
            } else {
                form->setBook(Level::Easy);
                WindowDriver(*form).setProblem(QStringLiteral("500004"));
            }
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return WindowDriver(*form).text(QStringLiteral("Text1")) == "500004"; },
                30000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->windowTitle() == row.title; }, 30000))
                << form->windowTitle().toStdString();
            int grey = 0;
            while (daily.givens[grey] != 0) ++grey;
            WindowDriver window(*form);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return WindowDriver::colorOf(window.cell(grey)) ==
                           QColor::fromRgb(static_cast<QRgb>(EMPTY_CELL_COLOR.rgb));
                },
                30000));
            window.click(window.swatch(daily.solution[grey] - 1));
            window.click(window.cell(grey));
            close(form);
        }
        const std::optional<SavedGame> saved = SavedGameFile(m_paths.savedGame).load();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->daily, row.asDaily);

        auto form = open();
        EXPECT_TRUE(form->resume());
        EXPECT_EQ(form->windowTitle(), row.title);
        EXPECT_EQ(WindowDriver(*form).text(QStringLiteral("Text1")), QStringLiteral("500004"));
        EXPECT_EQ(form->currentBookId(), (BookId{BookId::Kind::Graded, Level::Easy, {}}));
        close(form);
    }
}

TEST_F(KeepingTest, TenMistakesRemoveTheSavedGameAndANewProblemLeavesItUntilPlayed) {
    auto form = open();
    WindowDriver window(*form);
    window.setProblem(QStringLiteral("1"));
    fill(*form, greyCells()[0]);
    form->flushKept();
    ASSERT_TRUE(savedGameExists());
    const std::string first = readSavedGame([&] {
                                  std::ifstream file(m_paths.savedGame);
                                  return std::string(std::istreambuf_iterator<char>(file), {});
                              }())
                                  .game->problemNumber;
    EXPECT_EQ(first, "1");

    // Setting problem 2 leaves the file of problem 1 until problem 2 is played, however long
    // its clock runs.
    window.setProblem(QStringLiteral("2"));
    for (int i = 0; i < 2; ++i) tick(*form);
    form->flushKept();
    EXPECT_EQ(SavedGameFile(m_paths.savedGame).load()->problemNumber, "1");
    window.click(window.swatch(0));
    window.click(window.cell(1));
    form->flushKept();
    EXPECT_EQ(SavedGameFile(m_paths.savedGame).load()->problemNumber, "2");

    for (int i = 0; i < 12; ++i) window.click(window.cell(0));
    form->flushKept();
    EXPECT_FALSE(savedGameExists());
}

// A note or a hint is the player's work on the new problem, as a judged move is: the saved game
// of the one before gives way to it, notes and count kept.
TEST_F(KeepingTest, ANoteOrAHintOnANewProblemTakesThePlaceOfTheSavedGame) {
    const struct {
        const char* name;
        std::function<void(Form1&)> play;
    } rows[] = {
        {"notes",
         [](Form1& form) {
             form.findChild<QAction*>(QStringLiteral("FillCandidatesAction"))->trigger();
         }},
        {"a hint", [](Form1& form) { QTest::keyClick(boardOf(form), Qt::Key_H); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(m_paths.savedGame);
        auto form = open();
        WindowDriver window(*form);
        window.setProblem(QStringLiteral("1"));
        fill(*form, greyCells()[0]);
        form->flushKept();
        window.setProblem(QStringLiteral("2"));
        tick(*form);
        form->flushKept();
        ASSERT_EQ(SavedGameFile(m_paths.savedGame).load()->problemNumber, "1");
        boardOf(*form)->setFocus(Qt::TabFocusReason);
        row.play(*form);
        form->flushKept();
        const std::optional<SavedGame> saved = SavedGameFile(m_paths.savedGame).load();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->problemNumber, "2");
        EXPECT_TRUE(saved->state.notes != Notes{} || saved->state.hints == 1);
        close(form);
    }
}

// A window destroyed without a close (its owner gone first) still keeps the move the throttle
// was holding back.
TEST_F(KeepingTest, AWindowDestroyedWithoutACloseKeepsItsLastMove) {
    auto form = open();
    WindowDriver(*form).setProblem(QStringLiteral("1"));
    fill(*form, greyCells()[0]);
    fill(*form, greyCells()[1]);
    form.reset();
    const std::optional<SavedGame> saved = SavedGameFile(m_paths.savedGame).load();
    ASSERT_TRUE(saved.has_value());
    for (const int cell : {greyCells()[0], greyCells()[1]}) {
        EXPECT_EQ(saved->state.cells[cell], PROBLEM_1.solution[cell]) << cell;
    }
}

TEST_F(KeepingTest, CtrlTShowsTheRecordsAsATable) {
    RecordsFile file(m_paths.records);
    file.complete(
        recordOf({BookId::Kind::Graded, Level::Medium, ""}, 12, PROBLEM_1, 3725, "2026-01-02"));
    file.complete(recordOf({}, 2, PROBLEM_1, 75, "2026-03-04"));
    auto form = open();
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    auto* dialog = form->findChild<RecordsDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }));
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("RecordsTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->accessibleName().isEmpty());
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers += table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"問題集", "問題", "最高記録", "日付", "回数"}));
    ASSERT_EQ(table->rowCount(), 2);
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) cells += table->item(r, c)->text();
        rows += cells.join('|');
    }
    EXPECT_EQ(rows,
              (QStringList{"標準|2| 0: 1: 15|2026-03-04|1", "ふつう|12| 1: 2: 5|2026-01-02|1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// Another copy of the game stopped (Ctrl+Z) while it holds the records' lock stops neither the
// table nor the close here: the table comes, without the time the lock kept out, and that time
// is written once the lock is free again.
TEST_F(KeepingTest, ARecordsLockHeldElsewhereStopsNeitherTheTableNorTheClose) {
    ASSERT_EQ(ensureFolder(folderOf(m_paths.records)), "");
    const int other =
        ::open((m_paths.records + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    auto form = open();
    solve(*form, 5);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    auto* dialog = form->findChild<RecordsDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 20000));
    EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("RecordsTable"))->rowCount(), 0);
    ::close(other);
    close(form);
    const std::vector<Record> records = RecordsFile(m_paths.records).load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bestSeconds, 5);
}

// Every solve is kept, helped ones too, each with its book, time, mistakes and hints; Ctrl+T
// then Ctrl+Tab shows them by book, and Tab brings the focus to a chart that says what it shows.
TEST_F(KeepingTest, EverySolveIsKeptAndShownByBookOnTheStatisticsPage) {
    auto form = open();
    solve(*form, 5);
    WindowDriver(*form).setProblem(QStringLiteral("1"));
    for (int i = 0; i < 9; ++i) tick(*form);
    boardOf(*form)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(boardOf(*form), Qt::Key_H);
    for (const int cell : greyCells()) {
        if (WindowDriver(*form).cell(cell)->color() == EMPTY_CELL_COLOR) fill(*form, cell);
    }
    // A puzzle of its own, pasted: the same givens as a book's problem would be that problem.
    const Problem pasted = PuzzleBook().problems()[1];
    std::vector<int> pastedGrey;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (pasted.givens[i] == 0) pastedGrey.push_back(i);
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(gridText(pasted.givens)));
    form->findChild<QAction*>(QStringLiteral("PasteBookAction"))->trigger();
    // The paste is read and checked off the window's thread: its problem is set when it is done.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return WindowDriver(*form).cell(pastedGrey[0])->color() == EMPTY_CELL_COLOR; },
        30000));
    for (int i = 0; i < 4; ++i) tick(*form);
    for (const int cell : pastedGrey) {
        WindowDriver window(*form);
        window.click(window.swatch(pasted.solution[cell] - 1));
        window.click(window.cell(cell));
    }
    form->flushKept();
    const std::vector<Solve> solves = SolvesFile(m_paths.solves).load();
    ASSERT_EQ(solves.size(), 3u);
    const struct {
        std::string book;
        std::int16_t seconds;
        std::int16_t hints;
        std::string name;
    } WANT[] = {{"standard", 5, 0, ""}, {"standard", 9, 1, ""}, {"outside", 4, 0, "貼り付け"}};
    for (std::size_t i = 0; i < solves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(solves[i].book, WANT[i].book);
        EXPECT_EQ(solves[i].number, 1);
        EXPECT_EQ(solves[i].seconds, WANT[i].seconds);
        EXPECT_EQ(solves[i].hints, WANT[i].hints);
        EXPECT_EQ(solves[i].mistakes, 0);
        EXPECT_EQ(solves[i].name, WANT[i].name);
        EXPECT_EQ(solves[i].date, QDate::currentDate().toString(Qt::ISODate).toStdString());
    }

    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    auto* dialog = form->findChild<RecordsDialog*>();
    ASSERT_NE(dialog, nullptr);
    QList<SolvesChart*> charts;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        charts = dialog->findChildren<SolvesChart*>();
        return dialog->isVisible() && charts.size() == 2 && QApplication::activeWindow() == dialog;
    }));
    auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("RecordsPages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(charts[0]->accessibleName(), QStringLiteral("標準の解いた時間のグラフ"));
    EXPECT_TRUE(charts[0]->accessibleDescription().startsWith(
        QStringLiteral("解いた順に2回の時間を点で示します。最高記録は0: 0: 5")));
    EXPECT_EQ(charts[1]->accessibleName(), QStringLiteral("ほかの問題の解いた時間のグラフ"));
    for (int i = 0; i < 8 && QApplication::focusWidget() != charts[0]; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), charts[0]);
}

// A window showing `state`, brought back with Ctrl+R and resumed, its board focused for keys.
std::unique_ptr<Form1> KeepingTest::resumed(const GameState& state) {
    EXPECT_EQ(SavedGameFile(m_paths.savedGame).save({BookId{}, "1", state}), "");
    auto form = open();
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Pause);
    boardOf(*form)->setFocus(Qt::TabFocusReason);
    return form;
}

// A helped game: its count kept through a close and Ctrl+R, its completion saying so, its solve
// recorded apart with no best time, a later unhelped time the best, and the table's column.
TEST_F(KeepingTest, AHelpedGameIsKeptApartInTheRecords) {
    const auto pressH = [](Form1& form) {
        boardOf(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(boardOf(form), Qt::Key_H);
    };
    {
        auto form = open();
        WindowDriver(*form).setProblem(QStringLiteral("1"));
        for (int i = 0; i < 5; ++i) tick(*form);
        for (int level = 1; level <= 4; ++level) pressH(*form);
        close(form);
    }
    std::ifstream kept(m_paths.savedGame);
    const std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_NE(text.find("\"hints\": 1"), std::string::npos) << text;

    auto form = open();
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Pause);
    WindowDriver window(*form);
    for (const int cell : greyCells()) {
        if (window.cell(cell)->color() == EMPTY_CELL_COLOR) fill(*form, cell);
    }
    form->flushKept();
    EXPECT_EQ(window.text(QStringLiteral("Label3")),
              QStringLiteral("正解です。時間は 0: 0: 5でした。（ヒント1回）"));
    std::vector<Record> records = RecordsFile(m_paths.records).load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].solves, 1);
    EXPECT_EQ(records[0].helped, 1);
    EXPECT_FALSE(records[0].hasBest());

    solve(*form, 7);
    form->flushKept();
    EXPECT_EQ(window.text(QStringLiteral("Label3")),
              QStringLiteral("正解です。時間は 0: 0: 7でした。"));
    records = RecordsFile(m_paths.records).load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bestSeconds, 7);
    EXPECT_EQ(records[0].solves, 2);
    EXPECT_EQ(records[0].helped, 1);

    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    // The table may be filled once the records are read, after the key.
    QTableWidget* table = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        table = form->findChild<QTableWidget*>(QStringLiteral("RecordsTable"));
        return table != nullptr && table->rowCount() == 1;
    }));
    ASSERT_EQ(table->columnCount(), 6);
    EXPECT_EQ(table->horizontalHeaderItem(5)->text(), QStringLiteral("ヒントあり"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral(" 0: 0: 7"));
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("2"));
    EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("1"));
}

// Notes kept with a wrong one: the hint names that cell first, and its fourth level says the
// colour is back.
TEST_F(KeepingTest, AHintNamesAWrongNoteFirst) {
    GameState state;
    state.problem = PROBLEM_1;
    state.cells = PROBLEM_1.givens;
    // Cell 0's colour is maroon (6); its notes leave it out.
    state.notes.masks[0] = noteBit(1) | noteBit(2);
    auto form = resumed(state);
    QWidget* board = boardOf(*form);
    WindowDriver window(*form);
    const QString said[] = {QStringLiteral("1行1列のメモに入るはずの色がありません"),
                            QStringLiteral("1行1列のメモに茶がありません"), QString(),
                            QStringLiteral("1行1列のメモに茶を戻しました")};
    for (const QString& text : said) {
        QTest::keyClick(board, Qt::Key_H);
        if (!text.isEmpty()) {
            EXPECT_EQ(window.text(QStringLiteral("Label3")), text);
        }
    }
    EXPECT_EQ(window.cell(0)->color(), EMPTY_CELL_COLOR);
    EXPECT_EQ(window.text(QStringLiteral("Text2")), QStringLiteral("0"));
}

// A board with no notes, played by H alone until a step needs notes: level 2 says so, level 4
// writes the candidates and makes the step, and no move is ever a mistake.
TEST_F(KeepingTest, AStepThatNeedsNotesOnABoardWithoutThem) {
    GameState state;
    state.problem = generate(Level::Medium, 1);
    state.cells = state.problem.givens;
    auto form = resumed(state);
    QWidget* board = boardOf(*form);
    WindowDriver window(*form);
    const QString needsNotes = needsNotesText();
    bool found = false;
    for (int press = 0; press < 2000 && !found; ++press) {
        QTest::keyClick(board, Qt::Key_H);
        found = window.text(QStringLiteral("Label3")).endsWith(needsNotes);
    }
    ASSERT_TRUE(found);
    QTest::keyClick(board, Qt::Key_H);
    QTest::keyClick(board, Qt::Key_H);
    EXPECT_TRUE(
        window.text(QStringLiteral("Label3")).startsWith(QStringLiteral("候補をすべて書き込み、")));
    EXPECT_TRUE(window.text(QStringLiteral("Label3")).endsWith(QStringLiteral("を消しました。")));
    EXPECT_EQ(window.text(QStringLiteral("Text2")), QStringLiteral("0"));
}

// Each signal that asks the game to stop arrives as an ordinary event, once, with its number.
TEST(SignalWatch, TurnsEachStopSignalIntoAnEvent) {
    SignalWatch watch;
    QSignalSpy received(&watch, &SignalWatch::received);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        received.clear();
        ASSERT_EQ(std::raise(signal), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
        QTest::qWait(20);
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0][0].toInt(), signal);
    }
}

// A handler may still be running on another thread while the watch goes. Its pipe outlives the
// watch, so that no file opened afterwards (the keeper's last save) takes one of its numbers and
// receives the handler's byte.
TEST(SignalWatch, AHandlerRunningLateWritesIntoNoFileOpenedAfter) {
    const auto pipes = [] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            count +=
                std::filesystem::read_symlink(entry.path(), error).string().starts_with("pipe:");
        }
        return count;
    };
    struct sigaction during {};
    int pipesDuring = 0;
    {
        SignalWatch watch;
        ASSERT_EQ(::sigaction(SIGTERM, nullptr, &during), 0);
        pipesDuring = pipes();
    }
    EXPECT_EQ(pipes(), pipesDuring);
    QTemporaryDir folder;
    std::vector<int> files;
    for (int i = 0; i < 8; ++i) {
        const std::string path = folder.filePath(QString::number(i)).toStdString();
        files.push_back(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    }
    std::thread late([&] { during.sa_handler(SIGTERM); });
    late.join();
    for (const int file : files) {
        EXPECT_EQ(::lseek(file, 0, SEEK_END), 0) << "descriptor " << file;
        ::close(file);
    }
}

// Under nohup (SIGHUP) or as a background job of a shell (SIGINT) the game starts with the
// signal ignored; it must go on ignoring it, and leave it ignored when the watch goes.
TEST(SignalWatch, LeavesASignalIgnoredAtStartIgnored) {
    for (const int ignored : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(ignored);
        std::signal(ignored, SIG_IGN);
        {
            SignalWatch watch;
            QSignalSpy received(&watch, &SignalWatch::received);
            ASSERT_EQ(std::raise(ignored), 0);
            ASSERT_EQ(std::raise(SIGTERM), 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
            QTest::qWait(20);
            ASSERT_EQ(received.size(), 1);
            EXPECT_EQ(received[0][0].toInt(), SIGTERM);
        }
        struct sigaction now {};
        ASSERT_EQ(::sigaction(ignored, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        std::signal(ignored, SIG_DFL);
    }
}

}  // namespace
}  // namespace irodorin
