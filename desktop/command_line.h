// What the command line asks of the program, read before any window exists.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "desktop/language.h"
#include "puzzle/book_id.h"

namespace irodorin {

// Exit statuses besides success, as the manual page lists them.
inline constexpr int NO_DISPLAY_STATUS = 1;
inline constexpr int USAGE_STATUS = 2;

struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, Fail };

    Action action = Action::Play;
    // --marks or --no-marks, for this run only; empty when neither is given.
    std::optional<bool> marks;
    // --book NAME, for this run only: the stored five or a graded book; empty when not given.
    std::optional<BookId> book;
    // --language ja|en, for this run only; empty when not given.
    std::optional<Language> language;
    // A puzzle file to open as the book; empty when not given.
    QString file;
    // --resume: start with the game left unfinished last time, if there is one.
    bool resume = false;
    // --daily: start with today's puzzle of the day.
    bool daily = false;
    // --print FILE.pdf: write puzzles as a PDF and end, with no window; empty when not given.
    QString print;
    // With --print: the first number, how many, how many a page, and whether answers follow.
    std::uint32_t printFrom = 1;
    int printCount = 1;
    int printPerPage = 1;
    bool printAnswers = false;
    // Qt's own -platform and -display, which say where the window is to open; empty when not
    // given.
    QString platform;
    QString display;
    // For Fail: one line naming what is wrong.
    QString error;
};

// Reads the arguments, the program's name first, as main() receives them. Qt's own options
// (-platform, -display, -style, -reverse and the others that Qt documents) are accepted, with
// one or two dashes, and left for Qt to act on; anything else unknown is an error, and so is
// more than one argument that is not an option (the one is a puzzle file).
CommandLine parseCommandLine(const QStringList& arguments);

// Texts for the terminal, each ending in a newline.
QString helpText();
QString versionText();
// The lines for a command line that failed: the error and where to find help.
QString usageErrorText(const CommandLine& commandLine);

}  // namespace irodorin
