// The beep of a mistake and of a finished board, rung the way the desktop rings its bell.
#include "desktop/bell.h"

#include <canberra.h>
#include <dlfcn.h>

#include <QApplication>
#include <QByteArray>
#include <QThreadPool>
#include <cstdio>

namespace irodorin {
namespace {

// The freedesktop sound-naming name for the window system's bell, which is what this sound
// stands in for; a theme without a sound of its own for it plays its plain "bell".
constexpr const char* BELL_EVENT = "bell-window-system";

// libcanberra is loaded on the first ring rather than linked: on X, where the bell is the
// server's, the game would otherwise load it and the codecs it links at every start.
constexpr const char* LIBRARY = "libcanberra.so.0";
// Said when the library is missing; libcanberra's own codes are all negative.
constexpr int NOT_LOADED = 1;

// The functions the bell calls, found in the library once it is loaded.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_strerror) strerror = nullptr;

    // The library stays loaded for the rest of the run: the sound server's client, which it
    // loads in turn, keeps threads of its own.
    bool load() {
        void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return false;
        create = reinterpret_cast<decltype(create)>(dlsym(library, "ca_context_create"));
        changeProps =
            reinterpret_cast<decltype(changeProps)>(dlsym(library, "ca_context_change_props"));
        play = reinterpret_cast<decltype(play)>(dlsym(library, "ca_context_play"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(library, "ca_context_destroy"));
        strerror = reinterpret_cast<decltype(strerror)>(dlsym(library, "ca_strerror"));
        return create && changeProps && play && destroy && strerror;
    }
};

}  // namespace

BellKind bellKindFor(QStringView platformName) {
    // "wayland", "wayland-egl" and the other Wayland platforms of Qt.
    return platformName.startsWith(u"wayland") ? BellKind::ThemeSound : BellKind::Platform;
}

// Plays the sound theme's bell through libcanberra, on one thread of a pool of its own: the
// rings play in turn, and the context has one user at a time. The context is made, and connects
// to the sound server, on the first ring. After a failure the rings are skipped: trying again
// would cost each one the same wait (a connection timing out takes seconds) and could repeat
// the messages of the libraries below.
class Bell::ThemeSound {
public:
    ThemeSound()
        : m_applicationName(QGuiApplication::applicationDisplayName().toUtf8()),
          m_applicationId(QGuiApplication::desktopFileName().toUtf8()) {
        m_player.setMaxThreadCount(1);
    }

    ~ThemeSound() {
        m_player.waitForDone();
        if (m_context != nullptr) m_canberra.destroy(m_context);
    }

    ThemeSound(const ThemeSound&) = delete;
    ThemeSound& operator=(const ThemeSound&) = delete;

    void play() {
        m_player.start([this] { playNow(); });
    }

private:
    void playNow() {
        if (m_failed) return;
        int result = m_context == nullptr ? createContext() : CA_SUCCESS;
        // Kept in the sound server after the first ring, so later rings neither read nor decode
        // the file again; the desktop's own bell, where it already keeps one, is played instead.
        if (result == CA_SUCCESS) {
            result = m_canberra.play(m_context, 0, CA_PROP_EVENT_ID, BELL_EVENT,
                                     CA_PROP_EVENT_DESCRIPTION, "ビープ音",
                                     CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        }
        if (result == CA_SUCCESS) return;
        m_failed = true;
        // Not through Qt's message handler: with QT_FATAL_WARNINGS set, a warning would end the
        // game, and a missing sound is no reason to stop.
        const char* reason =
            result == NOT_LOADED ? "libcanberra.so.0 is missing" : m_canberra.strerror(result);
        std::fprintf(stderr,
                     "irodorin: cannot play the desktop's bell sound (%s); the game goes on "
                     "without it\n",
                     reason);
    }

    // The sound server shows these beside the sound, in its mixer for one.
    int createContext() {
        if (!m_canberra.load()) return NOT_LOADED;
        ca_context* context = nullptr;
        int result = m_canberra.create(&context);
        if (result == CA_SUCCESS) {
            result = m_canberra.changeProps(
                context, CA_PROP_APPLICATION_NAME, m_applicationName.constData(),
                CA_PROP_APPLICATION_ID, m_applicationId.constData(), CA_PROP_APPLICATION_ICON_NAME,
                m_applicationId.constData(), nullptr);
        }
        if (result == CA_SUCCESS) {
            m_context = context;
        } else if (context != nullptr) {
            m_canberra.destroy(context);
        }
        return result;
    }

    const QByteArray m_applicationName;
    const QByteArray m_applicationId;
    // Touched only by the pool's thread.
    Canberra m_canberra;
    ca_context* m_context = nullptr;
    bool m_failed = false;
    QThreadPool m_player;
};

Bell::Bell(BellKind kind) : m_kind(kind) {}

Bell::~Bell() = default;

void Bell::ring() {
    if (m_kind == BellKind::Platform) {
        QApplication::beep();
        return;
    }
    if (!m_themeSound) m_themeSound = std::make_unique<ThemeSound>();
    m_themeSound->play();
}

}  // namespace irodorin
