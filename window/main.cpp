// Starts the game: one window, shown until it is closed. The command line is read first, so that
// help, the version and a missing display need no window system.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "commands/keeper.h"
#include "commands/puzzle_pages.h"
#include "desktop/command_line.h"
#include "desktop/display_check.h"
#include "desktop/language.h"
#include "desktop/look.h"
#include "desktop/settings.h"
#include "desktop/signal_watch.h"
#include "window/form1.h"

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Writes the job, or says why not: 0 or 1.
int writePdf(const irodorin::CommandLine& commandLine, const irodorin::PrintJob& job) {
    const QString fault = irodorin::writePuzzlePdf(commandLine.print, job);
    if (fault.isEmpty()) return 0;
    print(stderr,
          QStringLiteral("irodorin: cannot write '%1': %2\n").arg(commandLine.print, fault));
    return 1;
}

// `irodorin FILE --print OUT.pdf`: the file's puzzles by their numbers in it.
int printFile(const irodorin::CommandLine& commandLine) {
    QFile file(commandLine.file);
    // The largest file a book is read from.
    constexpr qint64 LIMIT = qint64{1} << 30;
    if (!file.open(QIODevice::ReadOnly) || file.size() > LIMIT) {
        print(stderr, QStringLiteral("irodorin: cannot read '%1'\n").arg(commandLine.file));
        return 1;
    }
    const QByteArray text = file.readAll();
    const irodorin::FilePuzzles read = irodorin::filePuzzles(
        QFileInfo(commandLine.file).fileName(), std::string_view(text.data(), text.size()),
        commandLine.printFrom, commandLine.printCount);
    if (!read.fault.isEmpty()) {
        irodorin::CommandLine wrong = commandLine;
        wrong.error = read.fault;
        print(stderr, irodorin::usageErrorText(wrong));
        return irodorin::USAGE_STATUS;
    }
    irodorin::PrintJob job;
    job.puzzles = read.puzzles;
    job.perPage = commandLine.printPerPage;
    job.answers = commandLine.printAnswers;
    return writePdf(commandLine, job);
}

// --print: the PDF alone, with no window and no display. 0, or 1 for a file that cannot be
// written, or 2 for numbers the remembered book does not hold.
int printPuzzles(int argc, char* argv[], const irodorin::CommandLine& commandLine) {
    // The offscreen platform needs no display; fonts and painting work the same.
    if (commandLine.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("irodorin"));
    const irodorin::Settings settings;
    irodorin::Translations::instance().use(irodorin::chooseLanguage(
        commandLine.language, settings.language(), QLocale::system().uiLanguages()));
    if (!commandLine.file.isEmpty()) return printFile(commandLine);
    const std::optional<irodorin::Level> level =
        commandLine.book ? (commandLine.book->kind == irodorin::BookId::Kind::Graded
                                ? std::optional(commandLine.book->level)
                                : std::nullopt)
                         : settings.bookLevel();
    const std::uint32_t last =
        commandLine.printFrom + static_cast<std::uint32_t>(commandLine.printCount) - 1;
    if (!level && last > irodorin::STANDARD_BOOK_SIZE) {
        irodorin::CommandLine wrong = commandLine;
        wrong.error = QStringLiteral("Problems %1 to %2 are not all in the book.")
                          .arg(commandLine.printFrom)
                          .arg(last);
        print(stderr, irodorin::usageErrorText(wrong));
        return irodorin::USAGE_STATUS;
    }
    irodorin::PrintJob job;
    job.puzzles = irodorin::bookPuzzles(level, commandLine.printFrom, commandLine.printCount);
    job.perPage = commandLine.printPerPage;
    job.answers = commandLine.printAnswers;
    return writePdf(commandLine, job);
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const irodorin::CommandLine commandLine = irodorin::parseCommandLine(arguments);
    switch (commandLine.action) {
        case irodorin::CommandLine::Action::ShowHelp:
            print(stdout, irodorin::helpText());
            return 0;
        case irodorin::CommandLine::Action::ShowVersion:
            print(stdout, irodorin::versionText());
            return 0;
        case irodorin::CommandLine::Action::Fail:
            print(stderr, irodorin::usageErrorText(commandLine));
            return irodorin::USAGE_STATUS;
        case irodorin::CommandLine::Action::Play:
            break;
    }
    if (!commandLine.print.isEmpty()) return printPuzzles(argc, argv, commandLine);
    irodorin::DisplayCheck display(commandLine.platform, commandLine.display);
    if (!display.found()) {
        print(stderr, QStringLiteral("irodorin: cannot open a window: no X or Wayland display\n"));
        return irodorin::NO_DISPLAY_STATUS;
    }
    QApplication app(argc, argv);
    display.close();
    irodorin::keepWindowLook(app);
    QApplication::setApplicationName(QStringLiteral("irodorin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Irodorin"));
    QApplication::setFont(irodorin::windowFont());

    irodorin::Settings settings;
    // Before the first widget, so that each is made in its language; in Japanese nothing loads.
    irodorin::Translations::instance().use(irodorin::chooseLanguage(
        commandLine.language, settings.language(), QLocale::system().uiLanguages()));
    // The caption already ends with this name, so Qt leaves the caption as it is.
    QApplication::setApplicationDisplayName(QCoreApplication::translate("Layout", "イロドリン"));
    const irodorin::KeptPaths kept = irodorin::KeptPaths::fromEnvironment();
    irodorin::Form1 form(&settings, nullptr, &kept);
    // The option holds for this run only: unlike the player's choice in the window, it is not
    // remembered.
    if (commandLine.marks) form.setMarksShown(*commandLine.marks);
    if (commandLine.book) {
        form.setBook(commandLine.book->kind == irodorin::BookId::Kind::Graded
                         ? std::optional(commandLine.book->level)
                         : std::nullopt);
    }
    // The file is read while the window opens; if it cannot be, the message says why and the
    // book above stays.
    if (!commandLine.file.isEmpty()) form.openBook(commandLine.file);
    if (commandLine.resume) form.resume();
    if (commandLine.daily) form.playDaily();
    // Asked to stop from outside: keep the game as the window's close does, and end as after a
    // close, with status 0.
    irodorin::SignalWatch stopSignals;
    QObject::connect(&stopSignals, &irodorin::SignalWatch::received, &form, [&form] {
        form.close();
        QApplication::quit();
    });
    form.show();
    return QApplication::exec();
}
