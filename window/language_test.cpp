// The window in English: every text translated, live switching both ways, and English that fits.
#include "desktop/language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <map>
#include <memory>
#include <ostream>

#include "books/shelf.h"
#include "commands/records_dialog.h"
#include "desktop/settings.h"
#include "speech/spoken.h"
#include "testing/window_driver.h"
#include "window/form1.h"

// Failures name the texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace irodorin {
namespace {

// Kana, kanji and the full-width forms: none of them belongs in an English window.
bool hasJapanese(const QString& text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(japanese);
}

// Every text a widget shows or gives a screen reader, with where it was found.
QStringList textsOf(const QWidget& root) {
    QStringList texts;
    const auto add = [&](const QObject& owner, const QString& kind, const QString& text) {
        if (!text.isEmpty())
            texts += owner.objectName() + u' ' + kind + QStringLiteral(": ") + text;
    };
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>()) widgets += child;
    for (const QWidget* widget : widgets) {
        // What the game wrote in the boxes is numbers; the number box's "1" is the player's.
        if (qobject_cast<const QLineEdit*>(widget) == nullptr) {
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                add(*label, QStringLiteral("text"), label->text());
            }
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(*button, QStringLiteral("text"), button->text());
        }
        if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
            const QStringList lines = edit->toPlainText().split(u'\n');
            for (const QString& line : lines) add(*edit, QStringLiteral("line"), line);
        }
        if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (const QTableWidgetItem* header = table->horizontalHeaderItem(column)) {
                    add(*table, QStringLiteral("header"), header->text());
                }
                for (int row = 0; row < table->rowCount(); ++row) {
                    if (const QTableWidgetItem* item = table->item(row, column)) {
                        add(*table, QStringLiteral("item"), item->text());
                    }
                }
            }
        }
        if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            add(*menu, QStringLiteral("title"), menu->title());
        }
        if (widget->isWindow()) add(*widget, QStringLiteral("title"), widget->windowTitle());
        add(*widget, QStringLiteral("tooltip"), widget->toolTip());
        add(*widget, QStringLiteral("name"), widget->accessibleName());
        add(*widget, QStringLiteral("description"), widget->accessibleDescription());
        for (const QAction* action : widget->actions()) {
            add(*action, QStringLiteral("action"), action->text());
            add(*action, QStringLiteral("action tooltip"), action->toolTip());
        }
    }
    return texts;
}

QStringList japaneseIn(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts) {
        // 日本語 is written in its own language in every menu, for those who read only it.
        if (text.startsWith(QStringLiteral("LanguageAction(ja)"))) continue;
        if (hasJapanese(text)) found += text;
    }
    return found;
}

// Where a label's words are drawn: the ink of a single line, or the lines a wrapped text takes.
QRect inkRect(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    const int advance = metrics.horizontalAdvance(label.text());
    if (advance > room.width()) {
        return metrics.boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, label.text());
    }
    const int left =
        room.left() + (label.alignment() & Qt::AlignHCenter ? (room.width() - advance) / 2 : 0);
    return metrics.tightBoundingRect(label.text()).translated(left, room.top() + metrics.ascent());
}

class LanguageTest : public testing::Test {
protected:
    void TearDown() override { Translations::instance().use(Language::Japanese); }

    static void rightClickBackground(Form1& form) {
        QTest::mousePress(form.windowHandle(), Qt::RightButton, {}, {150, 430});
        QTest::mouseRelease(form.windowHandle(), Qt::RightButton, {}, {150, 430});
    }
    static QMenu* gameMenu(Form1& form) {
        return form.findChild<QMenu*>(QStringLiteral("GameMenu"));
    }
    static void chooseLanguage(Form1& form, const char* key) {
        rightClickBackground(form);
        auto* action = form.findChild<QAction*>(QStringLiteral("LanguageAction(%1)").arg(key));
        ASSERT_NE(action, nullptr);
        action->trigger();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
};

// Switched live from Japanese, every text of the window, its menus, the key list and the records
// is English, and the same as a window made in English from the start.
TEST_F(LanguageTest, EnglishWindowHoldsNoJapaneseAndMatchesOneMadeInEnglish) {
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    WindowDriver driver(form);
    driver.setProblem(QStringLiteral("1"));
    rightClickBackground(form);  // the menu is built on first use
    gameMenu(form)->close();
    QTest::keyClick(&form, Qt::Key_F1);
    auto* records = new RecordsDialog(&form);
    Record helped;
    helped.book = "easy";
    helped.number = 12;
    helped.bestSeconds = 83;
    helped.date = "2026-12-14";
    helped.solves = 2;
    helped.helped = 1;
    Record pasted;
    pasted.book = OUTSIDE_BOOK_KEY;
    pasted.name = "貼り付け";
    pasted.number = 1;
    records->present({helped, pasted});

    chooseLanguage(form, "en");
    EXPECT_EQ(Translations::instance().language(), Language::English);
    const QStringList switched = textsOf(form);
    EXPECT_EQ(japaneseIn(switched), QStringList());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("quillmere Gallery  Irodorin"));
    EXPECT_EQ(driver.text(QStringLiteral("Label3")),
              QStringLiteral("You may make up to 10 mistakes."));
    const auto* table = form.findChild<QTableWidget*>(QStringLiteral("RecordsTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Easy"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("14 Dec 2026"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("Paste"));
    EXPECT_TRUE(form.findChild<QTextEdit*>(QStringLiteral("HelpText"))
                    ->toPlainText()
                    .contains(QStringLiteral("Anywhere in the window")));

    Form1 fresh;
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    WindowDriver(fresh).setProblem(QStringLiteral("1"));
    rightClickBackground(fresh);
    gameMenu(fresh)->close();
    QStringList made = textsOf(fresh);
    QStringList live = textsOf(form);
    // Only the window's own controls and menus: the dialogs are the live window's alone.
    const auto ownOnly = [](QStringList texts) {
        texts.removeIf([](const QString& text) {
            // The records window's pages: the statistics and the tab bar's scroll buttons.
            return text.startsWith(QStringLiteral("Help")) ||
                   text.startsWith(QStringLiteral("Records")) ||
                   text.startsWith(QStringLiteral("Solves")) ||
                   text.startsWith(QStringLiteral("Scroll"));
        });
        return texts;
    };
    EXPECT_EQ(ownOnly(live), ownOnly(made));
}

// The file dialog, open while the language changes, takes its title and filters in English, and
// Qt's own catalogue for its buttons.
TEST_F(LanguageTest, OpenDialogSpeaksTheGamesLanguage) {
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.findChild<QAction*>(QStringLiteral("OpenBookAction"))->trigger();
    auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("OpenBookDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("問題集を開く"));
    // The dialog holds the window while it is open, so the switch comes from outside the menu.
    Translations::instance().use(Language::English);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open a book"));
    EXPECT_EQ(japaneseIn(dialog->nameFilters()), QStringList());
    EXPECT_EQ(japaneseIn(textsOf(*dialog)), QStringList());
    dialog->close();
}

// Back in Japanese the window is today's, pixel for pixel, and the rules' message is the
// design's sentence again; the game under way is untouched.
TEST_F(LanguageTest, RoundTripLeavesTheJapaneseWindowAsItWas) {
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    WindowDriver driver(form);
    driver.setProblem(QStringLiteral("2"));
    rightClickBackground(form);
    gameMenu(form)->close();
    const QString time = driver.text(QStringLiteral("Text3"));
    const QStringList japanese = textsOf(form);
    const QImage before = form.grab().toImage();

    chooseLanguage(form, "en");
    EXPECT_NE(textsOf(form), japanese);
    EXPECT_EQ(driver.text(QStringLiteral("Text1")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("Text3")), time);
    chooseLanguage(form, "ja");
    EXPECT_EQ(textsOf(form), japanese);
    EXPECT_TRUE(form.grab().toImage() == before);
}

// The rules' messages, worded from data: each is the language's own, and the completion's hint
// count is plural-aware.
TEST_F(LanguageTest, RulesMessagesInEitherLanguage) {
    const struct {
        GameMessage message;
        const char* japanese;
        const char* english;
    } rows[] = {
        {{GameMessage::Kind::Start, {}, 0},
         "お手つきは１０回までです。",
         "You may make up to 10 mistakes."},
        {{GameMessage::Kind::Limit, {}, 0},
         "お手つきを１０回したのでやり直しです。",
         "10 mistakes: try this puzzle again."},
        {{GameMessage::Kind::Solved, " 0: 1: 5", 0},
         "正解です。時間は 0: 1: 5でした。",
         "Solved! Your time was  0: 1: 5."},
        {{GameMessage::Kind::Solved, " 0:12:30", 1},
         "正解です。時間は 0:12:30でした。（ヒント1回）",
         "Solved! Your time was  0:12:30 (1 hint)."},
        {{GameMessage::Kind::Solved, " 1: 0: 0", 3},
         "正解です。時間は 1: 0: 0でした。（ヒント3回）",
         "Solved! Your time was  1: 0: 0 (3 hints)."},
    };
    Form1 form;
    WindowDriver driver(form);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.english);
        Translations::instance().use(Language::Japanese);
        form.setGameMessage(row.message);
        EXPECT_EQ(driver.text(QStringLiteral("Label3")), QString::fromUtf8(row.japanese));
        EXPECT_EQ(designText(row.message), row.japanese);
        Translations::instance().use(Language::English);
        EXPECT_EQ(driver.text(QStringLiteral("Label3")), QString::fromUtf8(row.english));
    }
    // A message the rules did not give stays as it was written.
    form.setMessage("x.sdk を開きました");
    Translations::instance().use(Language::Japanese);
    EXPECT_EQ(driver.text(QStringLiteral("Label3")), QStringLiteral("x.sdk を開きました"));
}

// What a screen reader hears in English: places by row and column, and counts in the plural
// where English puts them there; the same changes give the design's words in Japanese.
TEST_F(LanguageTest, AnnouncementsInEnglish) {
    using Kind = NoteChange::Kind;
    using Act = NoteChange::Act;
    const struct {
        NoteChange change;
        const char* japanese;
        const char* english;
    } rows[] = {
        {{Kind::CellCleared, Act::Done, CellIndex{22}, 0, 0},
         "3行5列 メモはありません",
         "row 3, column 5 has no notes"},
        {{Kind::CellCleared, Act::Done, CellIndex{22}, 0, 1},
         "3行5列 メモを1個消しました",
         "row 3, column 5: 1 note removed"},
        {{Kind::CellCleared, Act::Undone, CellIndex{80}, 0, 3},
         "元に戻しました 9行9列 メモを3個消しました",
         "Undone: row 9, column 9: 3 notes removed"},
        {{Kind::Filled, Act::Done, CellIndex{0}, 0, 1},
         "候補をすべて書き込みました メモ1個",
         "Candidates filled in: 1 note"},
        {{Kind::Filled, Act::Redone, CellIndex{0}, 0, 212},
         "やり直しました 候補をすべて書き込みました メモ212個",
         "Redone: Candidates filled in: 212 notes"},
        {{Kind::AllCleared, Act::Done, CellIndex{0}, 0, 40},
         "メモをすべて消しました 40個",
         "All notes cleared: 40"},
        {{Kind::Cleaned, Act::Done, CellIndex{0}, 0, 1},
         "メモを1個自動で消しました",
         "1 note cleaned automatically"},
        {{Kind::Cleaned, Act::Done, CellIndex{0}, 0, 0}, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.english);
        Translations::instance().use(Language::Japanese);
        EXPECT_EQ(noteChangeText(row.change), QString::fromUtf8(row.japanese));
        Translations::instance().use(Language::English);
        EXPECT_EQ(noteChangeText(row.change), QString::fromUtf8(row.english));
    }
    EXPECT_EQ(mistakesAnnouncement(QStringLiteral("3")), QStringLiteral("Mistakes 3"));
    EXPECT_EQ(noteModeText(true), QStringLiteral("Note mode on"));
    EXPECT_EQ(marksText(false), QStringLiteral("Colour numbers hidden"));
}

// A pasted puzzle's fault is worded from the engine's data in the game's language.
TEST_F(LanguageTest, PuzzleFaultsInEitherLanguage) {
    const std::string row1Twice = "11" + std::string(79, '0');
    const struct {
        std::string text;
        const char* japanese;
        const char* english;
    } rows[] = {
        {row1Twice, "貼り付け 1行目：１行目に同じ色が二つあります",
         "Paste line 1: row 1 holds a colour twice"},
        {"12345", "貼り付け 1行目：パズルの行ではありません（マスが5個）",
         "Paste line 1: not a line of a puzzle (5 cells)"},
        {std::string(81, '.'), "貼り付け 1行目：解が一つに決まりません",
         "Paste line 1: more than one solution"},
        {"1234x", "貼り付け 1行目：5文字目の「x」は数字ではありません",
         "Paste line 1: character 5, \u201cx\u201d, is not a digit"},
    };
    Shelf shelf;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.english);
        for (const Language language : {Language::Japanese, Language::English}) {
            Translations::instance().use(language);
            QSignalSpy failed(&shelf, &Shelf::failed);
            shelf.paste(QString::fromStdString(row.text));
            ASSERT_TRUE(failed.wait(10000));
            EXPECT_EQ(
                failed.at(0).at(0).toString(),
                QString::fromUtf8(language == Language::English ? row.english : row.japanese));
        }
    }
}

// Each caption and button's English, and each message of the rules, fits its control whole in
// the control's own font, and no control laid over a caption hides any of its words.
TEST_F(LanguageTest, EnglishTextsFitTheirControls) {
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QList<QWidget*> siblings = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The design gives some one-line labels less height than their font's line, so a descender
    // may reach its foot: English may go as far as the line the label holds, or as the Japanese
    // goes, and no further.
    std::map<const QWidget*, QRect> design;
    for (const QWidget* widget : siblings) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            design[label] = inkRect(*label);
    }
    Translations::instance().use(Language::English);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        QWidget* widget = siblings[i];
        SCOPED_TRACE(widget->objectName().toStdString());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QFontMetrics metrics(button->font());
            // The face's frame takes a few pixels on each side.
            EXPECT_LE(metrics.horizontalAdvance(button->text()) + 6, button->width());
            EXPECT_LE(metrics.height(), button->height());
            continue;
        }
        auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr || label->text().isEmpty()) continue;
        const QRect room = label->contentsRect();
        const QRect needed = inkRect(*label);
        const int line = room.top() + QFontMetrics(label->font()).height() - 1;
        const QRect allowed(
            room.left(), room.top(), room.width(),
            std::max({room.bottom(), design[label].bottom(), line}) - room.top() + 1);
        EXPECT_TRUE(allowed.contains(needed))
            << label->text().toStdString() << " needs " << needed.width() << "x" << needed.height()
            << " at " << needed.x() << "," << needed.y() << " in " << room.width() << "x"
            << room.height();
        const QRect words = needed.translated(label->pos());
        for (qsizetype j = i + 1; j < siblings.size(); ++j) {
            const QWidget* over = siblings[j];
            if (!over->isVisible() || qobject_cast<const QLabel*>(over) != nullptr) continue;
            EXPECT_FALSE(over->geometry().intersects(words))
                << label->text().toStdString() << " is under " << over->objectName().toStdString();
        }
    }
    auto* message = form.findChild<QLabel*>(QStringLiteral("Label3"));
    for (const GameMessage& shown : {GameMessage{GameMessage::Kind::Start, {}, 0},
                                     GameMessage{GameMessage::Kind::Limit, {}, 0},
                                     GameMessage{GameMessage::Kind::Solved, " 9:59:59", 32767}}) {
        form.setGameMessage(shown);
        SCOPED_TRACE(message->text().toStdString());
        const QRect room = message->contentsRect();
        EXPECT_TRUE(room.contains(
            QFontMetrics(message->font())
                .boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, message->text())));
    }
}

// 「言語」 is remembered as a key; a damaged key is automatic and said once on standard error.
TEST_F(LanguageTest, ChoiceIsRememberedAndADamagedOneIsAutomatic) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString path = config.path() + QStringLiteral("/com.example/Irodorin.conf");
    {
        Settings settings;
        EXPECT_EQ(settings.language(), LanguageChoice::Automatic);
        Form1 form(&settings);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        chooseLanguage(form, "en");
        EXPECT_EQ(settings.language(), LanguageChoice::English);
        EXPECT_EQ(Translations::instance().language(), Language::English);
        rightClickBackground(form);
        EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("LanguageAction(en)"))->isChecked());
        // Each language's own name, in either language.
        EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("LanguageAction(ja)"))->text(),
                  QStringLiteral("日本語"));
        EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("LanguageAction(auto)"))->text(),
                  QStringLiteral("Automatic"));
        gameMenu(form)->close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("language=en"));
    file.close();
    EXPECT_EQ(Settings().language(), LanguageChoice::English);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nlanguage=fr\nmarks=banana\n");
    file.close();
    testing::internal::CaptureStderr();
    const Settings damaged;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged.language(), LanguageChoice::Automatic);
    // Once per run, as the other settings' faults are.
    EXPECT_EQ(QString::fromStdString(said).count(u'\n'), 1) << said;
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace irodorin
