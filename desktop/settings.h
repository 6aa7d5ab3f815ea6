// The choices a player makes that last from one run to the next.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>

#include "desktop/language.h"
#include "game/colour_sets.h"
#include "puzzle/book_id.h"

namespace irodorin {

// The file that keeps the player's choices: Irodorin.conf in the folder com.example, after the
// application id com.example.Irodorin, in the user's XDG config folder ($XDG_CONFIG_HOME, by
// default ~/.config), in QSettings' INI format.
//
// Created once by the program's entry before the window, which reads it as it starts and saves
// each choice the player makes at once. The file is read once, when this object is created.
// A file that is missing means nothing was chosen yet. One that cannot be read, is damaged or
// holds a value that makes no sense leaves the choice at its default; one that cannot be written
// leaves the choice for this run only. Either way the game goes on, and the first such fault of
// a run is told in one line on standard error; later ones are not repeated.
class Settings {
public:
    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Whether number marks show: the value last saved, or off.
    bool marksShown() const { return m_marksShown; }
    void setMarksShown(bool shown);

    // The book chosen last: a level, or none for the stored five. Files and pastes are not
    // remembered.
    std::optional<Level> bookLevel() const { return m_bookLevel; }
    void setBookLevel(std::optional<Level> level);

    // Whether a right move cleans its colour's notes from its row, column and block: the value
    // last saved, or on.
    bool autoClean() const { return m_autoClean; }
    void setAutoClean(bool on);
    // Whether the selected colour is picked out on the board: the value last saved, or off.
    bool pickOut() const { return m_pickOut; }
    void setPickOut(bool on);

    // The colour set the nine are shown in: the value last saved, or the design's.
    ColourSetId colourSet() const { return m_colourSet; }
    void setColourSet(ColourSetId set);
    // The language chosen in 「言語」: the value last saved, or automatic.
    LanguageChoice language() const { return m_language; }
    void setLanguage(LanguageChoice choice);

    QString fileName() const { return m_fileName; }

private:
    QSettings& file();
    void read();
    void readMarks();
    void readBook();
    void readNoteChoices();
    void readColourSet();
    void readLanguage();
    void save(const QString& key, const QVariant& value, const QString& what);
    void complain(const QString& fault);

    const QString m_fileName;
    // Opened when the file is there to read, or to save the first choice.
    std::optional<QSettings> m_file;
    bool m_marksShown = false;
    std::optional<Level> m_bookLevel;
    bool m_autoClean = true;
    bool m_pickOut = false;
    ColourSetId m_colourSet = ColourSetId::Design;
    LanguageChoice m_language = LanguageChoice::Automatic;
    bool m_complained = false;
};

}  // namespace irodorin
