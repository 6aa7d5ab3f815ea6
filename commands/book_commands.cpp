// The books as the window offers them: 問題セット, the book chosen, a file opened, dropped or
// pasted, and the title that names the book.
#include "commands/book_commands.h"

#include <QClipboard>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "books/shelf.h"
#include "commands/print_dialog.h"
#include "desktop/language.h"
#include "desktop/settings.h"
#include "engine/generator.h"
#include "game/game_view.h"
#include "game/problem_number.h"
#include "game/puzzle_game.h"
#include "speech/announcer.h"

namespace irodorin {
namespace {

// The first local file among what is dragged, or nothing.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

QString dailyTitle(CalendarDate date) {
    const QLocale locale(Translations::instance().language() == Language::English
                             ? QLocale::English
                             : QLocale::Japanese);
    const QString day =
        locale.toString(QDate(date.year, date.month, date.day),
                        QCoreApplication::translate("irodorin::BookCommands", "yyyy年M月d日"));
    return QCoreApplication::translate("irodorin::BookCommands", "今日の問題 %1").arg(day);
}

BookCommands::BookCommands(QWidget& window, const QString& caption, Shelf& shelf, PuzzleGame& game,
                           GameView& view, Announcer& announcer, Settings* settings)
    : QObject(&window),
      m_window(window),
      m_caption(caption),
      m_shelf(shelf),
      m_game(game),
      m_view(view),
      m_announcer(announcer),
      m_settings(settings) {
    // Dropped files open as books; the number box still takes dropped text itself.
    window.setAcceptDrops(true);
    window.installEventFilter(this);

    connect(&m_shelf, &Shelf::changed, this, &BookCommands::showTitle);
    connect(&m_shelf, &Shelf::fileOpened, this,
            [this](const QString& message) { m_view.setMessage(message.toStdString()); });
    connect(&m_shelf, &Shelf::failed, this,
            [this](const QString& message) { m_view.setMessage(message.toStdString()); });
    connect(&m_shelf, &Shelf::pasted, this, [this] {
        m_view.setProblemNumberText("1");
        setProblem();
    });
    // Only if the box still asks for the problem that was made: a player who has typed another
    // number since has not asked for this one to be set.
    const auto stillAsked = [this](double made) {
        return parseProblemValue(m_view.problemNumberText()) == made;
    };
    connect(&m_shelf, &Shelf::problemReady, this, [this, stillAsked](double made) {
        if (stillAsked(made)) setProblem();
    });
    connect(&m_shelf, &Shelf::problemRefused, this,
            [this, stillAsked](double made, const QString& message) {
                if (stillAsked(made)) m_view.setMessage(message.toStdString());
            });
    // Only the choice: a graded book makes nothing until a problem is asked of it.
    if (m_settings != nullptr) m_shelf.choose(m_settings->bookLevel());
}

void BookCommands::askProblem() {
    if (m_shelf.prepare(parseProblemValue(m_view.problemNumberText()))) setProblem();
}

void BookCommands::setBook(std::optional<Level> level) { m_shelf.choose(level); }

void BookCommands::chooseBook(std::optional<Level> level) {
    m_shelf.choose(level);
    if (m_settings != nullptr) m_settings->setBookLevel(level);
    m_announcer.say(tr("問題集：%1").arg(m_shelf.name()));
}

void BookCommands::openBook(const QString& path) { m_shelf.openFile(path); }

// Not the static QFileDialog::getOpenFileName, which would hold the window's events in a loop
// of its own.
void BookCommands::showOpenDialog() {
    if (m_openDialog == nullptr) {
        Translations::instance().prepareQtDialog();
        m_openDialog = new QFileDialog(&m_window);
        m_openDialog->setObjectName(QStringLiteral("OpenBookDialog"));
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
        connect(m_openDialog, &QFileDialog::fileSelected, this, &BookCommands::openBook);
    }
    nameOpenDialog();
    m_openDialog->open();
}

void BookCommands::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (const std::optional<PastedCode> code = findProblemCode(text.toStdString())) {
        pasteCode(*code);
        return;
    }
    m_shelf.paste(text);
}

void BookCommands::pasteCode(const PastedCode& pasted) {
    const QString code = QString::fromStdString(pasted.code);
    if (!pasted.problem) {
        m_view.setMessage(tr("「%1」という問題はありません。").arg(code).toStdString());
        return;
    }
    const NumberedProblem& problem = *pasted.problem;
    if (pasted.besidePuzzle) {
        const Problem named = problem.level ? generate(*problem.level, problem.number)
                                            : *PuzzleBook().find(problem.number);
        if (!pasted.givens || *pasted.givens != named.givens) {
            m_view.setMessage(
                tr("貼り付けた問題は「%1」の問題と違います。").arg(code).toStdString());
            return;
        }
    }
    chooseBook(problem.level);
    m_view.setProblemNumberText(std::to_string(problem.number));
    askProblem();
}

std::optional<NumberedProblem> BookCommands::numberedInPlay() const {
    const BookId book = m_shelf.currentId();
    if (!m_setNumber) return std::nullopt;
    if (book.kind != BookId::Kind::Standard && book.kind != BookId::Kind::Graded) {
        return std::nullopt;
    }
    const double number = *m_setNumber;
    if (!(number >= 1 && number <= GRADED_BOOK_SIZE) || std::floor(number) != number) {
        return std::nullopt;
    }
    const std::optional<Level> level =
        book.kind == BookId::Kind::Graded ? std::optional(book.level) : std::nullopt;
    return parseProblemCode(problemCode({level, static_cast<std::uint32_t>(number)}));
}

// Made on first use, so that a run that prints nothing pays nothing for it.
void BookCommands::showPrintDialog() {
    if (m_printDialog == nullptr) m_printDialog = new PrintDialog(&m_window);
    m_printDialog->start(m_shelf.gradedLevel(), parseProblemValue(m_view.problemNumberText()),
                         dailyDate());
    m_printDialog->open();
}

void BookCommands::copyProblem() {
    if (!m_game.problemIsSet()) return;
    const std::string text = copiedProblemText(m_game.state().problem.givens, numberedInPlay());
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    m_announcer.say(tr("問題をコピーしました"));
}

void BookCommands::playDaily(std::optional<CalendarDate> date) {
    if (!date) {
        const QDate today = QDate::currentDate();
        date = CalendarDate{today.year(), today.month(), today.day()};
    }
    const std::optional<NumberedProblem> problem = dailyProblem(*date);
    if (!problem) return;
    m_daily = date;
    m_shelf.choose(problem->level);
    m_view.setProblemNumberText(std::to_string(problem->number));
    askProblem();
}

std::optional<CalendarDate> BookCommands::dailyDate() const {
    if (!m_daily || numberedInPlay() != dailyProblem(*m_daily)) return std::nullopt;
    return m_daily;
}

BookId BookCommands::currentBookId() const { return m_shelf.currentId(); }

void BookCommands::restoreBook(const BookId& id, double number, const Problem& problem,
                               bool daily) {
    m_setNumber = number;
    m_daily.reset();
    if (daily && id.kind == BookId::Kind::Graded && std::floor(number) == number && number >= 1 &&
        number <= GRADED_BOOK_SIZE) {
        m_daily = irodorin::dailyDate({id.level, static_cast<std::uint32_t>(number)});
    }
    m_shelf.restore(id, number, problem);
    showTitle();
}

std::optional<Level> BookCommands::gradedLevel() const { return m_shelf.gradedLevel(); }

void BookCommands::setCaption(const QString& caption) {
    m_caption = caption;
    showTitle();
}

void BookCommands::setProblem() {
    m_game.setProblem();
    if (m_game.problemIsSet()) m_setNumber = parseProblemValue(m_view.problemNumberText());
    // Any other problem set ends the day's.
    if (!dailyDate()) m_daily.reset();
    showTitle();
    emit problemSet();
}

// Qt puts the program's display name after any title that does not end with it, and the caption
// holds the name already: "… イロドリン ― むずかしい — イロドリン" would say it twice. Qt reads the
// display name when it hands the title to the window system, so while it does, the title stands
// as the display name.
void BookCommands::showTitle() {
    QString title = m_caption + m_shelf.titleSuffix();
    // A puzzle of the day is named by its date where its book's name would stand.
    if (const std::optional<CalendarDate> date = dailyDate()) {
        title = m_caption + QStringLiteral(" ― ") + dailyTitle(*date);
    }
    const QString name = QGuiApplication::applicationDisplayName();
    if (title.endsWith(name) || name == QCoreApplication::applicationName()) {
        m_window.setWindowTitle(title);
        return;
    }
    // winId() makes the window's native window where there is none yet, as create() does.
    if (m_window.windowHandle() == nullptr) m_window.winId();
    QGuiApplication::setApplicationDisplayName(title);
    m_window.setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(name);
}

// An open dialog follows the language the player chooses; a closed one is named as it opens.
void BookCommands::nameOpenDialog() {
    if (m_openDialog == nullptr) return;
    m_openDialog->setWindowTitle(tr("問題集を開く"));
    m_openDialog->setNameFilters(
        {tr("問題集 (*.sdm *.sdk *.ss *.txt)"), tr("すべてのファイル (*)")});
}

bool BookCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window) return false;
    if (event->type() == QEvent::LanguageChange) nameOpenDialog();
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (droppedFile(enter->mimeData()).isEmpty()) return false;
        enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty()) return false;
        drop->acceptProposedAction();
        openBook(file);
        return true;
    }
    return false;
}

}  // namespace irodorin
