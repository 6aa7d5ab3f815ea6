// The game's window: the board, the palette, the boxes, the buttons and the clock timer.
#include "window/form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "books/shelf.h"
#include "commands/book_commands.h"
#include "commands/game_menu.h"
#include "commands/keeper.h"
#include "commands/keeping.h"
#include "desktop/settings.h"
#include "desktop/shown_colours.h"
#include "panels/panel.h"
#include "speech/announcer.h"
#include "speech/hint_words.h"
#include "speech/spoken.h"
#include "window/board.h"
#include "window/board_accessibility.h"
#include "window/hint_fit.h"

namespace irodorin {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Form1::Form1(Settings* settings, QWidget* parent, const KeptPaths* kept)
    : QWidget(parent),
      m_shelf(new Shelf(this)),
      m_settings(settings),
      m_controls(createControls(*this, m_marks)),
      m_bell(bellKindFor(QGuiApplication::platformName())),
      m_game(*m_shelf, *this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::translate("Layout", WINDOW_CAPTION.data()));
    setFixedSize(px(WINDOW_RECT.width), px(WINDOW_RECT.height));
    // For a window, setGeometry places the client area, not the frame around it.
    setGeometry(toPixels(WINDOW_RECT));
    m_books = new BookCommands(*this, QCoreApplication::translate("Layout", WINDOW_CAPTION.data()),
                               *m_shelf, m_game, *this, *m_controls.announcer, m_settings);
    connectEvents();
    m_menu = new GameMenu(*this, m_game, *m_books);
    connect(m_menu, &GameMenu::marksChosen, this, &Form1::chooseMarks);
    connect(m_menu, &GameMenu::pauseChosen, this, &Form1::togglePause);
    connect(m_menu, &GameMenu::colourSetChosen, this, &Form1::chooseColourSet);
    showColours(m_settings != nullptr ? m_settings->colourSet() : ColourSetId::Design);
    connect(m_menu, &GameMenu::languageChosen, this, &Form1::chooseLanguage);
    if (m_settings != nullptr) m_menu->setLanguageChecked(m_settings->language());
    connectNoteEvents();
    connectHint();
    if (m_settings != nullptr) setMarksShown(m_settings->marksShown());
    if (m_settings != nullptr) {
        m_game.setAutoClean(m_settings->autoClean());
        m_menu->setAutoCleanChecked(m_settings->autoClean());
        m_pickOut = m_settings->pickOut();
        m_menu->setPickOutChecked(m_pickOut);
    }
    m_game.start();
    if (kept != nullptr && !kept->savedGame.empty()) {
        m_keeping = new Keeping(*this, *kept, m_game, *this, *m_books, *m_controls.message,
                                *m_controls.announcer);
        m_menu->addKeeping(*m_keeping);
    }
}

// The keeper's writer finishes before the game and the controls it reads go; the pointer is
// cleared first, so nothing that runs while the keeping and the children go can reach it.
Form1::~Form1() { delete std::exchange(m_keeping, nullptr); }

void Form1::setBook(std::optional<Level> level) { m_books->setBook(level); }

void Form1::openBook(const QString& path) { m_books->openBook(path); }

void Form1::playDaily(std::optional<CalendarDate> date) { m_books->playDaily(date); }

BookId Form1::currentBookId() const { return m_books->currentBookId(); }

void Form1::restoreBook(const BookId& id, double number, const Problem& problem) {
    m_books->restoreBook(id, number, problem);
}

bool Form1::resume() { return m_keeping != nullptr && m_keeping->resume(); }

void Form1::flushKept() {
    if (m_keeping != nullptr) m_keeping->flush();
}

void Form1::played() {
    if (m_keeping != nullptr) m_keeping->gameChanged();
}

void Form1::connectEvents() {
    const auto& oneOffs = m_controls.oneOff;
    connect(oneOff<QPushButton>(oneOffs, oneOffIndex("Command1")), &QPushButton::clicked, m_books,
            &BookCommands::askProblem);
    connect(oneOff<QPushButton>(oneOffs, oneOffIndex("Command2")), &QPushButton::clicked, this,
            [this] {
                m_game.toggleAnswers();
                played();
            });
    connect(oneOff<QPushButton>(oneOffs, oneOffIndex("Command3")), &QPushButton::clicked, this,
            [this] { m_game.stepProblemUp(); });
    connect(oneOff<QPushButton>(oneOffs, oneOffIndex("Command4")), &QPushButton::clicked, this,
            [this] { m_game.stepProblemDown(); });
    for (int k = 0; k < SWATCH_COUNT; ++k) {
        connect(m_controls.swatches[k], &Panel::pressed, this,
                [this, k] { m_game.swatchPressed(k); });
        connect(m_controls.swatches[k], &Panel::clicked, this, [this, k] {
            m_game.swatchClicked(k);
            played();
        });
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        connect(m_controls.cells[i], &Panel::clicked, this, [this, i] {
            clickCell(CellIndex{i});
            played();
        });
    }
    connect(m_controls.timer, &QTimer::timeout, this, [this] {
        m_game.tick();
        played();
    });

    // Each key does what the mouse action it stands for does, operation for operation.
    Board* board = m_controls.board;
    connect(board, &Board::colorKey, this, [this](int number) {
        m_game.colorKey(number);
        played();
    });
    connect(board, &Board::judgeKey, this, [this](CellIndex cell) {
        m_game.cellClicked(cell);
        played();
    });
    connect(board, &Board::pauseKey, this, &Form1::togglePause);
    // The Pause key works wherever the focus is.
    connect(new QShortcut(QKeySequence(Qt::Key_Pause), this), &QShortcut::activated, this,
            &Form1::togglePause);
    QLineEdit* number = m_controls.problemNumber;
    connect(number, &QLineEdit::returnPressed, m_books, &BookCommands::askProblem);
    // Only while the number box has the focus do the arrows step it, as ▲ and ▼ do.
    const auto stepKey = [number](Qt::Key key) {
        return new QShortcut(QKeySequence(key), number, nullptr, nullptr, Qt::WidgetShortcut);
    };
    connect(stepKey(Qt::Key_Up), &QShortcut::activated, this, [this] { m_game.stepProblemUp(); });
    connect(stepKey(Qt::Key_Down), &QShortcut::activated, this,
            [this] { m_game.stepProblemDown(); });
}

void Form1::connectNoteEvents() {
    for (int i = 0; i < CELL_COUNT; ++i) {
        m_noteDots.carry(*m_controls.cells[i], true);
        connect(m_controls.cells[i], &Panel::rightClicked, this, [this, i] {
            m_game.cellRightClicked(CellIndex{i});
            played();
        });
    }
    m_noteDots.carry(*m_controls.swatches[SELECTED_SWATCH], false);

    // Every note operation may change what is kept, so each tells the keeping as a move does.
    const auto playing = [this](auto operation) {
        return [this, operation](auto... arguments) {
            (m_game.*operation)(arguments...);
            played();
        };
    };
    Board* board = m_controls.board;
    connect(board, &Board::noteModeKey, this, [this] { m_game.setNoteMode(!m_game.noteMode()); });
    connect(board, &Board::noteKey, this, playing(&PuzzleGame::toggleNote));
    connect(board, &Board::clearNotesKey, this, playing(&PuzzleGame::clearCellNotes));
    connect(m_menu, &GameMenu::noteModeChosen, this, [this](bool on) { m_game.setNoteMode(on); });
    connect(m_menu, &GameMenu::fillCandidatesChosen, this, playing(&PuzzleGame::fillCandidates));
    connect(m_menu, &GameMenu::clearAllNotesChosen, this, playing(&PuzzleGame::clearAllNotes));
    connect(m_menu, &GameMenu::undoChosen, this, playing(&PuzzleGame::undo));
    connect(m_menu, &GameMenu::redoChosen, this, playing(&PuzzleGame::redo));
    connect(m_menu, &GameMenu::autoCleanChosen, this, &Form1::chooseAutoClean);
    connect(m_menu, &GameMenu::pickOutChosen, this, &Form1::choosePickOut);
}

void Form1::clickCell(CellIndex cell) {
    m_clickedCell = cell;
    m_game.cellClicked(cell);
    m_clickedCell.reset();
}

// Qt tells every widget of the change, the window included, which words itself again then.
void Form1::chooseLanguage(LanguageChoice choice) {
    m_menu->setLanguageChecked(choice);
    if (m_settings != nullptr) m_settings->setLanguage(choice);
    Translations::instance().use(
        irodorin::chooseLanguage(std::nullopt, choice, QLocale::system().uiLanguages()));
}

void Form1::chooseAutoClean(bool on) {
    m_game.setAutoClean(on);
    if (m_settings != nullptr) m_settings->setAutoClean(on);
}

void Form1::choosePickOut(bool on) {
    m_pickOut = on;
    updatePickedOut();
    if (m_settings != nullptr) m_settings->setPickOut(on);
}

void Form1::updatePickedOut() {
    const ColorValue selected = m_controls.swatches[SELECTED_SWATCH]->color();
    m_noteDots.setPickedOut(m_pickOut && paletteNumber(selected) ? std::optional(selected)
                                                                 : std::nullopt);
}

void Form1::chooseColourSet(ColourSetId set) {
    if (set == shownColourSet()) return;
    showColours(set);
    if (m_settings != nullptr) m_settings->setColourSet(set);
    m_controls.announcer->say(colourSetText(set));
    // Numbers tell the colours apart for every player; only suggested, never turned on for them.
    if (set == ColourSetId::Distinct && !m_marks.shown() && !m_marksSuggested) {
        m_marksSuggested = true;
        setMessage(QCoreApplication::translate(
                       "ColourSet", "番号も表示すると、さらに見分けやすくなります（Ctrl+M）")
                       .toStdString());
    }
}

// Also at the start: an earlier window of the same run (as in tests) may have shown another set.
void Form1::showColours(ColourSetId set) {
    m_menu->setColourSetChecked(set);
    if (set == shownColourSet()) return;
    showColourSet(set);
    for (Panel* panel : findChildren<Panel*>()) panel->reshowColour();
    for (int i = 0; i < CELL_COUNT; ++i) describeAnswer(CellIndex{i});
    // The hint's ring of the colour a cell takes.
    m_controls.board->update();
}

void Form1::setCellNotes(CellIndex cell, NoteMask notes) {
    m_controls.cells[cell.value]->setNotes(notes);
}

void Form1::notesChanged(const NoteChange& change) {
    const QString text = noteChangeText(change);
    if (!text.isEmpty()) m_controls.announcer->say(text);
}

void Form1::setNoteMode(bool on) {
    m_controls.swatches[SELECTED_SWATCH]->setNoteLook(on);
    m_menu->setNoteModeChecked(on);
    m_controls.announcer->say(noteModeText(on));
}

void Form1::connectHint() {
    connect(m_controls.board, &Board::hintKey, this, &Form1::askHint);
    connect(m_menu, &GameMenu::hintChosen, this, &Form1::askHint);
    // Wherever the focus is in the window; the key list and the menus take their own Esc first.
    auto* end = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    end->setObjectName(QStringLiteral("EndHintShortcut"));
    connect(end, &QShortcut::activated, this, [this] { m_game.endHint(); });
}

void Form1::askHint() {
    m_game.hint();
    played();
}

void Form1::setHintMarks(const HintMarks& marks) { m_controls.board->setHintMarks(marks); }

void Form1::setHintText(const HintPlan& plan, int level) {
    QLabel* label = m_controls.message;
    if (level == 0) {
        if (m_hintTextShown && label->text() == m_hintText) label->setText(m_messageBeforeHint);
        endHintText();
        return;
    }
    if (!m_hintTextShown) {
        m_hintTextShown = true;
        m_messageBeforeHint = label->text();
        m_messageFont = label->font();
    }
    m_hintPlan = plan;
    m_hintLevel = level;
    showHintWords(true);
}

void Form1::showHintWords(bool announce) {
    QLabel* label = m_controls.message;
    m_hintText = hintWords(m_hintPlan, m_hintLevel);
    label->setFont(fitHintText(m_messageFont, label->contentsRect(), m_hintText).font);
    label->setText(m_hintText);
    label->setToolTip(m_hintText);
    // Said every time, even when the words are those of the level before.
    if (announce) m_controls.announcer->say(m_hintText);
}

void Form1::endHintText() {
    if (!m_hintTextShown) return;
    m_hintTextShown = false;
    m_controls.message->setFont(m_messageFont);
    m_controls.message->setToolTip(QString());
    m_messageBeforeHint.clear();
    m_hintText.clear();
    m_hintLevel = 0;
}

void Form1::togglePause() {
    m_game.togglePause();
    played();
}

void Form1::setMarksShown(bool shown) {
    m_marks.setShown(shown);
    m_menu->setMarksChecked(shown);
}

void Form1::chooseMarks(bool shown) {
    setMarksShown(shown);
    if (m_settings != nullptr) m_settings->setMarksShown(shown);
    m_controls.announcer->say(marksText(shown));
}

// Where the desktop tells the window that it was minimised (restoring it leaves the game paused:
// the player resumes), and where a hint's words still shown are said again in a new language.
void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        if (m_hintTextShown && m_controls.message->text() == m_hintText) showHintWords(false);
    }
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        m_game.pause();
        played();
    }
}

void Form1::retranslate() {
    // The caption ends with the program's name, which Qt adds to a title that lacks it.
    QGuiApplication::setApplicationDisplayName(QCoreApplication::translate("Layout", "イロドリン"));
    m_books->setCaption(QCoreApplication::translate("Layout", WINDOW_CAPTION.data()));
    m_menu->retranslate();
    retranslateControls(m_controls);
    // A hint's words come back in the new language at its next level; the words of a message
    // the rules gave are made again now, without being read out again.
    if (m_gameMessage && !m_hintTextShown) {
        m_controls.message->setText(gameMessageText(*m_gameMessage));
    }
}

void Form1::setCellColor(CellIndex cell, ColorValue color) {
    Panel* changed = m_controls.cells[cell.value];
    changed->setColor(color);
    // A screen reader keeps quiet about a new name of the cell it is on, and that is the cell
    // the player has just filled from the keyboard; Orca ignores a table cell's new name as well,
    // so a cell filled by a click is read out too.
    if (m_controls.boardAccessibility->cellFocused(cell) || m_clickedCell == cell) {
        m_controls.announcer->say(changed->accessibleName());
    }
}

void Form1::setAnswerColor(CellIndex cell, ColorValue color) {
    m_controls.answers[cell.value]->setColor(color);
    describeAnswer(cell);
}

void Form1::setAnswersShown(bool shown) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        m_controls.answers[i]->setVisible(shown);
        describeAnswer(CellIndex{i});
    }
}

void Form1::describeAnswer(CellIndex cell) {
    const Panel* answer = m_controls.answers[cell.value];
    const QString description = answer->isHidden() ? QString() : answerDescription(answer->color());
    Panel* shownIn = m_controls.cells[cell.value];
    // Each description set raises an event for assistive technology; hiding the answers of an
    // unset board changes none.
    if (shownIn->accessibleDescription() != description) {
        shownIn->setAccessibleDescription(description);
    }
}

void Form1::setLineColor(ColorValue color) {
    for (Panel* line : m_controls.lines) line->setColor(color);
}

void Form1::setSelectedColor(ColorValue color) {
    m_controls.swatches[SELECTED_SWATCH]->setColor(color);
    updatePickedOut();
}

// The game rewrites the mistakes box on every judged click; only a new count is read out.
void Form1::setMistakesText(std::string_view text) {
    const QString count = toQString(text);
    const bool changed = count != m_controls.mistakes->text();
    m_controls.mistakes->setText(count);
    if (changed && !count.isEmpty()) m_controls.announcer->say(mistakesAnnouncement(count));
}

// The clock's text changes every second and is not read out.
void Form1::setTimeText(std::string_view text) { m_controls.time->setText(toQString(text)); }

void Form1::setGameMessage(const GameMessage& message) {
    setMessage(gameMessageText(message).toStdString());
    m_gameMessage = message;
}

QString Form1::gameMessageText(const GameMessage& message) const {
    const QString time = toQString(message.time);
    switch (message.kind) {
        case GameMessage::Kind::Start:
            return tr("お手つきは１０回までです。");
        case GameMessage::Kind::Limit:
            return tr("お手つきを１０回したのでやり直しです。");
        case GameMessage::Kind::Solved:
            break;
    }
    return message.hints > 0
               ? tr("正解です。時間は%1でした。（ヒント%n回）", nullptr, message.hints).arg(time)
               : tr("正解です。時間は%1でした。").arg(time);
}

void Form1::setMessage(std::string_view text) {
    endHintText();
    m_gameMessage.reset();
    const QString message = toQString(text);
    const bool changed = message != m_controls.message->text();
    m_controls.message->setText(message);
    if (changed) m_controls.announcer->say(message);
}

std::string Form1::problemNumberText() const {
    return m_controls.problemNumber->text().toStdString();
}

void Form1::setProblemNumberText(std::string_view text) {
    m_controls.problemNumber->setText(toQString(text));
}

// Restarting a running timer starts the period afresh, so a newly set problem's first second
// is a whole one.
void Form1::startTimer() { m_controls.timer->start(1000); }

void Form1::stopTimer() { m_controls.timer->stop(); }

void Form1::beep() { m_bell.ring(); }

void Form1::setPaused(bool paused) {
    m_controls.board->setPaused(paused);
    m_controls.boardAccessibility->setPaused(paused);
    // The cover's text, for those who cannot see the cover; and the cell that comes back under
    // the cursor, which a screen reader would not read again, since the focus never left it.
    const CellIndex cursor = m_controls.board->cursor();
    if (paused) {
        m_controls.announcer->say(QCoreApplication::translate("Layout", PAUSED_TEXT.data()));
    } else if (m_controls.boardAccessibility->cellFocused(cursor)) {
        m_controls.announcer->say(m_controls.cells[cursor.value]->accessibleName());
    }
}

}  // namespace irodorin
