// The game kept between runs, as the window offers it: the hint of a game left unfinished,
// bringing it back, saving as it is played and at the end, and the table of best times.
#include "commands/keeping.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

#include "commands/book_commands.h"
#include "commands/keeper.h"
#include "commands/records_dialog.h"
#include "commands/solves_page.h"
#include "game/game_view.h"
#include "speech/announcer.h"

namespace irodorin {

Keeping::Keeping(QWidget& window, const KeptPaths& paths, PuzzleGame& game, GameView& view,
                 BookCommands& books, QLabel& message, Announcer& announcer)
    : QObject(&window),
      m_window(window),
      m_message(message),
      m_keeper(std::make_unique<Keeper>(
          paths, game, view,
          Keeper::Books{[&books] { return books.currentBookId(); },
                        [&books](const BookId& book, double number, const Problem& problem,
                                 bool daily) { books.restoreBook(book, number, problem, daily); },
                        [&books] { return books.dailyDate().has_value(); }},
          nullptr)) {
    connect(&books, &BookCommands::problemSet, this, [this] { m_keeper->problemSet(); });
    connect(m_keeper.get(), &Keeper::newBest, &announcer, &Announcer::say);
    // The desktop session is ending: the window may be killed without a close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Keeping::flush);
    connect(qApp, &QGuiApplication::saveStateRequest, this, &Keeping::flush);
    window.installEventFilter(this);
    if (m_keeper->canResume())
        view.setMessage(QCoreApplication::translate("Keeping", RESUME_HINT.data()).toStdString());
}

// The keeper's writer finishes here, before the game and the controls it reads go.
Keeping::~Keeping() = default;

bool Keeping::resume() {
    if (m_keeper->resume()) return true;
    // The game was finished or removed elsewhere: the hint no longer holds.
    if (m_message.text() == QCoreApplication::translate("Keeping", RESUME_HINT.data())) {
        m_message.clear();
    }
    return false;
}

void Keeping::gameChanged() { m_keeper->gameChanged(); }

void Keeping::flush() { m_keeper->flush(); }

void Keeping::showRecords() {
    if (m_records == nullptr) m_records = new RecordsDialog(&m_window);
    m_keeper->records(
        [dialog = m_records](std::vector<Record> read) { dialog->present(std::move(read)); });
    m_keeper->solves([dialog = m_records](const std::vector<SolvePoint>& solves) {
        dialog->solvesPage().showSolves(solves, QDate::currentDate().toString(Qt::ISODate));
    });
}

bool Keeping::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Close) flush();
    return false;
}

}  // namespace irodorin
