// Puzzles on paper: the page painter and the PDF the command line writes.
#include "commands/puzzle_pages.h"

#include <QCoreApplication>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

#include "books/shelf.h"
#include "desktop/shown_colours.h"
#include "engine/generator.h"
#include "engine/puzzle_text.h"
#include "game/color_value.h"
#include "panels/number_marks.h"

namespace irodorin {
namespace {

// The packed rgb field is read as a QRgb, and fromRgb gives the colour full opacity.
QColor toColor(ColorValue value) { return QColor::fromRgb(static_cast<QRgb>(value.rgb)); }

// Columns and rows of puzzles on a page.
QSize pageGrid(int perPage) {
    // Any count other than 2, 4 or 6, including 1, falls back to one puzzle a page.
    switch (perPage) {
        case 2:
            return {1, 2};
        case 4:
            return {2, 2};
        case 6:
            return {2, 3};
        default:
            return {1, 1};
    }
}

}  // namespace

QString printedTitle(const NumberedProblem& problem) {
    return QCoreApplication::translate("irodorin::PuzzlePages", "%1 第%2問")
        .arg(bookName(problem.level))
        .arg(problem.number);
}

std::vector<PrintedPuzzle> bookPuzzles(std::optional<Level> level, std::uint32_t from, int count) {
    std::vector<PrintedPuzzle> puzzles;
    // The stored book is made once for the whole loop and serves only the standard book. There,
    // find() is dereferenced unchecked, so every number must lie in it. Graded levels generate
    // each problem from its number instead.
    const PuzzleBook stored;
    for (int i = 0; i < count; ++i) {
        const NumberedProblem numbered{level, from + static_cast<std::uint32_t>(i)};
        const Problem problem =
            level ? generate(*level, numbered.number) : *stored.find(numbered.number);
        puzzles.push_back(
            {problem, printedTitle(numbered), QString::fromStdString(problemCode(numbered))});
    }
    return puzzles;
}

// Numbers are 1-based positions among the parsed entries. The first missing or unplayable puzzle
// sets fault and stops, keeping the puzzles before it in result.puzzles.
FilePuzzles filePuzzles(const QString& fileName, std::string_view text, std::uint32_t from,
                        int count) {
    FilePuzzles result;
    const std::vector<PuzzleEntry> entries = parsePuzzles(text);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t number = from + static_cast<std::uint32_t>(i);
        // Example: with 3 entries, from = 2 and count = 3, entries 2 and 3 are read. Number 4 then
        // fails with "holds no puzzle 4".
        if (number > entries.size()) {
            result.fault = QStringLiteral("%1 holds no puzzle %2.").arg(fileName).arg(number);
            return result;
        }
        const PuzzleEntry& entry = entries[number - 1];
        // An entry the parser already faulted skips checkPuzzle. Its default CheckedPuzzle has no
        // problem, so it gets the same fault as a rejected puzzle.
        const CheckedPuzzle checked =
            entry.fault.empty() ? checkPuzzle(entry.givens) : CheckedPuzzle{};
        if (!checked.problem) {
            result.fault = QStringLiteral("%1, line %2: puzzle %3 cannot be played.")
                               .arg(fileName)
                               .arg(entry.line)
                               .arg(number);
            return result;
        }
        // A file's puzzles get an empty code, so paintPuzzle draws only their title line.
        result.puzzles.push_back({*checked.problem,
                                  QCoreApplication::translate("irodorin::PuzzlePages", "%1 第%2問")
                                      .arg(fileName)
                                      .arg(number),
                                  {}});
    }
    return result;
}

void paintPuzzle(QPainter& painter, const QRectF& area, const PrintedPuzzle& puzzle, bool solved) {
    painter.save();
    // Two lines of text beneath the grid, each a tenth of the grid's side.
    const qreal side = std::min(area.width(), area.height() / 1.25);
    const qreal cell = side / 9;
    const QPointF origin(area.left() + (area.width() - side) / 2, area.top());
    QFont digits = painter.font();
    // Digits take 55% of a cell, and at least one pixel, so a tiny area still yields a valid font
    // size.
    digits.setPixelSize(std::max(1, static_cast<int>(cell * 0.55)));
    for (int i = 0; i < CELL_COUNT; ++i) {
        const QRectF square(origin.x() + (i % 9) * cell, origin.y() + (i / 9) * cell, cell, cell);
        // Cells run row by row: i % 9 is the column and i / 9 the row. Digit 0 is an empty cell,
        // drawn white with no number.
        const Digit digit = solved ? puzzle.problem.solution[i] : puzzle.problem.givens[i];
        if (digit == 0) {
            painter.fillRect(square, Qt::white);
            continue;
        }
        // Digits 1 to 9 select PALETTE entries 0 to 8. The fill uses the colour as the game shows
        // it, and the pen uses that colour's mark ink.
        const ColorValue shown = shownColour(PALETTE[digit - 1]);
        painter.fillRect(square, toColor(shown));
        painter.setPen(toColor(markInk(PALETTE[digit - 1])));
        painter.setFont(digits);
        painter.drawText(square, Qt::AlignCenter, QString::number(digit));
    }
    // Thin lines between cells, thick ones between blocks and round the grid.
    for (int line = 0; line <= 9; ++line) {
        painter.setPen(QPen(Qt::black, line % 3 == 0 ? cell / 12 : cell / 40));
        const qreal at = line * cell;
        painter.drawLine(QPointF(origin.x() + at, origin.y()),
                         QPointF(origin.x() + at, origin.y() + side));
        painter.drawLine(QPointF(origin.x(), origin.y() + at),
                         QPointF(origin.x() + side, origin.y() + at));
    }
    QFont words = painter.font();
    words.setPixelSize(std::max(1, static_cast<int>(side / 22)));
    painter.setFont(words);
    painter.setPen(Qt::black);
    // The title starts a fortieth of the side below the grid. The code line sits one tenth of the
    // side lower.
    const QRectF titleLine(area.left(), origin.y() + side + side / 40, area.width(), side / 10);
    painter.drawText(titleLine, Qt::AlignHCenter | Qt::AlignTop, puzzle.title);
    if (!puzzle.code.isEmpty()) {
        painter.drawText(titleLine.translated(0, side / 10), Qt::AlignHCenter | Qt::AlignTop,
                         puzzle.code);
    }
    // save() and restore() keep pen and font changes out of the caller's painter, which paintPages
    // reuses for every puzzle.
    painter.restore();
}

void paintPages(QPagedPaintDevice& device, QPainter& painter, const PrintJob& job) {
    const QSize grid = pageGrid(job.perPage);
    // The count comes from the grid rather than the job, so an unlisted perPage prints one puzzle
    // a page with no empty places.
    const int perPage = grid.width() * grid.height();
    const QRectF page(0, 0, device.width(), device.height());
    // The margin is a fourteenth of the page's width on all four sides, and the rest is shared
    // evenly by the grid's places.
    const qreal margin = page.width() / 14;
    const QRectF inside = page.adjusted(margin, margin, -margin, -margin);
    const qreal width = inside.width() / grid.width();
    const qreal height = inside.height() / grid.height();
    bool first = true;
    // The first pass prints the puzzles, and a second pass prints the solutions only when answers
    // are wanted. Because place returns to 0, the solutions start on a fresh page. Example: five
    // puzzles at four a page fill pages 1 and 2 with puzzles and pages 3 and 4 with answers.
    for (const bool solved : {false, true}) {
        if (solved && !job.answers) break;
        for (std::size_t i = 0; i < job.puzzles.size(); ++i) {
            const int place = static_cast<int>(i % static_cast<std::size_t>(perPage));
            // The device already starts on a page, so only later page starts call newPage().
            if (place == 0 && !first) device.newPage();
            first = false;
            const QRectF area(inside.left() + (place % grid.width()) * width,
                              inside.top() + (place / grid.width()) * height, width, height);
            // Each puzzle is inset by a sixteenth of its place's shorter side, keeping neighbours
            // apart.
            const qreal gap = std::min(width, height) / 16;
            paintPuzzle(painter, area.adjusted(gap, gap, -gap, -gap), job.puzzles[i], solved);
        }
    }
}

QString writePuzzlePdf(const QString& path, const PrintJob& job) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("irodorin"));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            // cancelWriting() drops the temporary file, so whatever already stood at path is left
            // as it was.
            file.cancelWriting();
            return QStringLiteral("cannot paint the pages");
        }
        paintPages(writer, painter, job);
    }
    // A failed commit also leaves path untouched. The empty string returned after it means
    // success.
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace irodorin
