// Which language the game speaks, and the catalogues that make it speak it.
#include "desktop/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

namespace irodorin {

// The switch names every choice but returns "auto" after it, so even a value outside the enum gets
// a key instead of falling off the end.
QString languageChoiceKey(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Japanese:
            return QStringLiteral("ja");
        case LanguageChoice::English:
            return QStringLiteral("en");
        case LanguageChoice::Automatic:
            break;
    }
    return QStringLiteral("auto");
}

// Compares the key exactly with each choice's own key, so the reading and writing of keys cannot
// drift apart. "EN" or "ja_JP" matches none and gives nullopt.
std::optional<LanguageChoice> languageChoiceFromKey(const QString& key) {
    for (const LanguageChoice choice :
         {LanguageChoice::Automatic, LanguageChoice::Japanese, LanguageChoice::English}) {
        if (key == languageChoiceKey(choice)) return choice;
    }
    return std::nullopt;
}

Language desktopLanguage(const QStringList& uiLanguages) {
    bool namesALanguage = false;
    for (const QString& name : uiLanguages) {
        // Qt names the C and POSIX locales "C"; neither is a language anyone reads.
        if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) {
            continue;
        }
        namesALanguage = true;
        // Keeps only the part before the first '-' or '_', in lower case. For example,
        // "ja-Jpan-JP" gives "ja", "en_GB" gives "en" and "fr-FR" gives "fr".
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == QLatin1String("ja")) return Language::Japanese;
        if (language == QLatin1String("en")) return Language::English;
    }
    // Reached when no entry was ja or en. An empty list, or only "C"/"POSIX", leaves
    // namesALanguage false and gives Japanese. {"C", "fr"} sets it at "fr" and gives English.
    return namesALanguage ? Language::English : Language::Japanese;
}

Language chooseLanguage(std::optional<Language> commandLine, LanguageChoice remembered,
                        const QStringList& uiLanguages) {
    // The command line wins over the remembered choice, and the remembered choice wins over the
    // desktop.
    if (commandLine) return *commandLine;
    switch (remembered) {
        case LanguageChoice::Japanese:
            return Language::Japanese;
        case LanguageChoice::English:
            return Language::English;
        case LanguageChoice::Automatic:
            break;
    }
    return desktopLanguage(uiLanguages);
}

Translations& Translations::instance() {
    static Translations translations;
    return translations;
}

void Translations::use(Language language) {
    // Returns early only when nothing would change. Japanese needs no catalogue of ours, while
    // English counts as done only once ours is installed, so asking for English again after a
    // failed load tries once more.
    if (language == m_language && (language == Language::Japanese || m_oursInstalled)) return;
    m_language = language;
    // Qt's catalogue was loaded for the previous language, so it is removed on every switch. It
    // comes back below only if a dialog has asked for it.
    if (m_qtInstalled) {
        QCoreApplication::removeTranslator(&m_qt);
        m_qtInstalled = false;
    }
    if (language == Language::English) {
        // If the load or install fails, m_oursInstalled stays false and the texts stay in the
        // Japanese source.
        if (!m_oursInstalled && m_ours.load(QStringLiteral(":/i18n/irodorin_en.qm"))) {
            m_oursInstalled = QCoreApplication::installTranslator(&m_ours);
        }
    } else if (m_oursInstalled) {
        QCoreApplication::removeTranslator(&m_ours);
        m_oursInstalled = false;
    }
    // m_qtWanted is never cleared once set, so every later switch reloads Qt's catalogue in the
    // new language.
    if (m_qtWanted) loadQtCatalogue();
    // Qt posts the change to every window; sent now, everything speaks the new language when
    // this returns, as a player who chose it from the menu expects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void Translations::prepareQtDialog() {
    m_qtWanted = true;
    // Skips the load when Qt's catalogue is already installed, since use() keeps it in the current
    // language.
    if (!m_qtInstalled) loadQtCatalogue();
}

void Translations::loadQtCatalogue() {
    // The name follows m_language, which is why use() sets m_language before calling this.
    const QString name =
        m_language == Language::English ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ja");
    if (m_qt.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
    }
}

}  // namespace irodorin
