// 「印刷…」: which puzzles go on paper, then Qt's print dialog or its preview.
#include "commands/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "books/shelf.h"
#include "desktop/language.h"
#include "engine/generator.h"

namespace irodorin {
namespace {

inline constexpr std::optional<Level> BOOKS[] = {std::nullopt, Level::Easy, Level::Medium,
                                                 Level::Hard, Level::Expert};

void paintJob(QPrinter& printer, const PrintJob& job) {
    QPainter painter(&printer);
    if (painter.isActive()) paintPages(printer, painter, job);
}

}  // namespace

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(tr("印刷"));
    auto* form = new QFormLayout(this);
    m_book = new QComboBox(this);
    m_book->setObjectName(QStringLiteral("PrintBook"));
    for (const std::optional<Level> level : BOOKS) m_book->addItem(bookName(level));
    m_from = new QSpinBox(this);
    m_from->setObjectName(QStringLiteral("PrintFrom"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("PrintCount"));
    m_count->setRange(1, PRINT_COUNT_LIMIT);
    m_perPage = new QComboBox(this);
    m_perPage->setObjectName(QStringLiteral("PrintPerPage"));
    for (const int perPage : PAGE_LAYOUTS) m_perPage->addItem(QString::number(perPage), perPage);
    m_answers = new QCheckBox(tr("答えのページを付ける"), this);
    m_answers->setObjectName(QStringLiteral("PrintAnswers"));
    form->addRow(tr("問題集"), m_book);
    form->addRow(tr("最初の問題番号"), m_from);
    form->addRow(tr("問題の数"), m_count);
    form->addRow(tr("1ページの問題の数"), m_perPage);
    form->addRow(m_answers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* print = buttons->addButton(tr("印刷…"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("PrintButton"));
    QPushButton* preview = buttons->addButton(tr("プレビュー…"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("PreviewButton"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &PrintDialog::print);
    connect(preview, &QPushButton::clicked, this, &PrintDialog::preview);
    connect(m_book, &QComboBox::currentIndexChanged, this, &PrintDialog::fitNumbers);
    connect(m_from, &QSpinBox::valueChanged, this, &PrintDialog::fitNumbers);
}

void PrintDialog::start(std::optional<Level> level, std::optional<double> number) {
    m_book->setCurrentIndex(level ? static_cast<int>(*level) + 1 : 0);
    fitNumbers();
    if (number && std::floor(*number) == *number && *number >= 1 && *number <= m_from->maximum()) {
        m_from->setValue(static_cast<int>(*number));
    }
}

// The numbers stay in the book: the first within it, and no more puzzles than follow it.
void PrintDialog::fitNumbers() {
    const int size = m_book->currentIndex() == 0 ? static_cast<int>(STANDARD_BOOK_SIZE)
                                                 : static_cast<int>(GRADED_BOOK_SIZE);
    m_from->setRange(1, size);
    m_count->setMaximum(std::min(PRINT_COUNT_LIMIT, size - m_from->value() + 1));
}

PrintJob PrintDialog::job() const {
    PrintJob job;
    job.puzzles = bookPuzzles(BOOKS[m_book->currentIndex()],
                              static_cast<std::uint32_t>(m_from->value()), m_count->value());
    job.perPage = m_perPage->currentData().toInt();
    job.answers = m_answers->isChecked();
    return job;
}

void PrintDialog::print() {
    Translations::instance().prepareQtDialog();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("QtPrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    paintJob(printer, job());
    accept();
}

void PrintDialog::preview() {
    Translations::instance().prepareQtDialog();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("QtPrintPreview"));
    const PrintJob shown = job();
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&shown](QPrinter* pages) { paintJob(*pages, shown); });
    dialog.exec();
}

}  // namespace irodorin
