// The beep of a mistake and of a finished board, rung the way the desktop rings its bell.
#pragma once

#include <QStringView>
#include <memory>

namespace irodorin {

enum class BellKind {
    // The platform's own bell through Qt: on X the server's bell, which the desktop turns into
    // its bell sound or a flash of the screen as the player has chosen.
    Platform,
    // The bell sound of the desktop's sound theme, played through the sound server, for a
    // platform where Qt rings nothing.
    ThemeSound,
};

// Qt's Wayland platforms have no bell, so only they play the theme's sound. Every other
// platform keeps Qt's beep: the X bell, and silence on the offscreen platform of the tests.
BellKind bellKindFor(QStringView platformName);

// Form1's beep. The theme's sound connects to the sound server only on the first ring, so a
// run without a mistake never pays for it, and plays on a thread of its own, so that neither
// the connection nor the sound file holds up the window. When the sound cannot play, one line
// on standard error says so, and the bell stays silent for the rest of the run. Destroying the
// bell waits for the rings already made.
class Bell {
public:
    explicit Bell(BellKind kind);
    ~Bell();
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    void ring();

private:
    class ThemeSound;

    const BellKind m_kind;
    std::unique_ptr<ThemeSound> m_themeSound;
};

}  // namespace irodorin
