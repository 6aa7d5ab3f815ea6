// Whether Qt will find a window system to open the window on, asked before Qt is started.
#include "desktop/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <cstring>

namespace irodorin {
namespace {

bool waylandReachable() {
    // A compositor that starts the program may hand it a connected socket instead of a name.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) return true;
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty()) path = "wayland-0";
    if (!path.startsWith('/')) {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty()) return false;
        path = runtimeDir + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // A socket file left behind by a compositor that has gone refuses the connection.
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

}  // namespace

DisplayCheck::DisplayCheck(const QString& platform, const QString& xDisplay) {
    const QByteArray named =
        platform.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : platform.toLocal8Bit();
    if (named.isEmpty()) {
        const bool waylandFirst = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                  qgetenv("XDG_SESSION_TYPE") == "wayland";
        m_found = (waylandFirst && waylandReachable()) || xReachable(xDisplay);
        return;
    }
    // Qt tries the platforms of a list in turn, each name perhaps followed by its own options.
    for (const QByteArray& entry : named.split(';')) {
        const QByteArray name = entry.split(':').constFirst();
        if (name.startsWith("wayland")) {
            m_found = waylandReachable();
        } else if (name == "xcb") {
            m_found = xReachable(xDisplay);
        } else {
            m_found = true;
        }
        if (m_found) return;
    }
}

DisplayCheck::~DisplayCheck() { close(); }

void DisplayCheck::close() {
    if (m_xConnection != nullptr) xcb_disconnect(m_xConnection);
    m_xConnection = nullptr;
}

bool DisplayCheck::xReachable(const QString& xDisplay) {
    const QByteArray name = xDisplay.isEmpty() ? qgetenv("DISPLAY") : xDisplay.toLocal8Bit();
    if (name.isEmpty()) return false;
    // Even a failed connection must be given back.
    m_xConnection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(m_xConnection) == 0) return true;
    close();
    return false;
}

}  // namespace irodorin
