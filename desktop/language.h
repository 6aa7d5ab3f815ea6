// Which language the game speaks, and the catalogues that make it speak it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <optional>

namespace irodorin {

// Japanese is the design and the source text; English is the first translation.
enum class Language { Japanese, English };

// What the player chose in 「言語」: the desktop's language by the rule below, or one language.
enum class LanguageChoice { Automatic, Japanese, English };

// The words kept in the settings file and taken by --language: "auto", "ja", "en".
QString languageChoiceKey(LanguageChoice choice);
std::optional<LanguageChoice> languageChoiceFromKey(const QString& key);

// The desktop's rule: the first language of its list (as QLocale::uiLanguages() gives it) that the
// game has. A list that names no language at all ("C", "POSIX", nothing) means the design,
// Japanese; a list that names only languages the game lacks means English, the one most such
// players read.
Language desktopLanguage(const QStringList& uiLanguages);

// The language of this run: the command line's for this run, else the remembered choice, else
// the desktop's.
Language chooseLanguage(std::optional<Language> commandLine, LanguageChoice remembered,
                        const QStringList& uiLanguages);

// The catalogues installed in the application: ours (compiled in) and Qt's own (Debian's, beside
// Qt). Japanese needs none of ours, so starting in Japanese loads nothing. Qt's own texts are
// only in its dialogs, so its catalogue waits until one is about to open (prepareQtDialog).
// Made once by the program's entry; switching is a call of use(), which makes Qt send every
// widget a LanguageChange event.
class Translations {
public:
    static Translations& instance();

    Language language() const { return m_language; }
    void use(Language language);
    // Called before a Qt dialog (the file dialog) opens: its buttons in the game's language.
    void prepareQtDialog();

private:
    Translations() = default;
    void loadQtCatalogue();

    Language m_language = Language::Japanese;
    QTranslator m_ours;
    QTranslator m_qt;
    bool m_oursInstalled = false;
    bool m_qtWanted = false;
    bool m_qtInstalled = false;
};

}  // namespace irodorin
