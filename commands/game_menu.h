// The game's menu, opened by a right-click on the window's background or the Menu key, and the
// window-wide keys of its items.
#pragma once

#include <QObject>
#include <QPoint>

#include "desktop/language.h"
#include "game/colour_sets.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace irodorin {

class BookCommands;
class HelpDialog;
class Keeping;
class PuzzleGame;

// Made by the window with its game, for its whole life; the window's child. Every item of the
// menu is made here, once: each is an action of the window, so that its key (Ctrl+M, Ctrl+O,
// Ctrl+V, Ctrl+R, Ctrl+T) works wherever the focus is and the menu shows the key beside the
// item. The menu itself is built on first use, so that starting pays nothing for it.
//
// Book items call the books' commands, and the kept game's items its keeping (added with
// addKeeping, where there is one); what the window itself shows (the marks) and the pause, a game
// operation, come back to the window as signals. The game is only read, for the pause item's
// state. F1 opens the list of keys.
//
// The notes' items are in one submenu 「メモ」, last in the menu: note mode (N on the board), the
// candidates filled, all notes cleared, undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z), and the two
// remembered choices, cleaning notes after a right move and picking out the selected colour. Each
// comes back to the window as a signal; the game is read for what each item can do now.
//
// After it, 「色の組」 offers the colour sets; the choice comes back to the window as a signal.
class GameMenu : public QObject {
    Q_OBJECT

public:
    GameMenu(QWidget& window, const PuzzleGame& game, BookCommands& books);

    // The items of the kept game: the last game and the records.
    void addKeeping(Keeping& keeping);
    // The marks item shows what the window shows.
    void setMarksChecked(bool shown);
    // The notes' checkable items show what the window holds.
    void setNoteModeChecked(bool on);
    void setAutoCleanChecked(bool on);
    void setPickOutChecked(bool on);
    // The submenu 「色の組」 shows the set the window shows.
    void setColourSetChecked(ColourSetId set);
    // 「言語」 shows the player's choice.
    void setLanguageChecked(LanguageChoice choice);
    // Every item's words again, in the language now in use.
    void retranslate();

signals:
    void marksChosen(bool shown);
    void pauseChosen();
    void noteModeChosen(bool on);
    void fillCandidatesChosen();
    void clearAllNotesChosen();
    void undoChosen();
    void redoChosen();
    void autoCleanChosen(bool on);
    void pickOutChosen(bool on);
    void hintChosen();
    void colourSetChosen(ColourSetId set);
    void languageChosen(LanguageChoice choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window-wide action with its key, shown in the menu.
    QAction* windowAction(const QString& text, const char* name, int key);
    void build();
    void popup(QPoint at);
    void showHelp();
    void makeNoteActions();
    void buildNoteMenu();
    // 「色の組」, after 「メモ」: the colour sets, one of them checked.
    void buildColourMenu();
    void buildLanguageMenu();
    // Enabled as the game allows while the menu is open; enabled again once it closes, so that
    // the keys always reach the game, which does nothing where it can do nothing.
    void enableNoteItems(bool asTheGameAllows);

    QWidget& m_window;
    const PuzzleGame& m_game;
    BookCommands& m_books;
    QAction* m_marksAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_dailyAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_resumeAction = nullptr;
    QAction* m_recordsAction = nullptr;
    // Built on first use, as the dialog below.
    QMenu* m_menu = nullptr;
    QAction* m_pauseAction = nullptr;
    QAction* m_hintAction = nullptr;
    QActionGroup* m_bookActions = nullptr;
    HelpDialog* m_help = nullptr;
    QAction* m_noteModeAction = nullptr;
    QAction* m_fillAction = nullptr;
    QAction* m_clearAllAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_autoCleanAction = nullptr;
    QAction* m_pickOutAction = nullptr;
    ColourSetId m_colourSet = ColourSetId::Design;
    QMenu* m_colourMenu = nullptr;
    QActionGroup* m_colourActions = nullptr;
    QMenu* m_bookMenu = nullptr;
    QMenu* m_noteMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    QActionGroup* m_languageActions = nullptr;
    QAction* m_automaticAction = nullptr;
    LanguageChoice m_language = LanguageChoice::Automatic;
};

}  // namespace irodorin
