// The remembered choices of number marks and of the book, in a private XDG config folder, and
// every way its file can be bad.
#include "desktop/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

#include "panels/panel.h"
#include "window/form1.h"

namespace irodorin {
namespace {

// Each test has a config folder of its own, named before anything asks Qt for it.
class SettingsTest : public testing::Test {
protected:
    // Setting XDG_CONFIG_HOME here, before any Settings or Form1 is built, sends each test's file
    // into its own temporary folder; the validity check stops a test from running against the
    // player's real config folder.
    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void TearDown() override {
        // Whatever a test did to the files, let the folder be removed.
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        // Unsetting the variable keeps a later test in the same process from reading a folder that
        // QTemporaryDir removes when the fixture ends.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Tests compare Settings::fileName and each error line against this path, so any change to the
    // folder or file name shows up in several tests at once.
    QString folder() const { return m_config.path() + QStringLiteral("/com.example"); }
    QString path() const { return folder() + QStringLiteral("/Irodorin.conf"); }
    // Writes the bytes as the whole file and creates the folder first; a failed ASSERT here leaves
    // only this helper, so callers such as the table check HasFatalFailure themselves.
    void writeFile(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing or unreadable file reads as empty bytes, so a following contains() check fails
    // instead of the test stopping.
    QByteArray readFile() {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QAction* marksAction(Form1& form) {
        return form.findChild<QAction*>(QStringLiteral("MarksAction"));
    }
    // What the player sees: the red swatch with its number, or red only inside its border.
    static bool swatchShowsMark(Form1& form) {
        // Grabs the first swatch as painted and skips its one-pixel border; the first inner pixel
        // that is not pure red means a number is drawn over it, while a plain swatch scans every
        // pixel and returns false.
        const QImage image =
            form.findChild<Panel*>(QStringLiteral("Picture2(0)"))->grab().toImage();
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) {
                if (image.pixelColor(x, y) != QColor(0xFF0000)) return true;
            }
        }
        return false;
    }

    QTemporaryDir m_config;
};

// The whole path is compared, so the test fails if the folder, the file's name or the variable
// that Settings reads changes.
TEST_F(SettingsTest, FileLiesInTheXdgConfigFolderAfterTheApplicationId) {
    const Settings settings;
    EXPECT_EQ(settings.fileName(), path());
}

// Three starts in a row: the first turns marks on through the action and must save marks=true, the
// second must start checked with the number drawn and then turns marks off, and the third must
// read that off.
TEST_F(SettingsTest, ChoiceIsRememberedForTheNextStart) {
    {
        Settings settings;
        EXPECT_FALSE(settings.marksShown());
        Form1 form(&settings);
        EXPECT_FALSE(marksAction(form)->isChecked());
        marksAction(form)->trigger();  // as Ctrl+M and the menu do
        EXPECT_TRUE(settings.marksShown());
    }
    // The file is read only once the first block has ended, and the failure message reads it again
    // to show what was written.
    EXPECT_TRUE(readFile().contains("marks=true")) << readFile().toStdString();
    {
        Settings settings;
        EXPECT_TRUE(settings.marksShown());
        Form1 form(&settings);
        EXPECT_TRUE(marksAction(form)->isChecked());
        EXPECT_TRUE(swatchShowsMark(form));
        marksAction(form)->trigger();
    }
    const Settings settings;
    EXPECT_FALSE(settings.marksShown());
}

// The command line's choice holds for its run only; the player's next choice is saved again.
TEST_F(SettingsTest, ChoiceForOneRunIsNotSaved) {
    // A saved "on" to begin with, so the test can show that Form1::setMarksShown changes the run
    // and leaves the file alone.
    writeFile("[General]\nmarks=true\n");
    const QByteArray before = readFile();
    {
        Settings settings;
        Form1 form(&settings);
        form.setMarksShown(false);
        EXPECT_FALSE(marksAction(form)->isChecked());
        EXPECT_FALSE(swatchShowsMark(form));
    }
    // Byte-for-byte equality proves that the run-only choice wrote nothing.
    EXPECT_EQ(readFile(), before);
    {
        Settings settings;
        Form1 form(&settings);
        form.setMarksShown(false);
        // Two triggers starting from off end at off again, so the final check passes only if the
        // player's own choices are still saved after a run-only one.
        marksAction(form)->trigger();
        marksAction(form)->trigger();
    }
    EXPECT_FALSE(Settings().marksShown());
}

// The book is chosen from the game menu, opened here by its key.
void chooseBook(Form1& form, const char* key) {
    // A keyboard context-menu event opens the game menu the way the menu key does; the action is
    // then looked up by object name, and the menu is closed so it is not still open at the next
    // step.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {10, 10},
                              form.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&form, &menuKey);
    auto* choice = form.findChild<QAction*>(QStringLiteral("BookAction(%1)").arg(key));
    ASSERT_NE(choice, nullptr);
    choice->trigger();
    form.findChild<QMenu*>(QStringLiteral("GameMenu"))->close();
}

const QString CAPTION = QStringLiteral("quillmereギャラリー　イロドリン");

// hard is saved and survives a restart, and setBook(Easy) changes only that run's title, since the
// third start still reads hard; choosing standard then stores book=standard, which reads back as
// no level.
TEST_F(SettingsTest, BookChoiceIsRememberedForTheNextStartButNotTheCommandLines) {
    {
        Settings settings;
        EXPECT_EQ(settings.bookLevel(), std::nullopt);
        Form1 form(&settings);
        chooseBook(form, "hard");
        EXPECT_EQ(settings.bookLevel(), Level::Hard);
    }
    EXPECT_TRUE(readFile().contains("book=hard")) << readFile().toStdString();
    {
        Settings settings;
        Form1 form(&settings);
        EXPECT_EQ(form.windowTitle(), CAPTION + QStringLiteral(" ― むずかしい"));
        // A graded book remembered makes nothing until a problem is asked for.
        EXPECT_FALSE(form.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        // As --book does: for this run only.
        form.setBook(Level::Easy);
        EXPECT_EQ(form.windowTitle(), CAPTION + QStringLiteral(" ― やさしい"));
    }
    {
        Settings settings;
        EXPECT_EQ(settings.bookLevel(), Level::Hard);
        Form1 form(&settings);
        chooseBook(form, "standard");
        EXPECT_EQ(form.windowTitle(), CAPTION);
    }
    EXPECT_TRUE(readFile().contains("book=standard")) << readFile().toStdString();
    EXPECT_EQ(Settings().bookLevel(), std::nullopt);
}

TEST_F(SettingsTest, ABookThatIsNoneIsToldOnceAndTheStandardBookIsUsed) {
    // A wrong word, a wrong case, a translation and a number are all refused; marks=true in the
    // same file shows that one bad key leaves the other keys working.
    for (const char* value : {"nightmare", "Hard", "むずかしい", "1"}) {
        SCOPED_TRACE(value);
        writeFile(QByteArray("[General]\nmarks=true\nbook=") + value + "\n");
        // The capture covers both the reading in Settings and the start of the window, so a second
        // complaint from either makes the count two.
        testing::internal::CaptureStderr();
        {
            Settings settings;
            EXPECT_EQ(settings.bookLevel(), std::nullopt);
            // The other choices still hold.
            EXPECT_TRUE(settings.marksShown());
            Form1 form(&settings);
            EXPECT_EQ(form.windowTitle(), CAPTION);
        }
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        // Only lines that name the program are counted, which leaves out anything Qt itself prints
        // to standard error.
        const QStringList ours = said.split(QLatin1Char('\n')).filter(QStringLiteral("irodorin"));
        ASSERT_EQ(ours.size(), 1) << said.toStdString();
        EXPECT_TRUE(ours[0].contains(QStringLiteral("names no book"))) << said.toStdString();
        EXPECT_TRUE(ours[0].contains(path())) << said.toStdString();
    }
}

// The colour set is chosen from the game menu's 「色の組」.
void chooseColourSet(Form1& form, const char* key) {
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {10, 10},
                              form.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&form, &menuKey);
    auto* choice = form.findChild<QAction*>(QStringLiteral("ColourSetAction(%1)").arg(key));
    ASSERT_NE(choice, nullptr);
    choice->trigger();
    form.findChild<QMenu*>(QStringLiteral("GameMenu"))->close();
}

// Near a corner, clear of any number mark.
QColor swatchColour(Form1& form, int k) {
    auto* swatch = form.findChild<Panel*>(QStringLiteral("Picture2(%1)").arg(k));
    // Pixel (3,3) is inside the swatch and away from the number mark, so the colour read does not
    // depend on whether marks are shown.
    return swatch->grab().toImage().pixelColor(3, 3);
}

// distinct is saved; the next start paints and names swatch 0 from the distinct set, and switching
// back stores colours=design, which reads back as Design.
TEST_F(SettingsTest, ColourSetIsRememberedForTheNextStart) {
    {
        Settings settings;
        EXPECT_EQ(settings.colourSet(), ColourSetId::Design);
        Form1 form(&settings);
        chooseColourSet(form, "distinct");
        EXPECT_EQ(settings.colourSet(), ColourSetId::Distinct);
    }
    EXPECT_TRUE(readFile().contains("colours=distinct")) << readFile().toStdString();
    {
        Settings settings;
        Form1 form(&settings);
        EXPECT_EQ(swatchColour(form, 0), QColor(0x970000));
        EXPECT_EQ(form.findChild<Panel*>(QStringLiteral("Picture2(0)"))->accessibleName(),
                  QStringLiteral("えんじ 1"));
        chooseColourSet(form, "design");
        EXPECT_EQ(swatchColour(form, 0), QColor(0xFF0000));
    }
    EXPECT_TRUE(readFile().contains("colours=design")) << readFile().toStdString();
    EXPECT_EQ(Settings().colourSet(), ColourSetId::Design);
}

TEST_F(SettingsTest, AColourSetThatIsNoneIsToldOnceAndTheDesignsIsShown) {
    // The empty value is included, so a key with nothing after the equals sign also falls back
    // with one complaint.
    for (const char* value : {"Distinct", "見分けやすい色", "1", "true", ""}) {
        SCOPED_TRACE(value);
        writeFile(QByteArray("[General]\nmarks=true\ncolours=") + value + "\n");
        testing::internal::CaptureStderr();
        {
            Settings settings;
            EXPECT_EQ(settings.colourSet(), ColourSetId::Design);
            EXPECT_TRUE(settings.marksShown());
            Form1 form(&settings);
            // The check is made on a painted swatch, so it proves the fallback reaches the screen
            // and not only the getter.
            EXPECT_EQ(swatchColour(form, 2), QColor(0xFFFF00));
        }
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        const QStringList ours = said.split(QLatin1Char('\n')).filter(QStringLiteral("irodorin"));
        ASSERT_EQ(ours.size(), 1) << said.toStdString();
        EXPECT_TRUE(ours[0].contains(QStringLiteral("names no colour set"))) << said.toStdString();
        EXPECT_TRUE(ours[0].contains(path())) << said.toStdString();
    }
}

// One row per kind of fault: prepare creates the fault, message is the text the single error line
// must contain, and saves says whether the next start reads back the run's last choice.
struct BadFile {
    const char* name;
    std::function<void(SettingsTest&)> prepare;
    // Empty: nothing is said.
    const char* message;
    // Whether the player's choices can be saved.
    bool saves;
};

// gtest prints the row's name in failure output instead of the struct's raw bytes.
void PrintTo(const BadFile& row, std::ostream* out) { *out << row.name; }

// Every prepare lambda receives this fixture, which is why the table's static_cast from
// SettingsTest& holds.
class BadSettingsFile : public SettingsTest, public testing::WithParamInterface<BadFile> {
public:
    // For the table, which cannot reach the protected members.
    void write(const QByteArray& bytes) { writeFile(bytes); }
    QString settingsFolder() const { return folder(); }
    QString settingsPath() const { return path(); }
};

// Whatever is wrong, marks start off, at most one line says so, and the game plays on with marks
// that still turn on and off for the run.
TEST_P(BadSettingsFile, LeavesMarksOffSaysSoOnceAndTheGamePlaysOn) {
    const BadFile& row = GetParam();
    row.prepare(*this);
    // A GTEST_SKIP or failed ASSERT inside prepare only returns from the lambda, so the test has
    // to stop here itself.
    if (IsSkipped() || HasFatalFailure()) return;

    testing::internal::CaptureStderr();
    {
        Settings settings;
        EXPECT_FALSE(settings.marksShown());
        Form1 form(&settings);
        EXPECT_FALSE(marksAction(form)->isChecked());
        EXPECT_FALSE(swatchShowsMark(form));
        // Three triggers from off give on, off, on; each step checks both the action and the
        // painted swatch, so marks still work for the run whatever the file's state.
        for (bool shown : {true, false, true}) {
            marksAction(form)->trigger();
            EXPECT_EQ(marksAction(form)->isChecked(), shown);
            EXPECT_EQ(swatchShowsMark(form), shown);
        }
        // Entering 1 and clicking Command1 must start the timer and colour Picture1(2) as
        // expected, which shows a game is played after the bad file.
        form.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1"));
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        EXPECT_TRUE(form.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        EXPECT_EQ(form.findChild<Panel*>(QStringLiteral("Picture1(2)"))
                      ->palette()
                      .color(QPalette::Window),
                  QColor(0x0000FF));
    }
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());

    const QStringList ours = said.split(QLatin1Char('\n')).filter(QStringLiteral("irodorin"));
    // An empty message means silence is expected; otherwise exactly one line must start with the
    // program's prefix, contain the message and name the file.
    if (std::string(row.message).empty()) {
        EXPECT_TRUE(ours.isEmpty()) << said.toStdString();
    } else {
        ASSERT_EQ(ours.size(), 1) << said.toStdString();
        EXPECT_TRUE(ours[0].startsWith(QStringLiteral("irodorin: "))) << said.toStdString();
        EXPECT_TRUE(ours[0].contains(QString::fromUtf8(row.message))) << said.toStdString();
        EXPECT_TRUE(ours[0].contains(path())) << said.toStdString();
    }
    // The last choice of the run was marks on.
    if (row.saves) {
        // A fresh Settings reads the file from scratch, so this passes only if the run's last
        // choice, on, was written.
        EXPECT_TRUE(Settings().marksShown());
    }
}

// The final lambda names each instance after its row, so a failure reports the kind of fault.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSettingsFile,
    testing::Values(
        BadFile{"Missing", [](SettingsTest&) {}, "", true},
        BadFile{"Empty", [](SettingsTest& test) { static_cast<BadSettingsFile&>(test).write(""); },
                "", true},
        // A folder where the file should be: unreadable even by root, who reads any file.
        BadFile{"UnreadableFolderInItsPlace",
                [](SettingsTest& test) {
                    // mkpath on the file's own path puts a directory there, which cannot be opened
                    // as a file whatever the permissions.
                    ASSERT_TRUE(QDir().mkpath(static_cast<BadSettingsFile&>(test).settingsPath()));
                },
                "cannot read", false},
        BadFile{"UnreadableByPermissions",
                [](SettingsTest& test) {
                    auto& bad = static_cast<BadSettingsFile&>(test);
                    bad.write("[General]\nmarks=true\n");
                    // With every permission bit cleared, the probe tests whether this process can
                    // still read the file, and the row is skipped when it can.
                    ASSERT_TRUE(QFile::setPermissions(bad.settingsPath(), {}));
                    QFile probe(bad.settingsPath());
                    if (probe.open(QIODevice::ReadOnly)) {
                        GTEST_SKIP() << "permissions do not stop this user (root) from reading; "
                                        "the folder in the file's place stands in for them";
                    }
                },
                "cannot read", false},
        // Its folder's name is taken by a file, so nothing can be written there, even by root.
        BadFile{"Unwritable",
                [](SettingsTest& test) {
                    // A plain file at the folder's path stops the folder from being created, so
                    // saving fails; with no file to read, only the saving fault is reported.
                    QFile blocker(static_cast<BadSettingsFile&>(test).settingsFolder());
                    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
                },
                "cannot save", false},
        BadFile{"Corrupt",
                [](SettingsTest& test) {
                    // The explicit length 24 keeps the bytes after the embedded zero byte, which a
                    // plain C string would cut off, and the section header has no closing bracket.
                    static_cast<BadSettingsFile&>(test).write(
                        QByteArray("[General\nmarks=true\n\x00\xff\xfe[", 24));
                },
                "damaged", true},
        BadFile{"WrongType",
                [](SettingsTest& test) {
                    static_cast<BadSettingsFile&>(test).write("[General]\nmarks=banana\n");
                },
                "neither true nor false", true},
        BadFile{"List",
                [](SettingsTest& test) {
                    // QSettings reads an unquoted comma-separated INI value as a list, so this
                    // must be refused in the same way as a single wrong word.
                    static_cast<BadSettingsFile&>(test).write("[General]\nmarks=true, false\n");
                },
                "neither true nor false", true}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace irodorin
