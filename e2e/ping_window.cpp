// Asks a window's program whether it still answers, the way a window manager does.
//
//   ping_window WINDOW_ID [TIMEOUT_MS]
//
// Sends _NET_WM_PING to the window and waits for the program to send it back. Qt answers on its
// event loop after every event that came before, so the answer also says that all the input
// sent so far has been handled. Prints the round trip in milliseconds; exit status 1 when no
// answer comes within the timeout (5000 ms unless given), 2 on wrong usage.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ping_window WINDOW_ID [TIMEOUT_MS]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const auto timeout = std::chrono::milliseconds(argc == 3 ? std::atol(argv[2]) : 5000);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || window == 0) {
        std::fprintf(stderr, "ping_window: no display or no window\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // Qt sends the answer to the root window, to the clients that listen there for structure
    // changes (and to a window manager, were there one).
    XSelectInput(display, root, StructureNotifyMask);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = protocols;
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(ping);
    // The time stamp names this ping, so an answer to an earlier one is not taken for it.
    const long stamp = static_cast<long>(std::chrono::steady_clock::now().time_since_epoch() /
                                             std::chrono::milliseconds(1) &
                                         0x7FFFFFFF);
    request.xclient.data.l[1] = stamp;
    request.xclient.data.l[2] = static_cast<long>(window);
    const auto sent = std::chrono::steady_clock::now();
    XSendEvent(display, window, False, NoEventMask, &request);
    XFlush(display);

    while (std::chrono::steady_clock::now() - sent < timeout) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == ping &&
                event.xclient.data.l[1] == stamp) {
                const std::chrono::duration<double, std::milli> trip =
                    std::chrono::steady_clock::now() - sent;
                std::printf("%.1f\n", trip.count());
                XCloseDisplay(display);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "ping_window: no answer within %lld ms\n",
                 static_cast<long long>(timeout.count()));
    XCloseDisplay(display);
    return 1;
}
