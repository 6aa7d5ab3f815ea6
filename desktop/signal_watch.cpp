// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal, so the game can keep its state and close.
#include "desktop/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace irodorin {
namespace {

// The pipe's ends; file-scope because a signal handler can reach nothing else.
std::array<int, 2> signalPipe{-1, -1};

// Made once and never closed: a handler still running on another thread while a watch goes
// must write into this pipe, never into a file that has since taken one of its numbers.
bool openPipe() {
    static const bool opened = ::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) == 0;
    return opened;
}

constexpr std::array<int, 3> WATCHED{SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal the loop has yet to read; one is enough.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

SignalWatch::SignalWatch(QObject* parent) : QObject(parent) {
    if (!openPipe()) return;
    // A signal an earlier watch of this process had no time to read was its own.
    unsigned char stale = 0;
    while (::read(signalPipe[0], &stale, 1) == 1) {
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatch::readPipe);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : WATCHED) {
        // Ignored when the game started (under nohup, or as a shell's background job): whoever
        // started it asked for the game to live through that signal, so it stays ignored.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

SignalWatch::~SignalWatch() {
    for (const int signal : WATCHED) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == onSignal) {
            std::signal(signal, SIG_DFL);
        }
    }
}

void SignalWatch::readPipe() {
    unsigned char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) emit received(byte);
}

}  // namespace irodorin
