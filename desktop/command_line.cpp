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
constexpr const char* QT_FLAGS[] = {"reverse", "testability", "widgetcount", "nograb",
                                    "dograb",  "qdevel",      "qdebug"};

// The game's options, and Qt's as hidden ones. Qt spells its options with one dash, so every
// option may be: "-platform xcb" is the option platform, not the letters p, l, a, ...
void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("A colour-placement puzzle on a 9 x 9 board."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({QStringLiteral("marks"),
                      QStringLiteral("Show a number on every colour, for this run only.")});
    parser.addOption({QStringLiteral("no-marks"),
                      QStringLiteral("Do not show numbers on the colours, for this run only.")});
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
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A file of puzzles to play, as the book."),
                                 QStringLiteral("[FILE]"));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QStringLiteral("Show the version and exit.")});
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

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser);
    CommandLine result;
    const auto fail = [&](const QString& error) {
        result.action = CommandLine::Action::Fail;
        result.error = error;
        return result;
    };
    if (!parser.parse(arguments)) return fail(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        return fail(QStringLiteral("Unexpected argument '%1'.").arg(positional[1]));
    }
    if (!positional.isEmpty()) result.file = positional.constFirst();
    if (parser.isSet(QStringLiteral("book"))) {
        const QString name = parser.value(QStringLiteral("book"));
        const std::string text = name.toStdString();
        if (text == STANDARD_BOOK_KEY || text == STANDARD_BOOK_NAME) {
            result.book = BookId{};
        } else if (const std::optional<Level> level = levelFromName(text)) {
            result.book = BookId{BookId::Kind::Graded, *level, {}};
        } else {
            return fail(QStringLiteral("Unknown book '%1'; choose standard, easy, medium, hard "
                                       "or expert.")
                            .arg(name));
        }
    }
    if (parser.isSet(QStringLiteral("language"))) {
        const QString name = parser.value(QStringLiteral("language"));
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
    if (marks && noMarks) {
        return fail(QStringLiteral("Options '--marks' and '--no-marks' cannot be used together."));
    }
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
    if (result.daily && result.resume) return dailyClash(QStringLiteral("'--resume'"));
    if (result.daily && !result.file.isEmpty()) {
        return dailyClash(QStringLiteral("the file '%1'").arg(result.file));
    }
    if (result.daily && result.book) return dailyClash(QStringLiteral("'--book'"));

    if (parser.isSet(QStringLiteral("help"))) {
        result.action = CommandLine::Action::ShowHelp;
    } else if (parser.isSet(QStringLiteral("version"))) {
        result.action = CommandLine::Action::ShowVersion;
    }
    result.platform = parser.value(QStringLiteral("platform"));
    result.display = parser.value(QStringLiteral("display"));
    return result;
}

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

QString versionText() {
    return QStringLiteral("irodorin %1\n")
        .arg(QString::fromUtf8(PROGRAM_VERSION.data(),
                               static_cast<qsizetype>(PROGRAM_VERSION.size())));
}

QString usageErrorText(const CommandLine& commandLine) {
    return QStringLiteral("irodorin: %1\nTry 'irodorin --help' for more information.\n")
        .arg(commandLine.error);
}

}  // namespace irodorin
