// Reads changed texts of the window out through a screen reader, with nothing to see.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace irodorin {

// Screen readers speak a changed text only for the control that has focus, and the message
// label and the mistakes box never take it. The announcer speaks for them: to assistive
// technology it is a notification that appears with the new text. It is no widget, so nothing
// on the screen, under the pointer or in the Tab order changes. Form1 owns it and calls say()
// for each change. Texts said while one event is handled go out together once the event is
// done, so that the second does not cut the first short.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QObject* parent);

    void say(const QString& text);
    // What the notification holds: the texts of the last announcement, in the order said.
    QString text() const { return m_text; }

signals:
    // After assistive technology has been told.
    void announced(const QString& text);

private:
    void announce();

    QStringList m_pending;
    QString m_text;
};

}  // namespace irodorin
