// The window's light look, kept whatever style and palette the desktop hands to Qt programs.
#pragma once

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

}  // namespace irodorin
