// Starts the game: one window, shown until it is closed.
#include <QApplication>

#include "window/form1.h"
#include "window/settings.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("irodorin"));
    // The caption already ends with this name, so Qt leaves the caption as it is.
    QApplication::setApplicationDisplayName(QStringLiteral("イロドリン"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Irodorin"));
    QApplication::setFont(irodorin::windowFont());

    irodorin::Settings settings;
    irodorin::Form1 form(&settings);
    form.show();
    return QApplication::exec();
}
