// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal, so the game can keep its state and close.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace irodorin {

// One per program, made in main() once the application exists. The handler only writes the
// signal's number into a pipe (all a handler may safely do); the event loop reads it and emits
// received(), so that whatever the program does about it runs as an ordinary event. A signal
// that was ignored when the watch was made is left ignored. The pipe lives as long as the
// process, so a handler never outlives it.
class SignalWatch : public QObject {
    Q_OBJECT

public:
    explicit SignalWatch(QObject* parent = nullptr);
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

signals:
    void received(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace irodorin
