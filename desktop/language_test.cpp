// The language rule: the desktop's list, the remembered choice and the command line.
#include "desktop/language.h"

#include <gtest/gtest.h>

#include <optional>

#include "desktop/command_line.h"

namespace irodorin {
namespace {

// The lists are what QLocale::uiLanguages() gives for each environment on Debian.
TEST(LanguageRule, DesktopListCommandLineAndRememberedChoice) {
    // An empty optional, standing for a run started without --language.
    const std::optional<Language> NONE;
    // Each row is one start: the desktop's list, the choice in the settings file, the command
    // line, and the language chooseLanguage must give.
    const struct {
        const char* name;
        QStringList uiLanguages;
        LanguageChoice remembered;
        std::optional<Language> commandLine;
        Language expected;
    } rows[] = {
        {"C, C.UTF-8, POSIX or no LANG",
         {"C"},
         LanguageChoice::Automatic,
         NONE,
         Language::Japanese},
        {"an empty list", {}, LanguageChoice::Automatic, NONE, Language::Japanese},
        {"ja_JP",
         {"ja-JP", "ja-Jpan-JP", "ja"},
         LanguageChoice::Automatic,
         NONE,
         Language::Japanese},
        {"en_GB", {"en-GB", "en-Latn-GB"}, LanguageChoice::Automatic, NONE, Language::English},
        {"fr_FR, a language the game lacks",
         {"fr-FR", "fr-Latn-FR", "fr"},
         LanguageChoice::Automatic,
         NONE,
         Language::English},
        {"LANGUAGE=fr:en",
         {"fr", "fr-FR", "en", "en-US"},
         LanguageChoice::Automatic,
         NONE,
         Language::English},
        {"LANGUAGE=de:ja:en ranks Japanese above English",
         {"de", "de-DE", "ja", "ja-JP", "en", "en-US"},
         LanguageChoice::Automatic,
         NONE,
         Language::Japanese},
        {"POSIX names no language, fr after it does",
         {"C", "fr"},
         LanguageChoice::Automatic,
         NONE,
         Language::English},
        {"remembered Japanese on an English desktop",
         {"en-US"},
         LanguageChoice::Japanese,
         NONE,
         Language::Japanese},
        {"remembered English on a C desktop",
         {"C"},
         LanguageChoice::English,
         NONE,
         Language::English},
        {"--language en over remembered Japanese",
         {"ja-JP"},
         LanguageChoice::Japanese,
         Language::English,
         Language::English},
        {"--language ja on a French desktop",
         {"fr-FR"},
         LanguageChoice::Automatic,
         Language::Japanese,
         Language::Japanese},
    };
    // SCOPED_TRACE adds the row's name to any failure, so a single loop still says which case
    // broke.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Traced through the code: in {"de", "de-DE", "ja", ...}, both "de" entries map to neither
        // language, so "ja" returns Japanese before "en" is reached. In {"C", "fr"}, "C" is
        // skipped and "fr" makes the list name a language, so the result is English.
        EXPECT_EQ(chooseLanguage(row.commandLine, row.remembered, row.uiLanguages), row.expected);
    }
}

TEST(LanguageRule, KeysOfTheSettingsFileAndTheCommandLine) {
    EXPECT_EQ(languageChoiceFromKey(QStringLiteral("auto")), LanguageChoice::Automatic);
    EXPECT_EQ(languageChoiceFromKey(QStringLiteral("ja")), LanguageChoice::Japanese);
    EXPECT_EQ(languageChoiceFromKey(QStringLiteral("en")), LanguageChoice::English);
    // Matching is exact and case-sensitive. An empty word, upper case, a full name, a language the
    // game lacks and a locale name each give nullopt.
    for (const char* damaged : {"", "EN", "english", "fr", "ja_JP"}) {
        SCOPED_TRACE(damaged);
        EXPECT_EQ(languageChoiceFromKey(QString::fromLatin1(damaged)), std::nullopt);
    }
}

// The option holds for one run; any other value is refused, and the message names the two.
TEST(LanguageRule, CommandLineOption) {
    // parseCommandLine expects the program's name as the first word, as in argv, so the lambda
    // puts one in front.
    const auto parse = [](QStringList words) {
        words.prepend(QStringLiteral("irodorin"));
        return parseCommandLine(words);
    };
    EXPECT_EQ(parse({"--language", "en"}).language, Language::English);
    EXPECT_EQ(parse({"--language=ja"}).language, Language::Japanese);
    // Without the option the language stays empty, so chooseLanguage goes on to the remembered
    // choice.
    EXPECT_EQ(parse({}).language, std::nullopt);
    // "auto" is a valid settings key but is refused by the option, and a bare "--language" has no
    // value at all.
    for (const QStringList& words :
         {QStringList{"--language", "fr"}, QStringList{"--language", "auto"},
          QStringList{"--language"}}) {
        SCOPED_TRACE(words.join(u' ').toStdString());
        const CommandLine result = parse(words);
        EXPECT_EQ(result.action, CommandLine::Action::Fail);
        // Only the two rows that give a value have their message checked for the words "ja or en".
        if (words.size() > 1) {
            EXPECT_TRUE(result.error.contains(QStringLiteral("ja or en")))
                << result.error.toStdString();
        }
    }
}

}  // namespace
}  // namespace irodorin
