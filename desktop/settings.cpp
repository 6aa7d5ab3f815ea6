// The choices a player makes that last from one run to the next.
#include "desktop/settings.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>
#include <cstdio>
#include <optional>

namespace irodorin {
namespace {

const QString MARKS_KEY = QStringLiteral("marks");
const QString BOOK_KEY = QStringLiteral("book");
const QString AUTO_CLEAN_KEY = QStringLiteral("autoclean");
const QString PICK_OUT_KEY = QStringLiteral("highlight");
const QString COLOURS_KEY = QStringLiteral("colours");
const QString LANGUAGE_KEY = QStringLiteral("language");

// The same file as QSettings(IniFormat, UserScope, "com.example", "Irodorin") would use. Naming
// it keeps QSettings from reading the system-wide and organisation-wide files beside it as well,
// so that starting reads one small file and no one else's fault is reported as ours.
QString settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/com.example/Irodorin.conf");
}

// QSettings writes a boolean as "true" or "false". Its own conversion would take any other
// word, "banana" included, as true.
std::optional<bool> readBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString text = value.toString();
    if (text == QStringLiteral("true")) return true;
    if (text == QStringLiteral("false")) return false;
    return std::nullopt;
}

}  // namespace

Settings::Settings() : m_fileName(settingsPath()) {
    // Most players never save a choice: for them starting costs one look for the file, and
    // QSettings is not even set up.
    if (QFileInfo::exists(m_fileName)) read();
}

QSettings& Settings::file() {
    if (!m_file) m_file.emplace(m_fileName, QSettings::IniFormat);
    return *m_file;
}

void Settings::read() {
    switch (file().status()) {
        case QSettings::NoError:
            break;
        case QSettings::AccessError:
            complain(QStringLiteral("cannot read %1; number marks are off").arg(fileName()));
            return;
        case QSettings::FormatError:
            // QSettings keeps what it could make out of a damaged file, but none of it can be
            // trusted.
            complain(QStringLiteral("%1 is damaged; number marks are off").arg(fileName()));
            return;
    }
    readMarks();
    readBook();
    readNoteChoices();
    readColourSet();
    readLanguage();
}

void Settings::readMarks() {
    const QVariant value = file().value(MARKS_KEY);
    // A missing key: nothing has been chosen yet.
    if (!value.isValid()) return;
    if (const std::optional<bool> shown = readBool(value)) {
        m_marksShown = *shown;
    } else {
        complain(QStringLiteral("%1 holds a value for marks that is neither true nor false; "
                                "number marks are off")
                     .arg(fileName()));
    }
}

// The book by its key, which stays the same whatever language the game speaks.
void Settings::readBook() {
    const QVariant value = file().value(BOOK_KEY);
    if (!value.isValid()) return;
    const std::string key =
        value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string();
    if (key == STANDARD_BOOK_KEY) return;
    if (const std::optional<Level> level = levelFromName(key); level && key == levelKey(*level)) {
        m_bookLevel = level;
        return;
    }
    complain(QStringLiteral("%1 holds a value for book that names no book; the standard book is "
                            "used")
                 .arg(fileName()));
}

// Each of these keeps its default when its value is missing or makes no sense.
void Settings::readNoteChoices() {
    const struct {
        const QString& key;
        bool& choice;
        const char* what;
    } choices[] = {{AUTO_CLEAN_KEY, m_autoClean, "cleaning notes automatically stays on"},
                   {PICK_OUT_KEY, m_pickOut, "the selected colour is not picked out"}};
    for (const auto& item : choices) {
        const QVariant value = file().value(item.key);
        if (!value.isValid()) continue;
        if (const std::optional<bool> on = readBool(value)) {
            item.choice = *on;
        } else {
            complain(QStringLiteral("%1 holds a value for %2 that is neither true nor false; %3")
                         .arg(fileName(), item.key, QString::fromLatin1(item.what)));
        }
    }
}

// The set by its key, which stays the same whatever language the game speaks.
void Settings::readColourSet() {
    const QVariant value = file().value(COLOURS_KEY);
    if (!value.isValid()) return;
    const std::string key =
        value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string();
    if (const std::optional<ColourSetId> set = colourSetFromKey(key)) {
        m_colourSet = *set;
        return;
    }
    complain(QStringLiteral("%1 holds a value for colours that names no colour set; the design's "
                            "colours are shown")
                 .arg(fileName()));
}

void Settings::setColourSet(ColourSetId set) {
    m_colourSet = set;
    const std::string_view key = irodorin::colourSet(set).key;
    save(COLOURS_KEY, QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
         QStringLiteral("colours"));
}

void Settings::readLanguage() {
    const QVariant value = file().value(LANGUAGE_KEY);
    if (!value.isValid()) return;
    const std::optional<LanguageChoice> choice = value.typeId() == QMetaType::QString
                                                     ? languageChoiceFromKey(value.toString())
                                                     : std::nullopt;
    if (choice) {
        m_language = *choice;
    } else {
        complain(QStringLiteral("%1 holds a value for language that is neither auto, ja nor en; "
                                "the desktop's language is used")
                     .arg(fileName()));
    }
}

void Settings::setLanguage(LanguageChoice choice) {
    m_language = choice;
    save(LANGUAGE_KEY, languageChoiceKey(choice), QStringLiteral("language"));
}

void Settings::setAutoClean(bool on) {
    m_autoClean = on;
    save(AUTO_CLEAN_KEY, on, QStringLiteral("cleaning notes"));
}

void Settings::setPickOut(bool on) {
    m_pickOut = on;
    save(PICK_OUT_KEY, on, QStringLiteral("picking out the selected colour"));
}

void Settings::setMarksShown(bool shown) {
    m_marksShown = shown;
    save(MARKS_KEY, shown, QStringLiteral("number marks"));
}

void Settings::setBookLevel(std::optional<Level> level) {
    m_bookLevel = level;
    const std::string_view key = level ? levelKey(*level) : STANDARD_BOOK_KEY;
    save(BOOK_KEY, QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
         QStringLiteral("book"));
}

void Settings::save(const QString& key, const QVariant& value, const QString& what) {
    file().setValue(key, value);
    file().sync();
    // The status keeps the first fault until the end, so a fault found on reading is not told
    // again here.
    if (file().status() != QSettings::NoError) {
        complain(QStringLiteral("cannot save the choice of %1 in %2; it holds for this run only")
                     .arg(what, fileName()));
    }
}

void Settings::complain(const QString& fault) {
    if (m_complained) return;
    m_complained = true;
    std::fprintf(stderr, "irodorin: %s\n", qPrintable(fault));
    std::fflush(stderr);
}

}  // namespace irodorin
