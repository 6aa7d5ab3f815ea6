// The bare window with one Japanese word in the game's face: what showing any Japanese text at
// all costs (the font set-up, one face loaded, a few glyphs), as a second yardstick beside the
// bare window.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

QLabel* addLabel(QWidget& window, const QRect& place, QColor background) {
    auto* label = new QLabel(&window);
    label->setGeometry(place);
    QPalette colors = label->palette();
    colors.setColor(QPalette::Window, background);
    label->setPalette(colors);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    // The game's client area and its first place on the screen, in pixels.
    window.setFixedSize(681, 696);
    window.move(229, 99);

    // The game's title label, and the background of its rules label without the text, so that
    // the benchmark sees this window painted where it sees the game's.
    QLabel* title = addLabel(window, {416, 8, 233, 25}, QColor(0xC0C000));
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPointSizeF(14.25);
    title->setFont(font);
    title->setText(QStringLiteral("イロドリン"));
    addLabel(window, {8, 560, 649, 65}, QColor(0xC0FFC0));

    window.show();
    return app.exec();
}
