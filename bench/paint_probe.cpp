// Starts a program, reports how long its window takes to appear painted on the screen and how
// much memory the program took at its peak.
//
//   paint_probe X,Y,RRGGBB [X,Y,RRGGBB ...] -- PROGRAM [ARGUMENTS ...]
//
// The points are screen pixels that show their colours only once the window is painted. The
// probe waits until none of them shows its colour (the window of a run before may still be
// closing), starts the program, polls the points until all of them show their colours, lets the
// program run on for half a second, ends it and prints one line:
//
//   painted_ms=123.4 cpu_ms=98.7 maxrss_kib=45678
//
// Polling from outside times what a player sees: the X server has drawn the window. The
// processor time (user and system) that the program used, half a second of idling after its
// first paint included, varies less than the wall time on a busy machine. Exit status
// 1 with a message when the colours do not come, 2 on wrong usage.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto POLL_INTERVAL = 500us;
constexpr auto PAINT_TIMEOUT = 30s;
constexpr auto CLEAR_TIMEOUT = 10s;
constexpr auto RUN_ON = 500ms;

struct Point {
    int x = 0;
    int y = 0;
    unsigned long rgb = 0;
};

std::optional<Point> parsePoint(std::string_view text) {
    Point point;
    const char* end = text.data() + text.size();
    auto [afterX, errorX] = std::from_chars(text.data(), end, point.x);
    if (errorX != std::errc{} || afterX == end || *afterX != ',') return std::nullopt;
    auto [afterY, errorY] = std::from_chars(afterX + 1, end, point.y);
    if (errorY != std::errc{} || afterY == end || *afterY != ',') return std::nullopt;
    auto [afterRgb, errorRgb] = std::from_chars(afterY + 1, end, point.rgb, 16);
    if (errorRgb != std::errc{} || afterRgb != end || end - (afterY + 1) != 6) return std::nullopt;
    return point;
}

// The colour of one screen pixel as 0xRRGGBB; the probe accepts only a 24-bit true-colour screen,
// whose pixel values are exactly that.
unsigned long screenPixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0UL;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool allShow(Display* display, const std::vector<Point>& points) {
    for (const Point& point : points) {
        if (screenPixel(display, point.x, point.y) != point.rgb) return false;
    }
    return true;
}

bool noneShows(Display* display, const std::vector<Point>& points) {
    for (const Point& point : points) {
        if (screenPixel(display, point.x, point.y) == point.rgb) return false;
    }
    return true;
}

void reportColours(Display* display, const std::vector<Point>& points) {
    for (const Point& point : points) {
        std::fprintf(stderr, "  %d,%d: expected %06lX, found %06lX\n", point.x, point.y, point.rgb,
                     screenPixel(display, point.x, point.y));
    }
}

bool waitUntil(Display* display, const std::vector<Point>& points, Clock::duration timeout,
               bool (*done)(Display*, const std::vector<Point>&)) {
    const auto deadline = Clock::now() + timeout;
    while (!done(display, points)) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<Point> points;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        const auto point = parsePoint(argv[first]);
        if (!point) {
            std::fprintf(stderr, "paint_probe: not a point X,Y,RRGGBB: %s\n", argv[first]);
            return 2;
        }
        points.push_back(*point);
    }
    if (points.empty() || first + 1 >= argc) {
        std::fprintf(stderr, "usage: paint_probe X,Y,RRGGBB [...] -- PROGRAM [ARGUMENTS ...]\n");
        return 2;
    }
    char** program = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "paint_probe: cannot open the display\n");
        return 1;
    }
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (DefaultDepth(display, DefaultScreen(display)) != 24 || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF) {
        std::fprintf(stderr, "paint_probe: the screen must be 24-bit RGB\n");
        return 1;
    }
    if (!waitUntil(display, points, CLEAR_TIMEOUT, noneShows)) {
        std::fprintf(stderr, "paint_probe: the colours are on the screen before the start\n");
        reportColours(display, points);
        return 1;
    }

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("paint_probe: fork");
        return 1;
    }
    if (child == 0) {
        execvp(program[0], program);
        std::perror("paint_probe: exec");
        _exit(127);
    }

    const bool painted = waitUntil(display, points, PAINT_TIMEOUT, allShow);
    const auto paintedAfter = Clock::now() - started;
    if (painted) std::this_thread::sleep_for(RUN_ON);

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, WNOHANG, &usage) == child) {
        std::fprintf(stderr, "paint_probe: %s ended before it was stopped (status %d)\n",
                     program[0], status);
        if (!painted) reportColours(display, points);
        return 1;
    }
    kill(child, SIGTERM);
    wait4(child, &status, 0, &usage);
    if (!painted) {
        std::fprintf(stderr, "paint_probe: %s was not painted within %lld s\n", program[0],
                     static_cast<long long>(PAINT_TIMEOUT / 1s));
        reportColours(display, points);
        return 1;
    }
    const auto milliseconds = [](timeval time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    std::printf("painted_ms=%.1f cpu_ms=%.1f maxrss_kib=%ld\n",
                std::chrono::duration<double, std::milli>(paintedAfter).count(),
                milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
