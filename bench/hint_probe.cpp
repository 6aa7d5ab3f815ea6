// Presses H in a window again and again and reports how long each hint takes to reach the screen.
//
//   hint_probe WINDOW PRESSES X,Y,W,H [X,Y,W,H ...]
//
// WINDOW is the X window that has the keyboard focus (the game's, with its board focused); the
// rectangles are screen areas in which a hint shows (the board and the message label), left
// out of them anything else that changes by itself (the clock). For each press the probe takes
// the rectangles' pixels, sends H, and polls them until they change; it then watches them for
// SETTLE longer, so that a hint painted in more than one piece is timed to its last. One line a
// press:
//
//   first_ms=1.2 last_ms=3.4
//
// and "none" when nothing changed within a few seconds (the game is over), which ends the run.
// The key goes to the window as a sent event, which Qt takes as it takes a typed key; the time
// is that of the X server's round trip, the game's work and its painting.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto POLL_INTERVAL = 200us;
constexpr auto SETTLE = 60ms;
constexpr auto NOTHING_AFTER = 3s;

struct Rect {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

std::vector<char> pixels(Display* display, const std::vector<Rect>& rects) {
    std::vector<char> all;
    for (const Rect& rect : rects) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width,
                                  rect.height, AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        const auto size = static_cast<std::size_t>(image->bytes_per_line) * image->height;
        all.insert(all.end(), image->data, image->data + size);
        XDestroyImage(image);
    }
    return all;
}

void sendKey(Display* display, Window window, KeyCode code, bool press) {
    XKeyEvent event{};
    event.type = press ? KeyPress : KeyRelease;
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.subwindow = None;
    event.time = CurrentTime;
    event.same_screen = True;
    event.keycode = code;
    XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&event));
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: hint_probe WINDOW PRESSES X,Y,W,H [...]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int presses = std::atoi(argv[2]);
    std::vector<Rect> rects;
    for (int i = 3; i < argc; ++i) {
        Rect rect;
        if (std::sscanf(argv[i], "%d,%d,%u,%u", &rect.x, &rect.y, &rect.width, &rect.height) != 4) {
            std::fprintf(stderr, "hint_probe: not a rectangle X,Y,W,H: %s\n", argv[i]);
            return 2;
        }
        rects.push_back(rect);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "hint_probe: cannot open the display\n");
        return 1;
    }
    const KeyCode h = XKeysymToKeycode(display, XK_h);
    for (int press = 0; press < presses; ++press) {
        const std::vector<char> before = pixels(display, rects);
        sendKey(display, window, h, true);
        sendKey(display, window, h, false);
        XFlush(display);
        const auto sent = Clock::now();
        std::vector<char> seen = before;
        Clock::time_point first{};
        Clock::time_point last{};
        while (true) {
            const auto now = Clock::now();
            if (first == Clock::time_point{} && now - sent > NOTHING_AFTER) break;
            if (first != Clock::time_point{} && now - last > SETTLE) break;
            std::vector<char> current = pixels(display, rects);
            if (current != seen) {
                last = Clock::now();
                if (first == Clock::time_point{}) first = last;
                seen = std::move(current);
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        if (first == Clock::time_point{}) {
            std::printf("none\n");
            break;
        }
        std::printf("first_ms=%.2f last_ms=%.2f\n", milliseconds(first - sent),
                    milliseconds(last - sent));
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
