// 「印刷…」: which puzzles go on paper, then Qt's print dialog or its preview.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "commands/puzzle_pages.h"
#include "puzzle/book_id.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QComboBox;
class QSpinBox;

namespace irodorin {

// Made on first use by the books' commands, the window's child. The player chooses the book,
// the first number, how many, how many a page and whether the answers follow; 「印刷…」 opens
// Qt's print dialog, where a PDF file is one of the printers, and 「プレビュー」 its preview.
class PrintDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrintDialog(QWidget* parent);

    // The book in play and the number in the box, as the dialog opens, and the date of the
    // puzzle of the day in play, if it is one: that puzzle is titled with its date.
    void start(std::optional<Level> level, std::optional<double> number,
               std::optional<CalendarDate> daily = std::nullopt);
    // What the dialog's choices print.
    PrintJob job() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Every word of the dialog in the language of the moment.
    void name();
    void print();
    void preview();
    void fitNumbers();

    QComboBox* m_book = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_count = nullptr;
    QComboBox* m_perPage = nullptr;
    QCheckBox* m_answers = nullptr;
    std::optional<CalendarDate> m_daily;
    QLabel* m_bookLabel = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_perPageLabel = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_previewButton = nullptr;
};

}  // namespace irodorin
