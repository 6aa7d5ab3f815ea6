// A window of the game's size and place with nothing in it: what any Qt window costs to start,
// the yardstick for the game's own start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    // The game's client area and its first place on the screen, in pixels.
    window.setFixedSize(681, 696);
    window.move(229, 99);
    window.show();
    return app.exec();
}
