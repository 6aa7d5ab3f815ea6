// Reads changed texts of the window out through a screen reader, with nothing to see.
#include "speech/announcer.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace irodorin {
namespace {

// A notification (AT-SPI's role "notification"): a screen reader presents one whenever it
// starts showing, wherever the focus is. Its parent is the window, which does not list it
// among its children, since there is nothing of it to see or to move to.
class AccessibleAnnouncer : public QAccessibleObject {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<Announcer*>(object())->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* accessibleAnnouncer(const QString& className, QObject* object) {
    if (className != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
    auto* announcer = qobject_cast<Announcer*>(object);
    return announcer != nullptr ? new AccessibleAnnouncer(announcer) : nullptr;
}

}  // namespace

Announcer::Announcer(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Announcer"));
    // Qt keeps factories for the life of the program; one is enough for every window.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&accessibleAnnouncer);
        return true;
    }();
}

void Announcer::say(const QString& text) {
    if (text.isEmpty()) return;
    if (m_pending.isEmpty()) {
        QMetaObject::invokeMethod(this, &Announcer::announce, Qt::QueuedConnection);
    }
    m_pending.append(text);
}

void Announcer::announce() {
    m_text = m_pending.join(u' ');
    m_pending.clear();
    // The new name first, so that a reader that asks for it on the showing event finds it.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(m_text);
}

}  // namespace irodorin
