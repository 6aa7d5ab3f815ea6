// Prints one line for every bell the X server rings, so a test can hear the game's beep.
//
// The game's beep is the core X bell. The X keyboard extension reports each one to every client
// that asks for bell notifications, whether or not the bell makes a sound (`xset b off` only
// silences it). Prints "ready" once the selection is in place, then "bell" per bell, until killed.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    int xkbEvent = 0;
    int xkbError = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    Display* display = XkbOpenDisplay(nullptr, &xkbEvent, &xkbError, &major, &minor, &reason);
    if (display == nullptr) {
        std::fprintf(stderr, "bell_watch: cannot open the display with XKB (reason %d)\n", reason);
        return 1;
    }
    if (!XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        std::fprintf(stderr, "bell_watch: the server refuses bell notifications\n");
        return 1;
    }
    // Only after the round trip is the selection active, so no bell after "ready" is missed.
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != xkbEvent) {
            continue;
        }
        const auto* xkb = reinterpret_cast<const XkbEvent*>(&event);
        if (xkb->any.xkb_type == XkbBellNotify) {
            std::puts("bell");
            std::fflush(stdout);
        }
    }
}
