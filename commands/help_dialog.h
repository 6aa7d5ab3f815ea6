// The list of keys and of the number marks option, opened with F1.
#pragma once

#include <QDialog>

#include "game/colour_sets.h"

class QPushButton;
class QTextEdit;

namespace irodorin {

// What every key does, and how number marks are turned on and off, in the game's language. The text
// is read-only but takes the focus with a caret, so that a keyboard user can walk it line by line
// and a screen reader reads it. Modeless: the window stays playable beside it. Esc or 閉じる
// hides it. Form1 creates it on the first F1 and keeps it.
class HelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit HelpDialog(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
    // The colour set whose names the list holds.
    ColourSetId m_listedSet = ColourSetId::Design;
};

}  // namespace irodorin
