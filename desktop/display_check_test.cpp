// The check for a window system, against Wayland sockets made here and X displays with no server.
#include "desktop/display_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cstring>
#include <map>
#include <string>

namespace irodorin {
namespace {

// Every variable the check reads, cleared for each test and put back afterwards.
constexpr std::array<const char*, 6> VARIABLES{"QT_QPA_PLATFORM", "DISPLAY",
                                               "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                               "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"};

// An X display number with no server: no socket, no lock file.
QByteArray deadXDisplay() {
    for (int n = 90;; ++n) {
        if (!QDir().exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QDir().exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            return ":" + QByteArray::number(n);
        }
    }
}

class Display : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtimeDir.isValid());
        for (const char* name : VARIABLES) {
            if (qEnvironmentVariableIsSet(name)) m_saved[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : VARIABLES) {
            qunsetenv(name);
            if (m_saved.count(name) > 0) qputenv(name, m_saved[name]);
        }
        if (m_socket >= 0) ::close(m_socket);
    }

    // A Wayland compositor's socket in the runtime folder: one that takes connections, or one
    // left behind by a compositor that has gone.
    QByteArray makeSocket(const char* name, bool listening) {
        const QByteArray path = m_runtimeDir.filePath(QString::fromLatin1(name)).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(socket, 4), 0);
        if (listening) {
            m_socket = socket;
        } else {
            ::close(socket);
        }
        return path;
    }
    void setRuntimeDir() { qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit()); }

    QTemporaryDir m_runtimeDir;
    std::map<std::string, QByteArray> m_saved;
    int m_socket = -1;
};

TEST_F(Display, NothingSetIsNoDisplay) { EXPECT_FALSE(DisplayCheck({}, {}).found()); }

TEST_F(Display, XDisplayWithoutAServerIsNoDisplay) {
    qputenv("DISPLAY", deadXDisplay());
    EXPECT_FALSE(DisplayCheck({}, {}).found());
    qunsetenv("DISPLAY");
    EXPECT_FALSE(DisplayCheck({}, QString::fromLatin1(deadXDisplay())).found());
    EXPECT_FALSE(DisplayCheck(QStringLiteral("xcb"), QString::fromLatin1(deadXDisplay())).found());
}

TEST_F(Display, WaylandSocketCountsWhenItTakesConnections) {
    setRuntimeDir();
    makeSocket("wayland-test", true);
    const QByteArray stale = makeSocket("wayland-gone", false);
    const struct {
        const char* name;
        const char* waylandDisplay;
        bool open;
    } rows[] = {
        {"by name in the runtime folder", "wayland-test", true},
        {"a compositor that has gone", "wayland-gone", false},
        {"by a full path", nullptr, false},
        {"a name with no socket", "wayland-none", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qputenv("WAYLAND_DISPLAY",
                row.waylandDisplay != nullptr ? QByteArray(row.waylandDisplay) : stale);
        EXPECT_EQ(DisplayCheck({}, {}).found(), row.open);
    }
    qputenv("WAYLAND_DISPLAY", m_runtimeDir.filePath(QStringLiteral("wayland-test")).toLocal8Bit());
    EXPECT_TRUE(DisplayCheck({}, {}).found()) << "by a full path";
    // Without the runtime folder, a bare name leads nowhere.
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(DisplayCheck({}, {}).found());
}

// Qt tries Wayland's default socket in a session that calls itself a Wayland one.
TEST_F(Display, WaylandSessionWithoutANameUsesTheDefaultSocket) {
    setRuntimeDir();
    qputenv("XDG_SESSION_TYPE", "wayland");
    EXPECT_FALSE(DisplayCheck({}, {}).found());
    makeSocket("wayland-0", true);
    EXPECT_TRUE(DisplayCheck({}, {}).found());
    qputenv("XDG_SESSION_TYPE", "x11");
    EXPECT_FALSE(DisplayCheck({}, {}).found()) << "X11 session with no X display";
}

TEST_F(Display, NamedPlatform) {
    setRuntimeDir();
    makeSocket("wayland-test", true);
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    const struct {
        const char* environment;  // QT_QPA_PLATFORM
        const char* option;       // -platform
        bool open;
    } rows[] = {
        {"offscreen", "", true}, {"vnc:size=800x600", "", true}, {"xcb", "", false},
        {"wayland", "", true},   {"wayland-egl", "", true},      {"xcb;wayland", "", true},
        {"", "xcb", false},      {"offscreen", "xcb", false},    {"xcb", "offscreen", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.environment) + " / " + row.option);
        qputenv("QT_QPA_PLATFORM", row.environment);
        EXPECT_EQ(DisplayCheck(QString::fromLatin1(row.option), {}).found(), row.open);
    }
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "wayland");
    EXPECT_FALSE(DisplayCheck({}, {}).found()) << "Wayland named, no socket";
}

// A compositor that starts the program may hand it a connected socket instead of a name.
TEST_F(Display, WaylandSocketHandedOverIsLeftToQt) {
    qputenv("WAYLAND_SOCKET", "5");
    qputenv("XDG_SESSION_TYPE", "wayland");
    EXPECT_TRUE(DisplayCheck({}, {}).found());
}

}  // namespace
}  // namespace irodorin
