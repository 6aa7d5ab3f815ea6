// 「印刷…」: which puzzles go on paper, then Qt's print dialog or its preview.
#include "commands/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <iterator>

#include "books/shelf.h"
#include "commands/book_commands.h"
#include "desktop/language.h"
#include "engine/generator.h"

namespace irodorin {
namespace {

// The combo box's item i always stands for BOOKS[i]. Index 0 is the stored standard book, with no
// level. Each later index holds a level, and start() reaches it by adding one to the level's enum
// value, so the array's order must follow the Level values.
inline constexpr std::optional<Level> BOOKS[] = {std::nullopt, Level::Easy, Level::Medium,
                                                 Level::Hard, Level::Expert};

// When QPainter cannot begin on the printer, isActive() is false and the whole job is skipped
// without a word.
void paintJob(QPrinter& printer, const PrintJob& job) {
    QPainter painter(&printer);
    if (painter.isActive()) paintPages(printer, painter, job);
}

}  // namespace

// Every widget is made with empty text, and name() fills all of them at the end. The same call
// serves a later language change, so nothing is worded twice.
PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintDialog"));
    auto* form = new QFormLayout(this);
    m_book = new QComboBox(this);
    m_book->setObjectName(QStringLiteral("PrintBook"));
    for (std::size_t i = 0; i < std::size(BOOKS); ++i) m_book->addItem(QString());
    m_from = new QSpinBox(this);
    m_from->setObjectName(QStringLiteral("PrintFrom"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("PrintCount"));
    // The count starts capped at PRINT_COUNT_LIMIT, and fitNumbers narrows it further to what is
    // left in the chosen book.
    m_count->setRange(1, PRINT_COUNT_LIMIT);
    m_perPage = new QComboBox(this);
    m_perPage->setObjectName(QStringLiteral("PrintPerPage"));
    // Each item keeps its number as item data, which job() reads back. The shown text is therefore
    // never parsed.
    for (const int perPage : PAGE_LAYOUTS) m_perPage->addItem(QString::number(perPage), perPage);
    m_answers = new QCheckBox(this);
    m_answers->setObjectName(QStringLiteral("PrintAnswers"));
    m_bookLabel = new QLabel(this);
    m_fromLabel = new QLabel(this);
    m_countLabel = new QLabel(this);
    m_perPageLabel = new QLabel(this);
    form->addRow(m_bookLabel, m_book);
    form->addRow(m_fromLabel, m_from);
    form->addRow(m_countLabel, m_count);
    form->addRow(m_perPageLabel, m_perPage);
    form->addRow(m_answers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_printButton = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    m_previewButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_previewButton->setObjectName(QStringLiteral("PreviewButton"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_printButton, &QPushButton::clicked, this, &PrintDialog::print);
    connect(m_previewButton, &QPushButton::clicked, this, &PrintDialog::preview);
    // A new book or a new first number runs fitNumbers again, so the count can never pass the
    // book's end.
    connect(m_book, &QComboBox::currentIndexChanged, this, &PrintDialog::fitNumbers);
    connect(m_from, &QSpinBox::valueChanged, this, &PrintDialog::fitNumbers);
    name();
}

void PrintDialog::name() {
    setWindowTitle(tr("印刷"));
    for (int i = 0; i < m_book->count(); ++i) {
        m_book->setItemText(i, bookName(BOOKS[static_cast<std::size_t>(i)]));
    }
    m_answers->setText(tr("答えのページを付ける"));
    m_bookLabel->setText(tr("問題集"));
    m_fromLabel->setText(tr("最初の問題番号"));
    m_countLabel->setText(tr("問題の数"));
    m_perPageLabel->setText(tr("1ページの問題の数"));
    m_printButton->setText(tr("印刷…"));
    m_previewButton->setText(tr("プレビュー…"));
}

// A dialog open, or made earlier, follows the language the player chooses.
void PrintDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) name();
    QDialog::changeEvent(event);
}

void PrintDialog::start(std::optional<Level> level, std::optional<double> number,
                        std::optional<CalendarDate> daily) {
    m_daily = daily;
    // Setting the index fires currentIndexChanged only when the index actually changes. The
    // explicit fitNumbers call covers the case where it stays the same.
    m_book->setCurrentIndex(level ? static_cast<int>(*level) + 1 : 0);
    fitNumbers();
    // The box takes the number only when it is whole and within the book. A number such as 12.5 or
    // 0 leaves the previous first number in place.
    if (number && std::floor(*number) == *number && *number >= 1 && *number <= m_from->maximum()) {
        m_from->setValue(static_cast<int>(*number));
    }
}

// The numbers stay in the book: the first within it, and no more puzzles than follow it.
void PrintDialog::fitNumbers() {
    // Index 0 is the standard book and every other index a graded book, each kind with its own
    // size.
    const int size = m_book->currentIndex() == 0 ? static_cast<int>(STANDARD_BOOK_SIZE)
                                                 : static_cast<int>(GRADED_BOOK_SIZE);
    m_from->setRange(1, size);
    // Example: if a book held 500 puzzles and the first number were 450, the count could reach
    // min(100, 500 - 450 + 1) = 51. setRange above may clamp m_from, and its valueChanged
    // re-enters this method with the clamped value.
    m_count->setMaximum(std::min(PRINT_COUNT_LIMIT, size - m_from->value() + 1));
}

PrintJob PrintDialog::job() const {
    PrintJob job;
    // bookPuzzles needs numbers inside the book, and fitNumbers keeps both spin boxes there.
    job.puzzles = bookPuzzles(BOOKS[m_book->currentIndex()],
                              static_cast<std::uint32_t>(m_from->value()), m_count->value());
    // A puzzle of the day is found among the printed ones by its problem code and retitled with
    // its date. When no printed puzzle carries that code, every title stays as bookPuzzles made
    // it.
    if (m_daily) {
        const std::optional<NumberedProblem> day = dailyProblem(*m_daily);
        for (PrintedPuzzle& puzzle : job.puzzles) {
            if (day && puzzle.code == QString::fromStdString(problemCode(*day))) {
                puzzle.title = dailyTitle(*m_daily);
            }
        }
    }
    job.perPage = m_perPage->currentData().toInt();
    job.answers = m_answers->isChecked();
    return job;
}

void PrintDialog::print() {
    Translations::instance().prepareQtDialog();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("QtPrintDialog"));
    // Cancelling Qt's dialog returns the player to this one, still open. Only a finished print
    // closes it through accept().
    if (dialog.exec() != QDialog::Accepted) return;
    paintJob(printer, job());
    accept();
}

void PrintDialog::preview() {
    Translations::instance().prepareQtDialog();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("QtPrintPreview"));
    // The job is built once, before the preview opens, and the lambda captures it by reference.
    // shown lives until exec() returns, so every paintRequested repaints this same job; the
    // preview may ask more than once.
    const PrintJob shown = job();
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&shown](QPrinter* pages) { paintJob(*pages, shown); });
    // The preview never accepts this dialog, so after it closes the player can change the choices
    // or print.
    dialog.exec();
}

}  // namespace irodorin
