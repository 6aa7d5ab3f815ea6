// The window's light look and faces, kept whatever style, palette and fonts the desktop hands to Qt
// programs.
#include "desktop/look.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace irodorin {
namespace {

// The classes whose palettes Qt takes from a desktop theme besides the application's: Qt's own
// list, so that none a theme can reach is missed. The window shows labels, text boxes, buttons
// and a text box's menu.
constexpr const char* THEMED_CLASSES[] = {
    "QToolButton",      "QAbstractButton", "QCheckBox",
    "QRadioButton",     "QHeaderView",     "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar",         "QLabel",
    "QGroupBox",        "QMenu",           "QMenuBar",
    "QTextEdit",        "QTextControl",    "QLineEdit"};

// Puts the window's palette back after anything replaced it. Qt tells the application of every
// palette change, for all widgets or for one class, with one event.
class PaletteKeeper : public QObject {
public:
    PaletteKeeper(QApplication& app, const QPalette& palette) : QObject(&app), m_palette(palette) {
        restore();
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange &&
            watched == QCoreApplication::instance()) {
            restore();
        }
        return false;
    }

private:
    // Setting the palette sends the event again; by then nothing differs.
    void restore() const {
        // Setting the application's palette also drops every class's own.
        if (QApplication::palette() != m_palette) QApplication::setPalette(m_palette);
        for (const char* name : THEMED_CLASSES) {
            if (QApplication::palette(name) != m_palette) QApplication::setPalette(m_palette, name);
        }
    }

    const QPalette m_palette;
};

}  // namespace

QPalette windowPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    // Fusion leaves the link colours at Qt's defaults without marking them as its own. Marked
    // as set, they too stay the same whatever colours a desktop theme fills the gaps with.
    palette.setResolveMask(~QPalette::ResolveMask{0});
    return palette;
}

void keepWindowLook(QApplication& app) {
    // Qt has already made the style that the desktop asks for, and Fusion is what it makes when
    // the desktop asks for none, so the usual start makes no second style.
    if (QApplication::style()->name() != QStringLiteral("fusion")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    new PaletteKeeper(app, windowPalette());
}

QFont windowFont() {
    // The window's face first; where it is missing, other Japanese proportional Gothic faces, so
    // that no text falls to a face without Japanese glyphs.
    static const QStringList families{
        QStringLiteral("ＭＳ Ｐゴシック"),   QStringLiteral("MS PGothic"),
        QStringLiteral("IPAPGothic"),        QStringLiteral("IPAexGothic"),
        QStringLiteral("VL PGothic"),        QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Source Han Sans JP")};
    QFont font = QApplication::font();
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont dialogFont() {
    QFont font = windowFont();
    font.setPointSizeF(11.25);
    return font;
}

}  // namespace irodorin
