// What the command line asks of the program, read before any window exists.
#include "desktop/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "desktop/version.h"

namespace irodorin {
namespace {

// The options that Qt takes out of the arguments when the application starts: QGuiApplication's,
// QApplication's, the X11 platform's and the QML debugger's. None shows in the help.
constexpr const char* QT_OPTIONS_WITH_VALUE[] = {"platform",
                                                 "platformpluginpath",
                                                 "platformtheme",
                                                 "plugin",
                                                 "qwindowgeometry",
                                                 "geometry",
                                                 "qwindowicon",
                                                 "icon",
                                                 "qwindowtitle",
                                                 "title",
                                                 "session",
                                                 "style",
                                                 "stylesheet",
                                                 "display",
                                                 "name",
                                                 "visual",
                                                 "qmljsdebugger"};
// Qt's options that take no value. Each is registered as a flag, so "-reverse --marks" leaves
// --marks as an option of its own. Any of them given a value, as in "-nograb=1", fails in parse().
constexpr const char* QT_FLAGS[] = {"reverse", "testability", "widgetcount", "nograb",
                                    "dograb",  "qdevel",      "qdebug"};

// The game's options, and Qt's as hidden ones. Qt spells its options with one dash, so every
// option may be: "-platform xcb" is the option platform, not the letters p, l, a, ...
void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("A colour-placement puzzle on a 9 x 9 board."));
    // This also lets the game's own options take one dash, so "-book hard" and "-resume" are read
    // as --book and --resume.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A flag with no value name: "--marks=yes" fails in parse(), so parseCommandLine never sees
    // it.
    parser.addOption({QStringLiteral("marks"),
                      QStringLiteral("Show a number on every colour, for this run only.")});
    parser.addOption({QStringLiteral("no-marks"),
                      QStringLiteral("Do not show numbers on the colours, for this run only.")});
    // Only the text is recorded here; parseCommandLine checks the name. When --book is given
    // twice, value() returns the last one, so "--book easy --book hard" plays hard.
    parser.addOption({QStringLiteral("book"),
                      QStringLiteral("Play in book NAME for this run only: standard (the five "
                                     "stored problems), easy, medium, hard or expert, or the "
                                     "same names in Japanese."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("language"),
                      QStringLiteral("Speak LANG, ja (Japanese) or en (English), for this run "
                                     "only, whatever the desktop or the game's menu chose."),
                      QStringLiteral("LANG")});
    parser.addOption({QStringLiteral("resume"),
                      QStringLiteral("Bring back the game left unfinished last time, paused, in "
                                     "its own book (so not with FILE).")});
    parser.addOption({QStringLiteral("daily"),
                      QStringLiteral("Start with the puzzle of the day: the same on every "
                                     "machine on the same date, its level by the weekday.")});
    // An empty value, as in "--print=", still counts as set, so parseCommandLine refuses it on its
    // own.
    parser.addOption({QStringLiteral("print"),
                      QStringLiteral("Write puzzles of the book to a PDF file and exit, with no "
                                     "window and no display."),
                      QStringLiteral("PDF")});
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("With --print: the first problem number (1 if left out)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("count"),
                      QStringLiteral("With --print: how many puzzles, 1 to 100 (1 if left out)."),
                      QStringLiteral("K")});
    parser.addOption({QStringLiteral("per-page"),
                      QStringLiteral("With --print: puzzles on a page, 1, 2, 4 or 6 (1 if left "
                                     "out)."),
                      QStringLiteral("P")});
    parser.addOption({QStringLiteral("answers"),
                      QStringLiteral("With --print: their answers follow on pages of their own.")});
    // This only shapes the help. The parser accepts any number of positional arguments, so
    // parseCommandLine counts them itself.
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A file of puzzles to play, as the book."),
                                 QStringLiteral("[FILE]"));
    // Registered as ordinary options, so parse() only records them and parseCommandLine chooses
    // the action after every other check has passed.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QStringLiteral("Show the version and exit.")});
    // Hidden options get an empty description. A value name (the key itself) is given only to
    // those that take a value; an empty one makes the option a flag.
    const auto addQtOption = [&](const char* name, bool takesValue) {
        const QString key = QString::fromLatin1(name);
        QCommandLineOption option(key, QString(), takesValue ? key : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : QT_OPTIONS_WITH_VALUE) addQtOption(name, true);
    for (const char* name : QT_FLAGS) addQtOption(name, false);
}

}  // namespace

// The checks run in a fixed order and the first failure returns. Fields set before it, such as the
// file or the book, stay filled in the returned value, so callers should read only `error` when
// the action is Fail.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser);
    CommandLine result;
    // Returns a copy of `result` with the action and error set, so each failing branch can be a
    // single return statement.
    const auto fail = [&](const QString& error) {
        result.action = CommandLine::Action::Fail;
        result.error = error;
        return result;
    };
    // parse() fails on an unknown option ("--bogus"), on a flag given a value, and on an option
    // missing its value ("--book" or "-platform" at the end). errorText() names the option
    // concerned.
    if (!parser.parse(arguments)) return fail(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    // The second positional argument is the one named. After "--" everything counts as positional,
    // so "one.sdm -- --marks" names '--marks'.
    if (positional.size() > 1) {
        return fail(QStringLiteral("Unexpected argument '%1'.").arg(positional[1]));
    }
    if (!positional.isEmpty()) result.file = positional.constFirst();
    if (parser.isSet(QStringLiteral("book"))) {
        const QString name = parser.value(QStringLiteral("book"));
        const std::string text = name.toStdString();
        // Compared as UTF-8 text, so the Japanese name matches as well as the key. An exact match
        // is needed; "Easy" falls through to levelFromName.
        if (text == STANDARD_BOOK_KEY || text == STANDARD_BOOK_NAME) {
            // A default BookId stands for the stored standard book, as the tests of "--book
            // standard" expect.
            result.book = BookId{};
        } else if (const std::optional<Level> level = levelFromName(text)) {
            // A graded book at the named level. The third member is left empty.
            result.book = BookId{BookId::Kind::Graded, *level, {}};
        } else {
            return fail(QStringLiteral("Unknown book '%1'; choose standard, easy, medium, hard "
                                       "or expert.")
                            .arg(name));
        }
    }
    if (parser.isSet(QStringLiteral("language"))) {
        const QString name = parser.value(QStringLiteral("language"));
        // An empty optional compares unequal to both choices, so an unknown key reaches the error
        // branch.
        const std::optional<LanguageChoice> choice = languageChoiceFromKey(name);
        if (choice == LanguageChoice::Japanese) {
            result.language = Language::Japanese;
        } else if (choice == LanguageChoice::English) {
            result.language = Language::English;
        } else {
            return fail(QStringLiteral("Unknown language '%1'; choose ja or en.").arg(name));
        }
    }
    const bool marks = parser.isSet(QStringLiteral("marks"));
    const bool noMarks = parser.isSet(QStringLiteral("no-marks"));
    // Refused even when --help is also given, because the action is chosen only at the end.
    if (marks && noMarks) {
        return fail(QStringLiteral("Options '--marks' and '--no-marks' cannot be used together."));
    }
    // marks alone gives true and no-marks alone gives false; with neither, `marks` stays empty so
    // the stored setting applies.
    if (marks || noMarks) result.marks = marks;
    result.resume = parser.isSet(QStringLiteral("resume"));
    // The game brought back comes in its own book: a file beside it would be dropped unread.
    if (result.resume && !result.file.isEmpty()) {
        return fail(QStringLiteral("Option '--resume' and the file '%1' cannot be used together.")
                        .arg(result.file));
    }

    result.daily = parser.isSet(QStringLiteral("daily"));
    // The day's puzzle is a book of its own choosing: another book beside it would be dropped.
    const auto dailyClash = [&](const QString& other) {
        return fail(QStringLiteral("Option '--daily' and %1 cannot be used together.").arg(other));
    };
    // Clashes are tested in the order resume, file, book, so only the first one found is named in
    // the error.
    if (result.daily && result.resume) return dailyClash(QStringLiteral("'--resume'"));
    if (result.daily && !result.file.isEmpty()) {
        return dailyClash(QStringLiteral("the file '%1'").arg(result.file));
    }
    if (result.daily && result.book) return dailyClash(QStringLiteral("'--book'"));

    // value() is empty when --print is absent; isSet below tells an absent option from an empty
    // value.
    result.print = parser.value(QStringLiteral("print"));
    const bool printing = parser.isSet(QStringLiteral("print"));
    if (printing && result.print.isEmpty()) return fail(QStringLiteral("No file to print to."));
    // The first of these options found without --print, in this order, is the one named.
    for (const char* name : {"from", "count", "per-page", "answers"}) {
        if (!printing && parser.isSet(QString::fromLatin1(name))) {
            return fail(QStringLiteral("Option '--%1' goes only with '--print'.")
                            .arg(QString::fromLatin1(name)));
        }
    }
    // daily together with resume was refused above, so at most one of them is true here.
    if (printing && (result.daily || result.resume)) {
        return fail(QStringLiteral("Option '--print' cannot be used with '--%1'.")
                        .arg(result.daily ? QStringLiteral("daily") : QStringLiteral("resume")));
    }
    // Only when printing: for play, a file and a book together are accepted.
    if (printing && !result.file.isEmpty() && result.book) {
        return fail(QStringLiteral("Option '--book' and the file '%1' cannot be used together.")
                        .arg(result.file));
    }
    // A whole number within its range, written as plain digits.
    const auto wholeNumber = [&](const char* name, std::int64_t low, std::int64_t high,
                                 std::int64_t fallback) -> std::optional<std::int64_t> {
        const QString key = QString::fromLatin1(name);
        // An option that is not given returns the fallback without a range check.
        if (!parser.isSet(key)) return fallback;
        bool ok = false;
        const QString text = parser.value(key);
        const qlonglong value = text.toLongLong(&ok);
        // toLongLong accepts a leading '+', so "+3" is refused here to keep plain digits. A
        // negative number or zero fails on the low bound, since every caller passes a low bound of
        // 1.
        if (!ok || text.startsWith(u'+') || value < low || value > high) return std::nullopt;
        return value;
    };
    // 1,000,000 for a graded book, 5 for the stored book. This value is used only when a book was
    // named.
    const std::uint32_t bookSize =
        result.book && result.book->kind == BookId::Kind::Graded ? 1'000'000 : 5;
    if (printing) {
        // Count is read first because the highest allowed --from depends on it.
        const std::optional<std::int64_t> count = wholeNumber("count", 1, 100, 1);
        if (!count) {
            return fail(QStringLiteral("Option '--count' takes a number from 1 to 100, not '%1'.")
                            .arg(parser.value(QStringLiteral("count"))));
        }
        // The book is the remembered one when not given: its size is known only then.
        const std::int64_t highest = result.book ? bookSize : 1'000'000;
        const std::optional<std::int64_t> from = wholeNumber("from", 1, highest, 1);
        // With --book standard --from 4 --count 3: highest is 5, from is 4, and 4 + 3 - 1 = 6 > 5,
        // giving "Problems 4 to 6 are not all in the book." With --from 9 the from value is out of
        // range, and the message reads "9 to …".
        if (!from || *from + *count - 1 > highest) {
            return fail(QStringLiteral("Problems %1 to %2 are not all in the book.")
                            .arg(parser.value(QStringLiteral("from")).isEmpty()
                                     ? QStringLiteral("1")
                                     : parser.value(QStringLiteral("from")))
                            .arg(from ? QString::number(*from + *count - 1) : QStringLiteral("…")));
        }
        const std::optional<std::int64_t> perPage = wholeNumber("per-page", 1, 6, 1);
        // The range 1 to 6 minus 3 and 5 leaves 1, 2, 4 and 6.
        if (!perPage || *perPage == 3 || *perPage == 5) {
            return fail(QStringLiteral("Option '--per-page' takes 1, 2, 4 or 6, not '%1'.")
                            .arg(parser.value(QStringLiteral("per-page"))));
        }
        // The casts keep every value, since from is at most 1,000,000, count at most 100 and
        // per-page at most 6.
        result.printFrom = static_cast<std::uint32_t>(*from);
        result.printCount = static_cast<int>(*count);
        result.printPerPage = static_cast<int>(*perPage);
        result.printAnswers = parser.isSet(QStringLiteral("answers"));
    }

    // Reached only when every check passed, so "--help --bogus" still fails. Help wins over
    // version when both are given.
    if (parser.isSet(QStringLiteral("help"))) {
        result.action = CommandLine::Action::ShowHelp;
    } else if (parser.isSet(QStringLiteral("version"))) {
        result.action = CommandLine::Action::ShowVersion;
    }
    // Empty when the option is not given.
    result.platform = parser.value(QStringLiteral("platform"));
    result.display = parser.value(QStringLiteral("display"));
    return result;
}

// Built from the same describeOptions as parseCommandLine, so the help lists exactly the options
// that are accepted, less the hidden ones.
QString helpText() {
    QCommandLineParser parser;
    describeOptions(parser);
    QString text = parser.helpText();
    // Without a QCoreApplication, which the help does not wait for, Qt knows no program name.
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("irodorin"));
    return text + QStringLiteral(
                      "\nQt's own options, such as -platform and -display, are also "
                      "accepted.\n");
}

// Converts PROGRAM_VERSION from its data and size, so the text need not end in a NUL.
QString versionText() {
    return QStringLiteral("irodorin %1\n")
        .arg(QString::fromUtf8(PROGRAM_VERSION.data(),
                               static_cast<qsizetype>(PROGRAM_VERSION.size())));
}

// Two lines: the error after the program's name, then where to find help.
QString usageErrorText(const CommandLine& commandLine) {
    return QStringLiteral("irodorin: %1\nTry 'irodorin --help' for more information.\n")
        .arg(commandLine.error);
}

}  // namespace irodorin
