// Whether Qt will find a window system to open the window on, asked before Qt is started.
#pragma once

#include <QString>

struct xcb_connection_t;

namespace irodorin {

// Without a window system Qt does not return an error: it prints a plea to reinstall the
// program and aborts. So the program asks first, the way Qt itself chooses: Wayland when
// WAYLAND_DISPLAY is set or the session says it is a Wayland one, else or failing that X11 on
// DISPLAY. A display counts only if its server answers: a Wayland socket that accepts a
// connection, an X server that completes the X handshake. `platform` and `xDisplay` are Qt's
// -platform and -display options, empty when not given; a platform named there or in
// QT_QPA_PLATFORM other than Wayland or X11 (offscreen, vnc, eglfs, ...) is left to Qt.
//
// The connection to an X server stays open until close() or the end of the check: an X server
// whose last client leaves resets itself, and Qt, connecting next, would wait for that. So the
// program closes it once the QApplication exists.
class DisplayCheck {
public:
    DisplayCheck(const QString& platform, const QString& xDisplay);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool found() const { return m_found; }
    void close();

private:
    bool xReachable(const QString& xDisplay);

    xcb_connection_t* m_xConnection = nullptr;
    bool m_found = false;
};

}  // namespace irodorin
