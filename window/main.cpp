// Starts the game: one window, shown until it is closed.
#include <QApplication>

#include "window/form1.h"
#include "window/look.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    irodorin::keepWindowLook(app);
    QApplication::setApplicationName(QStringLiteral("irodorin"));
    // The caption already ends with this name, so Qt leaves the caption as it is.
    QApplication::setApplicationDisplayName(QStringLiteral("イロドリン"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Irodorin"));
    QApplication::setFont(irodorin::windowFont());

    irodorin::Form1 form;
    form.show();
    return QApplication::exec();
}
