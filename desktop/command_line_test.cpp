// The command line: the game's options, Qt's own, and what is refused.
#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace irodorin {
namespace {

using Action = CommandLine::Action;

// Splits on single spaces with no quoting, so no argument in a row can hold a space. An empty line
// is kept out of the split because splitting "" yields one empty string, which would count as a
// FILE.
QStringList argumentsOf(const std::string& line) {
    QStringList arguments{QStringLiteral("irodorin")};
    if (!line.empty()) arguments += QString::fromStdString(line).split(' ');
    return arguments;
}

// Each row gives the line, the expected action, the marks and Qt's platform and display, and every
// accepted line must leave `error` empty.
TEST(CommandLine, AcceptedLines) {
    const struct {
        std::string line;
        Action action;
        std::optional<bool> marks;
        const char* platform;
        const char* display;
    } rows[] = {
        {"", Action::Play, std::nullopt, "", ""},
        {"--marks", Action::Play, true, "", ""},
        {"--no-marks", Action::Play, false, "", ""},
        {"--marks --marks", Action::Play, true, "", ""},
        {"--help", Action::ShowHelp, std::nullopt, "", ""},
        {"-h", Action::ShowHelp, std::nullopt, "", ""},
        {"--version", Action::ShowVersion, std::nullopt, "", ""},
        {"-v", Action::ShowVersion, std::nullopt, "", ""},
        {"--version --help", Action::ShowHelp, std::nullopt, "", ""},
        {"--no-marks --help", Action::ShowHelp, false, "", ""},
        // Qt's options, as Qt's documentation spells them and with two dashes; their values are
        // not taken for arguments of the game.
        {"-platform offscreen", Action::Play, std::nullopt, "offscreen", ""},
        {"--platform xcb -display :3", Action::Play, std::nullopt, "xcb", ":3"},
        {"-display=:1.0 --marks", Action::Play, true, "", ":1.0"},
        {"-style windows -reverse -qwindowtitle x -geometry 100x100", Action::Play, std::nullopt,
         "", ""},
        {"-style=fusion -stylesheet s.qss -platformtheme qt6ct -name x -nograb --no-marks",
         Action::Play, false, "", ""},
    };
    // Repeats are allowed ("--marks --marks"), and help outranks version whichever comes first.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const CommandLine result = parseCommandLine(argumentsOf(row.line));
        EXPECT_EQ(result.action, row.action);
        EXPECT_EQ(result.marks, row.marks);
        EXPECT_EQ(result.platform.toStdString(), row.platform);
        EXPECT_EQ(result.display.toStdString(), row.display);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    }
}

// Each refusal names what is wrong, in one line.
TEST(CommandLine, RefusedLines) {
    // `named` is text that the error must contain. For a parser failure that is the option or
    // argument Qt names; for the game's own checks it is part of the message written in
    // parseCommandLine.
    const struct {
        std::string line;
        const char* named;
    } rows[] = {
        {"--bogus", "'bogus'"},
        {"-x", "'x'"},
        {"--marks --no-marks", "'--no-marks'"},
        {"--no-marks --help --marks", "'--marks'"},
        {"--help --bogus", "'bogus'"},
        {"one.sdm two.sdm", "'two.sdm'"},
        {"one.sdm -- --marks", "'--marks'"},
        {"--book", "'--book'"},
        {"--book nightmare", "'nightmare'"},
        {"--book=Easy", "'Easy'"},
        {"--marks=yes", "'--marks'"},
        {"-platform", "'-platform'"},
        {"--resume one.sdm", "'--resume' and the file 'one.sdm'"},
        {"two.sdm --marks --resume", "'--resume' and the file 'two.sdm'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const CommandLine result = parseCommandLine(argumentsOf(row.line));
        EXPECT_EQ(result.action, Action::Fail);
        EXPECT_NE(result.error.indexOf(QLatin1String(row.named)), -1) << result.error.toStdString();
        // A one-line error keeps usageErrorText to exactly two lines.
        EXPECT_EQ(result.error.indexOf('\n'), -1);
        EXPECT_EQ(usageErrorText(result),
                  QStringLiteral("irodorin: ") + result.error +
                      QStringLiteral("\nTry 'irodorin --help' for more information.\n"));
    }
}

// Covers Japanese book names, the last --book winning, a file named after "--", and a Qt option's
// value that is not taken for the file ("-platform offscreen 5" leaves "5" as the file).
TEST(CommandLine, BooksAndFiles) {
    using Kind = BookId::Kind;
    const struct {
        std::string line;
        std::optional<BookId> book;
        const char* file;
    } rows[] = {
        {"", std::nullopt, ""},
        {"--book standard", BookId{}, ""},
        {"--book 標準", BookId{}, ""},
        {"--book easy", BookId{Kind::Graded, Level::Easy, {}}, ""},
        {"--book=medium", BookId{Kind::Graded, Level::Medium, {}}, ""},
        {"-book hard", BookId{Kind::Graded, Level::Hard, {}}, ""},
        {"--book expert", BookId{Kind::Graded, Level::Expert, {}}, ""},
        {"--book やさしい", BookId{Kind::Graded, Level::Easy, {}}, ""},
        {"--book とてもむずかしい", BookId{Kind::Graded, Level::Expert, {}}, ""},
        {"--book easy --book hard", BookId{Kind::Graded, Level::Hard, {}}, ""},
        {"puzzles.sdm", std::nullopt, "puzzles.sdm"},
        {"--marks /tmp/問題.txt --book easy", BookId{Kind::Graded, Level::Easy, {}},
         "/tmp/問題.txt"},
        // A file whose name starts with a dash.
        {"-- --marks", std::nullopt, "--marks"},
        {"-platform offscreen 5", std::nullopt, "5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const CommandLine result = parseCommandLine(argumentsOf(row.line));
        EXPECT_EQ(result.action, Action::Play) << result.error.toStdString();
        EXPECT_EQ(result.book, row.book);
        EXPECT_EQ(result.file.toStdString(), row.file);
    }
}

// The rows pair --resume with marks, platform and help; "--resume=yes" fails because --resume is a
// flag.
TEST(CommandLine, ResumeGoesWithEveryOtherOption) {
    const struct {
        std::string line;
        Action action;
        bool resume;
        std::optional<bool> marks;
    } rows[] = {
        {"", Action::Play, false, std::nullopt},
        {"--resume", Action::Play, true, std::nullopt},
        {"-resume --marks", Action::Play, true, true},
        {"--no-marks --resume -platform xcb", Action::Play, true, false},
        {"--resume --help", Action::ShowHelp, true, std::nullopt},
        {"--resume=yes", Action::Fail, false, std::nullopt},
        {"--resume=yes --book easy", Action::Fail, false, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const CommandLine result = parseCommandLine(argumentsOf(row.line));
        EXPECT_EQ(result.action, row.action);
        // Fields are not compared for a failed line, since the result then carries only its error.
        if (row.action == Action::Fail) continue;
        EXPECT_EQ(result.resume, row.resume);
        EXPECT_EQ(result.marks, row.marks);
    }
    // Checks that --resume is listed in the help, unlike Qt's hidden options.
    EXPECT_NE(helpText().indexOf(QLatin1String("  --resume ")), -1);
}

// The day's puzzle chooses its own book, so nothing else may name one.
TEST(CommandLine, DailyStandsAloneAmongTheWaysToChooseAProblem) {
    // An empty `error` with daily false means only the failure is checked. The parser's own
    // wording for "--daily=today" is not pinned down.
    const struct {
        std::string line;
        bool daily;
        std::string error;  // empty: no error
    } rows[] = {
        {"--daily", true, ""},
        {"--daily --marks --language en", true, ""},
        {"-daily", true, ""},
        {"--daily --resume", false, "Option '--daily' and '--resume' cannot be used together."},
        {"--daily puzzles.sdm", false,
         "Option '--daily' and the file 'puzzles.sdm' cannot be used together."},
        {"--book hard --daily", false, "Option '--daily' and '--book' cannot be used together."},
        {"--daily=today", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const CommandLine result = parseCommandLine(argumentsOf(row.line));
        if (!row.daily) {
            EXPECT_EQ(result.action, Action::Fail);
            if (!row.error.empty()) {
                EXPECT_EQ(result.error.toStdString(), row.error);
            }
            continue;
        }
        EXPECT_EQ(result.action, Action::Play) << result.error.toStdString();
        EXPECT_TRUE(result.daily);
    }
    // --daily defaults to false when it is not given.
    EXPECT_FALSE(parseCommandLine(argumentsOf("--marks")).daily);
    EXPECT_NE(helpText().indexOf(QLatin1String("  --daily ")), -1);
}

TEST(CommandLine, HelpListsTheGameOptionsButNotQts) {
    const QString help = helpText();
    // The usage line shows "irodorin" because helpText puts the name in place of Qt's placeholder.
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: irodorin [options] [FILE]\n")))
        << help.toStdString();
    for (const char* line : {"  --marks ", "  --no-marks ", "  --book <NAME> ", "  -h, --help ",
                             "  -v, --version ", "  FILE "}) {
        EXPECT_NE(help.indexOf(QLatin1String(line)), -1) << line;
    }
    // Qt's options are registered as hidden from help, so none of them appears in the help text.
    EXPECT_EQ(help.indexOf(QStringLiteral("--platform")), -1);
    EXPECT_EQ(help.indexOf(QStringLiteral("--reverse")), -1);
    EXPECT_TRUE(help.endsWith('\n'));
}

}  // namespace
}  // namespace irodorin
