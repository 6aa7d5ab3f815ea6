// The game's menu, opened by a right-click on the window's background or the Menu key, and the
// window-wide keys of its items.
#include "commands/game_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

#include "books/shelf.h"
#include "commands/book_commands.h"
#include "commands/help_dialog.h"
#include "commands/keeper.h"
#include "commands/keeping.h"
#include "game/puzzle_game.h"
#include "puzzle/book_id.h"
#include "speech/spoken.h"

namespace irodorin {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The menu's choices of book, the stored five first, and the names their actions go by.
constexpr std::array<std::optional<Level>, 1 + LEVEL_COUNT> BOOK_CHOICES{
    std::nullopt, Level::Easy, Level::Medium, Level::Hard, Level::Expert};

QString bookKey(std::optional<Level> level) {
    return toQString(level ? levelKey(*level) : STANDARD_BOOK_KEY);
}

}  // namespace

GameMenu::GameMenu(QWidget& window, const PuzzleGame& game, BookCommands& books)
    : QObject(&window), m_window(window), m_game(game), m_books(books) {
    m_marksAction = windowAction(tr("色に番号を表示"), "MarksAction", Qt::Key_M);
    m_marksAction->setCheckable(true);
    connect(m_marksAction, &QAction::triggered, this, &GameMenu::marksChosen);

    // The number box takes Ctrl+V for its own paste before the window's action sees it.
    m_openAction = windowAction(tr("問題集を開く…"), "OpenBookAction", Qt::Key_O);
    connect(m_openAction, &QAction::triggered, &m_books, &BookCommands::showOpenDialog);
    m_pasteAction = windowAction(tr("貼り付け"), "PasteBookAction", Qt::Key_V);
    connect(m_pasteAction, &QAction::triggered, &m_books, &BookCommands::paste);
    // Like Ctrl+V, Ctrl+C in the number box copies the box's text, as ever.
    m_copyAction = windowAction(tr("問題をコピー"), "CopyProblemAction", Qt::Key_C);
    connect(m_copyAction, &QAction::triggered, &m_books, &BookCommands::copyProblem);
    m_printAction = windowAction(tr("印刷…"), "PrintAction", Qt::Key_P);
    connect(m_printAction, &QAction::triggered, &m_books, &BookCommands::showPrintDialog);

    makeNoteActions();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    help->setObjectName(QStringLiteral("HelpShortcut"));
    connect(help, &QShortcut::activated, this, &GameMenu::showHelp);
    window.installEventFilter(this);
}

// Actions rather than bare shortcuts, so that the menu shows the keys beside the items.
QAction* GameMenu::windowAction(const QString& text, const char* name, int key) {
    auto* action = new QAction(text, &m_window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(Qt::CTRL | key));
    action->setShortcutVisibleInContextMenu(true);
    m_window.addAction(action);
    return action;
}

void GameMenu::addKeeping(Keeping& keeping) {
    m_resumeAction = windowAction(tr("前回の続き"), "ResumeAction", Qt::Key_R);
    m_resumeAction->setEnabled(keeping.keeper().canResume());
    connect(m_resumeAction, &QAction::triggered, &keeping, &Keeping::resume);
    connect(&keeping.keeper(), &Keeper::resumableChanged, m_resumeAction, &QAction::setEnabled);
    m_recordsAction = windowAction(tr("記録"), "RecordsAction", Qt::Key_T);
    connect(m_recordsAction, &QAction::triggered, &keeping, &Keeping::showRecords);
}

void GameMenu::setMarksChecked(bool shown) { m_marksAction->setChecked(shown); }

void GameMenu::build() {
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("GameMenu"));
    m_menu->addAction(m_marksAction);
    m_pauseAction = m_menu->addAction(tr("一時停止"));
    m_pauseAction->setObjectName(QStringLiteral("PauseAction"));
    m_pauseAction->setCheckable(true);
    connect(m_pauseAction, &QAction::triggered, this, &GameMenu::pauseChosen);
    // H is the board's key, not the window's: the menu shows it, but the number box keeps it.
    // The item stands last in the menu, greyed while there is no game to hint on.
    m_hintAction = new QAction(tr("ヒント"), m_menu);
    m_hintAction->setObjectName(QStringLiteral("HintAction"));
    m_hintAction->setShortcut(QKeySequence(Qt::Key_H));
    m_hintAction->setShortcutContext(Qt::WidgetShortcut);
    m_hintAction->setShortcutVisibleInContextMenu(true);
    connect(m_hintAction, &QAction::triggered, this, &GameMenu::hintChosen);

    QMenu* books = m_menu->addMenu(tr("問題集"));
    m_bookMenu = books;
    books->setObjectName(QStringLiteral("BookMenu"));
    m_bookActions = new QActionGroup(books);
    // A file or a paste is none of the five.
    m_bookActions->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const std::optional<Level> level : BOOK_CHOICES) {
        QAction* choice = books->addAction(bookName(level));
        choice->setObjectName(QStringLiteral("BookAction(%1)").arg(bookKey(level)));
        choice->setCheckable(true);
        choice->setData(bookKey(level));
        m_bookActions->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, level] { m_books.chooseBook(level); });
    }
    books->addSeparator();
    m_dailyAction = books->addAction(tr("今日の問題"));
    m_dailyAction->setObjectName(QStringLiteral("DailyProblemAction"));
    connect(m_dailyAction, &QAction::triggered, &m_books, [this] { m_books.playDaily(); });
    books->addAction(m_openAction);
    books->addAction(m_copyAction);
    books->addAction(m_pasteAction);
    books->addAction(m_printAction);
    if (m_resumeAction != nullptr) {
        m_menu->addAction(m_resumeAction);
        m_menu->addAction(m_recordsAction);
    }
    buildNoteMenu();
    buildColourMenu();
    buildLanguageMenu();
    m_menu->addAction(m_hintAction);
}

void GameMenu::popup(QPoint at) {
    if (m_menu == nullptr) build();
    const BookId book = m_books.currentBookId();
    const bool oneOfFive = book.kind == BookId::Kind::Standard || book.kind == BookId::Kind::Graded;
    for (QAction* choice : m_bookActions->actions()) {
        choice->setChecked(oneOfFive &&
                           choice->data().toString() == bookKey(m_books.gradedLevel()));
    }
    m_pauseAction->setChecked(m_game.paused());
    m_pauseAction->setEnabled(m_game.canTogglePause());
    enableNoteItems(true);
    m_hintAction->setEnabled(m_game.canHint());
    m_menu->popup(at);
}

// Undo and redo are the window's keys, as the other Ctrl keys are; in the number box its own
// undo and redo of the text take them first, as its paste takes Ctrl+V. N works on the board
// alone, where the board reads it, so the item only shows it.
void GameMenu::makeNoteActions() {
    m_noteModeAction = new QAction(tr("メモ入力"), this);
    m_noteModeAction->setObjectName(QStringLiteral("NoteModeAction"));
    m_noteModeAction->setCheckable(true);
    m_noteModeAction->setShortcut(QKeySequence(Qt::Key_N));
    m_noteModeAction->setShortcutContext(Qt::WidgetShortcut);
    m_noteModeAction->setShortcutVisibleInContextMenu(true);
    connect(m_noteModeAction, &QAction::triggered, this, &GameMenu::noteModeChosen);

    m_fillAction = new QAction(tr("候補をすべて書き込む"), this);
    m_fillAction->setObjectName(QStringLiteral("FillCandidatesAction"));
    connect(m_fillAction, &QAction::triggered, this, &GameMenu::fillCandidatesChosen);
    m_clearAllAction = new QAction(tr("メモをすべて消す"), this);
    m_clearAllAction->setObjectName(QStringLiteral("ClearAllNotesAction"));
    connect(m_clearAllAction, &QAction::triggered, this, &GameMenu::clearAllNotesChosen);

    m_undoAction = windowAction(tr("元に戻す"), "UndoNoteAction", Qt::Key_Z);
    connect(m_undoAction, &QAction::triggered, this, &GameMenu::undoChosen);
    m_redoAction = windowAction(tr("やり直す"), "RedoNoteAction", Qt::Key_Y);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_redoAction, &QAction::triggered, this, &GameMenu::redoChosen);

    m_autoCleanAction = new QAction(tr("メモを自動で消す"), this);
    m_autoCleanAction->setObjectName(QStringLiteral("AutoCleanAction"));
    m_autoCleanAction->setCheckable(true);
    m_autoCleanAction->setChecked(true);
    connect(m_autoCleanAction, &QAction::triggered, this, &GameMenu::autoCleanChosen);
    m_pickOutAction = new QAction(tr("選んだ色を強調"), this);
    m_pickOutAction->setObjectName(QStringLiteral("PickOutAction"));
    m_pickOutAction->setCheckable(true);
    connect(m_pickOutAction, &QAction::triggered, this, &GameMenu::pickOutChosen);
}

void GameMenu::buildNoteMenu() {
    QMenu* notes = m_menu->addMenu(tr("メモ"));
    m_noteMenu = notes;
    notes->setObjectName(QStringLiteral("NoteMenu"));
    notes->addAction(m_noteModeAction);
    notes->addSeparator();
    notes->addAction(m_fillAction);
    notes->addAction(m_clearAllAction);
    notes->addSeparator();
    notes->addAction(m_undoAction);
    notes->addAction(m_redoAction);
    notes->addSeparator();
    notes->addAction(m_autoCleanAction);
    notes->addAction(m_pickOutAction);
    connect(m_menu, &QMenu::aboutToHide, this, [this] { enableNoteItems(false); });
}

void GameMenu::buildColourMenu() {
    QMenu* colours = m_menu->addMenu(QCoreApplication::translate("ColourSet", "色の組"));
    m_colourMenu = colours;
    colours->setObjectName(QStringLiteral("ColourSetMenu"));
    auto* group = new QActionGroup(colours);
    for (const ColourSet* set : COLOUR_SETS) {
        QAction* choice = colours->addAction(colourSetName(set->id));
        choice->setObjectName(QStringLiteral("ColourSetAction(%1)")
                                  .arg(QLatin1String(set->key.data(), set->key.size())));
        choice->setCheckable(true);
        choice->setData(static_cast<int>(set->id));
        choice->setChecked(set->id == m_colourSet);
        group->addAction(choice);
        const ColourSetId id = set->id;
        connect(choice, &QAction::triggered, this, [this, id] {
            m_colourSet = id;
            emit colourSetChosen(id);
        });
    }
    m_colourActions = group;
}

void GameMenu::setColourSetChecked(ColourSetId set) {
    m_colourSet = set;
    if (m_colourActions == nullptr) return;
    for (QAction* choice : m_colourActions->actions()) {
        choice->setChecked(choice->data().toInt() == static_cast<int>(set));
    }
}

// 日本語 and English are each written in their own language, in both menus, so that a player who
// reads only one of them finds it.
void GameMenu::buildLanguageMenu() {
    m_languageMenu = m_menu->addMenu(tr("言語"));
    m_languageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    m_languageActions = new QActionGroup(m_languageMenu);
    const struct {
        LanguageChoice choice;
        QString text;
    } choices[] = {{LanguageChoice::Automatic, tr("自動")},
                   {LanguageChoice::Japanese, QStringLiteral("日本語")},
                   {LanguageChoice::English, QStringLiteral("English")}};
    for (const auto& item : choices) {
        QAction* action = m_languageMenu->addAction(item.text);
        action->setObjectName(
            QStringLiteral("LanguageAction(%1)").arg(languageChoiceKey(item.choice)));
        action->setCheckable(true);
        action->setChecked(item.choice == m_language);
        m_languageActions->addAction(action);
        if (item.choice == LanguageChoice::Automatic) m_automaticAction = action;
        connect(action, &QAction::triggered, this,
                [this, choice = item.choice] { emit languageChosen(choice); });
    }
}

void GameMenu::setLanguageChecked(LanguageChoice choice) {
    m_language = choice;
    if (m_languageActions == nullptr) return;
    for (QAction* action : m_languageActions->actions()) {
        action->setChecked(action->objectName() ==
                           QStringLiteral("LanguageAction(%1)").arg(languageChoiceKey(choice)));
    }
}

void GameMenu::retranslate() {
    m_marksAction->setText(tr("色に番号を表示"));
    m_openAction->setText(tr("問題集を開く…"));
    m_pasteAction->setText(tr("貼り付け"));
    m_copyAction->setText(tr("問題をコピー"));
    m_printAction->setText(tr("印刷…"));
    if (m_resumeAction != nullptr) {
        m_resumeAction->setText(tr("前回の続き"));
        m_recordsAction->setText(tr("記録"));
    }
    m_noteModeAction->setText(tr("メモ入力"));
    m_fillAction->setText(tr("候補をすべて書き込む"));
    m_clearAllAction->setText(tr("メモをすべて消す"));
    m_undoAction->setText(tr("元に戻す"));
    m_redoAction->setText(tr("やり直す"));
    m_autoCleanAction->setText(tr("メモを自動で消す"));
    m_pickOutAction->setText(tr("選んだ色を強調"));
    if (m_menu == nullptr) return;
    m_pauseAction->setText(tr("一時停止"));
    m_hintAction->setText(tr("ヒント"));
    m_bookMenu->setTitle(tr("問題集"));
    m_dailyAction->setText(tr("今日の問題"));
    for (QAction* choice : m_bookActions->actions()) {
        for (const std::optional<Level> level : BOOK_CHOICES) {
            if (choice->data().toString() == bookKey(level)) choice->setText(bookName(level));
        }
    }
    m_noteMenu->setTitle(tr("メモ"));
    m_colourMenu->setTitle(QCoreApplication::translate("ColourSet", "色の組"));
    for (QAction* choice : m_colourActions->actions()) {
        choice->setText(colourSetName(static_cast<ColourSetId>(choice->data().toInt())));
    }
    m_languageMenu->setTitle(tr("言語"));
    m_automaticAction->setText(tr("自動"));
}

void GameMenu::enableNoteItems(bool asTheGameAllows) {
    m_noteModeAction->setChecked(m_game.noteMode());
    const bool editable = !asTheGameAllows || m_game.notesEditable();
    m_fillAction->setEnabled(editable);
    m_clearAllAction->setEnabled(editable && (!asTheGameAllows || m_game.notes().count() > 0));
    m_undoAction->setEnabled(!asTheGameAllows || m_game.canUndo());
    m_redoAction->setEnabled(!asTheGameAllows || m_game.canRedo());
}

void GameMenu::setNoteModeChecked(bool on) { m_noteModeAction->setChecked(on); }

void GameMenu::setAutoCleanChecked(bool on) { m_autoCleanAction->setChecked(on); }

void GameMenu::setPickOutChecked(bool on) { m_pickOutAction->setChecked(on); }

void GameMenu::showHelp() {
    if (m_help == nullptr) m_help = new HelpDialog(&m_window);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

// Only where a right-click has no meaning of its own: on the window's background or one of its
// labels. Cells, swatches, block lines, the picture and the pause cover (whatever it is made
// of) keep theirs, and the buttons get no menu; the text boxes take the event for their own
// edit menu before it comes here. The menu key opens the menu wherever the focus is, as a
// keyboard user expects.
bool GameMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window || event->type() != QEvent::ContextMenu) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() == QContextMenuEvent::Mouse) {
        const QWidget* under = m_window.childAt(m_window.mapFromGlobal(request->globalPos()));
        const bool ownLabel =
            qobject_cast<const QLabel*>(under) != nullptr && under->parentWidget() == &m_window;
        if (under != nullptr && !ownLabel) {
            request->ignore();
            return true;
        }
    }
    popup(request->globalPos());
    return true;
}

}  // namespace irodorin
