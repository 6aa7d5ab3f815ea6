// The window's light look and faces, kept whatever style, palette and fonts the desktop hands to Qt
// programs.
#pragma once

#include <QFont>
#include <QPalette>

class QApplication;

namespace irodorin {

// The colours the window is drawn in: the Fusion style's standard light palette, which is what
// Qt gives a program on a Linux desktop that sets no theme of its own.
QPalette windowPalette();

// Makes Fusion the application's style and windowPalette() the application's palette, and puts
// that palette back whenever a desktop theme replaces it while the program runs (a dark colour
// scheme chosen in the desktop's settings, for example). The program calls it once, after the
// QApplication is made and before the first widget; it lasts as long as the application.
void keepWindowLook(QApplication& app);

// The faces every text of the window asks for, at the toolkit's default size. The program makes
// it the application's font as well, so that what Qt itself lays out (an empty text box, a text
// box's menu) finds Japanese glyphs too and no second face is loaded.
QFont windowFont();
// The same faces at the size of the window's smaller texts (11.25 points): the dialogs' font.
QFont dialogFont();

}  // namespace irodorin
