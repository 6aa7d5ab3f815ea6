// Drives the real window in widget tests as a person would: controls found by name, clicks
// sent to the window at the point under a control, so that Qt itself finds what is hit.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "panels/panel.h"
#include "window/form1.h"

namespace irodorin {

// Holds a reference to a window that its owner builds; nothing is asked of it before then.
class WindowDriver {
public:
    explicit WindowDriver(Form1& form) : m_driven(form) {}

    template <typename Widget = QWidget>
    Widget* find(const QString& objectName) {
        auto* widget = m_driven.findChild<Widget*>(objectName);
        EXPECT_NE(widget, nullptr) << objectName.toStdString();
        return widget;
    }
    Panel* cell(int i) { return find<Panel>(QStringLiteral("Picture1(%1)").arg(i)); }
    Panel* answer(int i) { return find<Panel>(QStringLiteral("Picture3(%1)").arg(i)); }
    Panel* swatch(int k) { return find<Panel>(QStringLiteral("Picture2(%1)").arg(k)); }
    QTimer* timer() { return find<QTimer>(QStringLiteral("Timer1")); }
    QString text(const QString& objectName) {
        if (auto* box = m_driven.findChild<QLineEdit*>(objectName)) return box->text();
        return find<QLabel>(objectName)->text();
    }
    static QColor colorOf(const QWidget* widget) {
        return widget->palette().color(QPalette::Window);
    }

    // Shows `window` and waits until it is drawn; whether it got there.
    static bool shown(QWidget& window) {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Makes `window` the active one, as a click on it would: key events reach only the active
    // window's focus widget. Whether it became active.
    static bool activated(QWidget& window) {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    static bool shownAndActive(QWidget& window) { return shown(window) && activated(window); }

    // `at` is in target's coordinates; the centre by default.
    void mouse(QTest::MouseAction action, QWidget* target, QPoint at = {},
               Qt::MouseButton button = Qt::LeftButton) {
        if (at.isNull()) at = target->rect().center();
        QTest::mouseEvent(action, m_driven.windowHandle(), button, {},
                          target->mapTo(&m_driven, at));
    }
    void click(QWidget* target, QPoint at = {}) { mouse(QTest::MouseClick, target, at); }
    void click(const QString& objectName) { click(find(objectName)); }
    void setProblem(const QString& number) {
        find<QLineEdit>(QStringLiteral("Text1"))->setText(number);
        click(QStringLiteral("Command1"));
    }

private:
    Form1& m_driven;
};

}  // namespace irodorin
