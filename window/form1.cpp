// The game's window: the board, the palette, the boxes, the buttons and the clock timer.
#include "window/form1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/problem_number.h"
#include "window/announcer.h"
#include "window/board.h"
#include "window/board_accessibility.h"
#include "window/help_dialog.h"
#include "window/keeper.h"
#include "window/panel.h"
#include "window/records_dialog.h"
#include "window/settings.h"
#include "window/spoken.h"

namespace irodorin {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toPixels(TwipRect rect) {
    return {px(rect.left), px(rect.top), px(rect.width), px(rect.height)};
}

// Controls of one size and weight share one QFont, so Qt looks each face up once. A size of
// zero is the toolkit's default size.
class FontCache {
public:
    const QFont& get(FontSpec item) {
        const auto found = std::find_if(m_fonts.begin(), m_fonts.end(),
                                        [&](const auto& entry) { return entry.first == item; });
        if (found != m_fonts.end()) return found->second;
        QFont font = windowFont();
        if (item.points > 0) font.setPointSizeF(item.points);
        font.setBold(item.style == FontStyle::Bold);
        font.setItalic(item.style == FontStyle::Italic);
        return m_fonts.emplace_back(item, font).second;
    }

private:
    std::vector<std::pair<FontSpec, QFont>> m_fonts;
};

// At their sizes the captions that frame a box come out wider than the room they have, so the
// closing character would wrap below or hide under the next control. Setting the characters
// closer together keeps the face, the size and the text, and the blank stays wide enough for
// the box that covers it.
void keepOnOneLine(QLabel& label, int room) {
    const QString text = label.text();
    const qreal excess = QFontMetricsF(label.font()).horizontalAdvance(text) - room;
    if (excess <= 0 || text.size() < 2) return;
    // The spacing follows every character, but the last one's does not move any ink.
    QFont font = label.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -std::ceil(excess / (text.size() - 1)));
    label.setFont(font);
}

// The picture is a PNG compiled in. Naming its format spares Qt from loading every image plugin
// to ask whether it reads the data.
QPixmap loadPicture(std::string_view resource) {
    QImageReader reader(toQString(resource), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The font goes on before the text: a text laid out first in the toolkit's font would load a
// face that nothing shows.
QWidget* createWidget(const ControlSpec& item, QWidget& parent, const QFont& font) {
    const QString text = toQString(item.text);
    switch (item.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(&parent);
            label->setFont(font);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignTop | (item.centred ? Qt::AlignHCenter : Qt::AlignLeft));
            // Only labels with a colour of their own paint a background.
            label->setAutoFillBackground(item.background.has_value());
            label->setText(text);
            if (item.oneLineRoom > 0) keepOnOneLine(*label, px(item.oneLineRoom));
            return label;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(&parent);
            box->setFont(font);
            box->setAlignment(Qt::AlignCenter);
            box->setText(text);
            return box;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(&parent);
            button->setFont(font);
            button->setText(text);
            return button;
        }
        case ControlKind::Picture: {
            auto* picture = new Panel(&parent);
            picture->setPicture(loadPicture(item.image));
            return picture;
        }
    }
    return nullptr;
}

QWidget* createOneOff(const ControlSpec& item, QWidget& parent, FontCache& fonts) {
    QWidget* widget = createWidget(item, parent, fonts.get(item.font));
    widget->setObjectName(toQString(item.name));
    widget->setGeometry(toPixels(item.rect));
    if (!item.accessibleName.empty()) widget->setAccessibleName(toQString(item.accessibleName));
    if (item.background || item.textColor) {
        QPalette colors = widget->palette();
        if (item.background) colors.setColor(widget->backgroundRole(), toQColor(*item.background));
        if (item.textColor) colors.setColor(widget->foregroundRole(), toQColor(*item.textColor));
        widget->setPalette(colors);
    }
    return widget;
}

Panel* createPanel(QWidget& parent, const QString& name, TwipRect rect,
                   ColorValue color = DEFAULT_PANEL) {
    auto* panel = new Panel(&parent, color);
    panel->setObjectName(name);
    panel->setGeometry(toPixels(rect));
    return panel;
}

// Screen readers name the lines in the order they stand, not by their control numbers.
int placeAmong(const std::array<int, LINE_COUNT>& offsets, int k) {
    return 1 + static_cast<int>(std::count_if(offsets.begin(), offsets.end(),
                                              [&](int offset) { return offset < offsets[k]; }));
}

// The first local file among what is dragged, or nothing.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

// The menu's choices of book, the stored five first, and the names their actions go by.
constexpr std::array<std::optional<Level>, 1 + LEVEL_COUNT> BOOK_CHOICES{
    std::nullopt, Level::Easy, Level::Medium, Level::Hard, Level::Expert};

QString bookKey(std::optional<Level> level) {
    return toQString(level ? levelKey(*level) : STANDARD_BOOK_KEY);
}

QString bookName(std::optional<Level> level) {
    return toQString(level ? levelName(*level) : STANDARD_BOOK_NAME);
}

template <typename Widget>
Widget* oneOff(const std::array<QWidget*, ONE_OFF_COUNT>& controls, std::size_t index) {
    return static_cast<Widget*>(controls[index]);
}

}  // namespace

QFont windowFont() {
    // The window's face first; where it is missing, other Japanese proportional Gothic faces, so
    // that no text falls to a face without Japanese glyphs.
    static const QStringList families{
        QStringLiteral("ＭＳ Ｐゴシック"),   QStringLiteral("MS PGothic"),
        QStringLiteral("IPAPGothic"),        QStringLiteral("IPAexGothic"),
        QStringLiteral("VL PGothic"),        QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Source Han Sans JP")};
    QFont font = QApplication::font();
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

Form1::Form1(Settings* settings, QWidget* parent, const KeptPaths* kept)
    : QWidget(parent),
      m_shelf(new Shelf(this)),
      m_settings(settings),
      m_controls(createControls(*this)),
      m_bell(bellKindFor(QGuiApplication::platformName())),
      m_game(*m_shelf, *this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(WINDOW_CAPTION));
    setFixedSize(px(WINDOW_RECT.width), px(WINDOW_RECT.height));
    // For a window, setGeometry places the client area, not the frame around it.
    setGeometry(toPixels(WINDOW_RECT));
    // Dropped files open as books; the number box still takes dropped text itself.
    setAcceptDrops(true);
    connectEvents();
    if (m_settings != nullptr) {
        setMarksShown(m_settings->marksShown());
        // Only the choice: a graded book makes nothing until a problem is asked of it.
        m_shelf->choose(m_settings->bookLevel());
    }
    m_game.start();
    if (kept != nullptr && !kept->savedGame.empty()) startKeeping(*kept);
}

// The keeper's writer finishes before the game and the controls it reads go; the pointer is
// cleared first, so nothing that runs while the keeper and the children go can reach it.
Form1::~Form1() { delete std::exchange(m_keeper, nullptr); }

void Form1::startKeeping(const KeptPaths& paths) {
    m_keeper = new Keeper(paths, m_game, *this,
                          {[this] { return currentBookId(); },
                           [this](const BookId& book, double number, const Problem& problem) {
                               restoreBook(book, number, problem);
                           }},
                          nullptr);
    // Actions rather than bare shortcuts, so that the menu shows the keys beside the items.
    m_resumeAction = new QAction(QStringLiteral("前回の続き"), this);
    m_resumeAction->setObjectName(QStringLiteral("ResumeAction"));
    m_resumeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_resumeAction->setShortcutVisibleInContextMenu(true);
    m_resumeAction->setEnabled(m_keeper->canResume());
    addAction(m_resumeAction);
    connect(m_resumeAction, &QAction::triggered, this, &Form1::resume);
    connect(m_keeper, &Keeper::resumableChanged, m_resumeAction, &QAction::setEnabled);

    m_recordsAction = new QAction(QStringLiteral("記録"), this);
    m_recordsAction->setObjectName(QStringLiteral("RecordsAction"));
    m_recordsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_recordsAction->setShortcutVisibleInContextMenu(true);
    addAction(m_recordsAction);
    connect(m_recordsAction, &QAction::triggered, this, &Form1::showRecords);

    connect(m_keeper, &Keeper::newBest, m_controls.announcer, &Announcer::say);
    // The desktop session is ending: the window may be killed without a close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form1::flushKept);
    connect(qApp, &QGuiApplication::saveStateRequest, this, &Form1::flushKept);
    if (m_keeper->canResume()) setMessage(RESUME_HINT);
}

bool Form1::resume() {
    if (m_keeper == nullptr) return false;
    if (m_keeper->resume()) return true;
    // The game was finished or removed elsewhere: the hint no longer holds.
    if (m_controls.message->text() == toQString(RESUME_HINT)) m_controls.message->clear();
    return false;
}

void Form1::flushKept() {
    if (m_keeper != nullptr) m_keeper->flush();
}

void Form1::played() {
    if (m_keeper != nullptr) m_keeper->gameChanged();
}

void Form1::closeEvent(QCloseEvent* event) {
    flushKept();
    QWidget::closeEvent(event);
}

void Form1::showRecords() {
    if (m_keeper == nullptr) return;
    if (m_records == nullptr) m_records = new RecordsDialog(this);
    m_keeper->records(
        [dialog = m_records](std::vector<Record> read) { dialog->present(std::move(read)); });
}

Form1::Controls Form1::createControls(Form1& form) {
    BoardAccessibility::installFactory();
    Controls controls;
    FontCache fonts;
    // The window's own font, in the same face list at the toolkit's size, is what the controls
    // without a font of their own show (the step buttons' arrows), so no second face is loaded.
    form.setFont(fonts.get(DEFAULT_FONT));
    // Labels come first in the table, so they lie beneath everything created after them.
    for (std::size_t i = 0; i < ONE_OFF_COUNT; ++i) {
        controls.oneOff[i] = createOneOff(ONE_OFF_CONTROLS[i], form, fonts);
    }

    for (int i = 0; i < CELL_COUNT; ++i) {
        const CellIndex index{i};
        const int row = index.row() + 1;
        const int column = index.column() + 1;
        Panel* cell = createPanel(form, QStringLiteral("Picture1(%1)").arg(i), cellRect(index));
        cell->nameAfterColor([index](ColorValue color) { return cellName(index, color); });
        Panel* answer = createPanel(*cell, QStringLiteral("Picture3(%1)").arg(i), ANSWER_RECT);
        answer->setAccessibleName(QStringLiteral("%1行%2列の答え").arg(row).arg(column));
        // The answer's place counts from inside the cell's border.
        answer->move(answer->pos() + QPoint(1, 1));
        answer->setAttribute(Qt::WA_NoMousePropagation);
        form.m_marks.carry(*cell);
        form.m_marks.carry(*answer);
        controls.cells[i] = cell;
        controls.answers[i] = answer;
    }

    // After the cells, so the lines lie over the cells' outer pixels.
    for (int k = 0; k < LINE_COUNT; ++k) {
        Panel* vertical =
            createPanel(form, QStringLiteral("Picture5(%1)").arg(k), verticalLineRect(k));
        vertical->setAccessibleName(
            QStringLiteral("左から%1本目の縦の太線").arg(placeAmong(VERTICAL_LINE_LEFT, k)));
        Panel* horizontal =
            createPanel(form, QStringLiteral("Picture6(%1)").arg(k), horizontalLineRect(k));
        horizontal->setAccessibleName(
            QStringLiteral("上から%1本目の横の太線").arg(placeAmong(HORIZONTAL_LINE_TOP, k)));
        controls.lines[k] = vertical;
        controls.lines[LINE_COUNT + k] = horizontal;
    }

    // Over the cells and lines, to take the keys meant for them; it paints nothing unless asked.
    controls.board = new Board(&form, controls.cells);
    controls.board->setGeometry(toPixels(BOARD_RECT));
    controls.board->setFont(fonts.get(FONT_18));
    controls.boardAccessibility = new BoardAccessibility(controls.board);

    for (int k = 0; k < SWATCH_COUNT; ++k) {
        Panel* swatch = createPanel(form, QStringLiteral("Picture2(%1)").arg(k), swatchRect(k),
                                    k == SELECTED_SWATCH ? START_SELECTED_COLOR : PALETTE[k]);
        swatch->nameAfterColor([k](ColorValue color) { return swatchName(k, color); });
        // The selected swatch too: its start colour is no palette colour, so it shows a mark
        // only once a colour has been chosen.
        form.m_marks.carry(*swatch);
        controls.swatches[k] = swatch;
    }

    controls.problemNumber = oneOff<QLineEdit>(controls.oneOff, oneOffIndex("Text1"));
    controls.mistakes = oneOff<QLineEdit>(controls.oneOff, oneOffIndex("Text2"));
    controls.time = oneOff<QLineEdit>(controls.oneOff, oneOffIndex("Text3"));
    controls.message = oneOff<QLabel>(controls.oneOff, oneOffIndex("Label3"));

    // The boxes that only the program writes stay out of Tab's way; a click still selects their
    // text, as before.
    controls.mistakes->setFocusPolicy(Qt::ClickFocus);
    controls.time->setFocusPolicy(Qt::ClickFocus);
    // Tab goes round the controls in the order of play: choose a problem, set it, play.
    const std::array<QWidget*, 6> tabOrder{
        controls.problemNumber,
        controls.oneOff[oneOffIndex("Command3")],
        controls.oneOff[oneOffIndex("Command4")],
        controls.oneOff[oneOffIndex("Command1")],
        controls.oneOff[oneOffIndex("Command2")],
        controls.board,
    };
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    // Its designed period; the game's start() stops it before it can fire.
    controls.timer = new QTimer(&form);
    controls.timer->setObjectName(QStringLiteral("Timer1"));
    controls.timer->setInterval(100);
    controls.announcer = new Announcer(&form);
    return controls;
}

void Form1::connectEvents() {
    const auto& oneOffs = m_controls.oneOff;
    connect(oneOff<QPushButton>(oneOffs, oneOffIndex("Command1")), &QPushButton::clicked, this,
            &Form1::askProblem);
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
            m_game.cellClicked(CellIndex{i});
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
    connect(number, &QLineEdit::returnPressed, this, &Form1::askProblem);
    // Only while the number box has the focus do the arrows step it, as ▲ and ▼ do.
    const auto stepKey = [number](Qt::Key key) {
        return new QShortcut(QKeySequence(key), number, nullptr, nullptr, Qt::WidgetShortcut);
    };
    connect(stepKey(Qt::Key_Up), &QShortcut::activated, this, [this] { m_game.stepProblemUp(); });
    connect(stepKey(Qt::Key_Down), &QShortcut::activated, this,
            [this] { m_game.stepProblemDown(); });

    // An action rather than a bare shortcut, so that the menu shows the key beside the item.
    m_marksAction = new QAction(QStringLiteral("色に番号を表示"), this);
    m_marksAction->setObjectName(QStringLiteral("MarksAction"));
    m_marksAction->setCheckable(true);
    m_marksAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    m_marksAction->setShortcutVisibleInContextMenu(true);
    addAction(m_marksAction);
    connect(m_marksAction, &QAction::triggered, this, &Form1::chooseMarks);

    // The number box takes Ctrl+V for its own paste before the window's action sees it.
    const auto windowAction = [this](const char* text, const char* name, QKeySequence key) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);
        return action;
    };
    m_openAction =
        windowAction("問題集を開く…", "OpenBookAction", QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_openAction, &QAction::triggered, this, &Form1::showOpenDialog);
    m_pasteAction = windowAction("貼り付け", "PasteBookAction", QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(m_pasteAction, &QAction::triggered, this,
            [this] { m_shelf->paste(QGuiApplication::clipboard()->text()); });

    connect(m_shelf, &Shelf::changed, this, &Form1::showTitle);
    connect(m_shelf, &Shelf::fileOpened, this,
            [this](const QString& message) { setMessage(message.toStdString()); });
    connect(m_shelf, &Shelf::failed, this,
            [this](const QString& message) { setMessage(message.toStdString()); });
    connect(m_shelf, &Shelf::pasted, this, [this] {
        setProblemNumberText("1");
        setProblem();
    });
    // Only if the box still asks for the problem that was made: a player who has typed another
    // number since has not asked for this one to be set.
    const auto stillAsked = [this](double made) {
        return parseProblemValue(problemNumberText()) == made;
    };
    connect(m_shelf, &Shelf::problemReady, this, [this, stillAsked](double made) {
        if (stillAsked(made)) setProblem();
    });
    connect(m_shelf, &Shelf::problemRefused, this,
            [this, stillAsked](double made, const QString& message) {
                if (stillAsked(made)) setMessage(message.toStdString());
            });

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("HelpShortcut"));
    connect(help, &QShortcut::activated, this, &Form1::showHelp);
}

void Form1::askProblem() {
    if (m_shelf->prepare(parseProblemValue(problemNumberText()))) setProblem();
}

void Form1::setBook(std::optional<Level> level) { m_shelf->choose(level); }

void Form1::chooseBook(std::optional<Level> level) {
    m_shelf->choose(level);
    if (m_settings != nullptr) m_settings->setBookLevel(level);
    m_controls.announcer->say(QStringLiteral("問題集：%1").arg(m_shelf->name()));
}

void Form1::openBook(const QString& path) { m_shelf->openFile(path); }

BookId Form1::currentBookId() const { return m_shelf->currentId(); }

void Form1::restoreBook(const BookId& id, double number, const Problem& problem) {
    m_shelf->restore(id, number, problem);
}

// Qt puts the program's display name after any title that does not end with it, and the caption
// holds the name already: "… イロドリン ― むずかしい — イロドリン" would say it twice. Qt reads the
// display name when it hands the title to the window system, so while it does, the title stands
// as the display name.
void Form1::showTitle() {
    const QString title = toQString(WINDOW_CAPTION) + m_shelf->titleSuffix();
    const QString name = QGuiApplication::applicationDisplayName();
    if (title.endsWith(name) || name == QCoreApplication::applicationName()) {
        setWindowTitle(title);
        return;
    }
    if (windowHandle() == nullptr) create();
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(name);
}

// Not the static QFileDialog::getOpenFileName, which would hold the window's events in a loop
// of its own.
void Form1::showOpenDialog() {
    if (m_openDialog == nullptr) {
        m_openDialog = new QFileDialog(this, QStringLiteral("問題集を開く"));
        m_openDialog->setObjectName(QStringLiteral("OpenBookDialog"));
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
        m_openDialog->setNameFilters({QStringLiteral("問題集 (*.sdm *.sdk *.ss *.txt)"),
                                      QStringLiteral("すべてのファイル (*)")});
        connect(m_openDialog, &QFileDialog::fileSelected, this, &Form1::openBook);
    }
    m_openDialog->open();
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    openBook(file);
}

void Form1::setProblem() {
    m_game.setProblem();
    if (m_keeper != nullptr) m_keeper->problemSet();
}

void Form1::togglePause() {
    m_game.togglePause();
    played();
}

void Form1::setMarksShown(bool shown) {
    m_marks.setShown(shown);
    m_marksAction->setChecked(shown);
}

void Form1::chooseMarks(bool shown) {
    setMarksShown(shown);
    if (m_settings != nullptr) m_settings->setMarksShown(shown);
}

// Only where a right-click has no meaning of its own: on the window's background or one of its
// labels. Cells, swatches, block lines, the picture and the pause cover (whatever it is made
// of) keep theirs, and the buttons get no menu; the text boxes take the event for their own
// edit menu before it comes here. The menu key opens the menu wherever the focus is, as a
// keyboard user expects.
void Form1::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QWidget* under = childAt(mapFromGlobal(event->globalPos()));
        const bool ownLabel =
            qobject_cast<const QLabel*>(under) != nullptr && under->parentWidget() == this;
        if (under != nullptr && !ownLabel) {
            event->ignore();
            return;
        }
    }
    openMenu(event->globalPos());
}

void Form1::openMenu(QPoint at) {
    if (m_menu == nullptr) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("GameMenu"));
        m_menu->addAction(m_marksAction);
        m_pauseAction = m_menu->addAction(QStringLiteral("一時停止"));
        m_pauseAction->setObjectName(QStringLiteral("PauseAction"));
        m_pauseAction->setCheckable(true);
        connect(m_pauseAction, &QAction::triggered, this, &Form1::togglePause);

        QMenu* books = m_menu->addMenu(QStringLiteral("問題集"));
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
            connect(choice, &QAction::triggered, this, [this, level] { chooseBook(level); });
        }
        books->addSeparator();
        books->addAction(m_openAction);
        books->addAction(m_pasteAction);
        if (m_keeper != nullptr) {
            m_menu->addAction(m_resumeAction);
            m_menu->addAction(m_recordsAction);
        }
    }
    const BookId book = m_shelf->currentId();
    const bool oneOfFive = book.kind == BookId::Kind::Standard || book.kind == BookId::Kind::Graded;
    for (QAction* choice : m_bookActions->actions()) {
        choice->setChecked(oneOfFive &&
                           choice->data().toString() == bookKey(m_shelf->gradedLevel()));
    }
    m_pauseAction->setChecked(m_game.paused());
    m_pauseAction->setEnabled(m_game.canTogglePause());
    m_menu->popup(at);
}

void Form1::showHelp() {
    if (m_help == nullptr) m_help = new HelpDialog(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

// Where the desktop tells the window that it was minimised. Restoring it leaves the game
// paused: the player resumes.
void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        m_game.pause();
        played();
    }
}

void Form1::setCellColor(CellIndex cell, ColorValue color) {
    Panel* changed = m_controls.cells[cell.value];
    changed->setColor(color);
    // A screen reader keeps quiet about a new name of the cell it is on, and that is the cell
    // the player has just filled from the keyboard.
    if (m_controls.boardAccessibility->cellFocused(cell)) {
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

void Form1::setMessage(std::string_view text) {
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
        m_controls.announcer->say(toQString(PAUSED_TEXT));
    } else if (m_controls.boardAccessibility->cellFocused(cursor)) {
        m_controls.announcer->say(m_controls.cells[cursor.value]->accessibleName());
    }
}

}  // namespace irodorin
