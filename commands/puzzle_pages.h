// Puzzles on paper: the page painter and the PDF the command line writes.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/problem_code.h"
#include "puzzle/puzzle_book.h"

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace irodorin {

// One puzzle as it is printed: its problem, its name as the title shows it and its code (empty
// for a puzzle no code names).
struct PrintedPuzzle {
    Problem problem;
    QString title;
    QString code;
};

inline constexpr int PRINT_COUNT_LIMIT = 100;
// How many puzzles a page may hold.
inline constexpr int PAGE_LAYOUTS[] = {1, 2, 4, 6};

struct PrintJob {
    std::vector<PrintedPuzzle> puzzles;
    int perPage = 1;
    // Whether the solutions follow, on pages of their own, each titled as its puzzle.
    bool answers = false;
};

// 「むずかしい 第123456問」 in the game's language.
QString printedTitle(const NumberedProblem& problem);
// Problems `from` to `from + count - 1` of a book, titled and coded; the numbers must be in it.
std::vector<PrintedPuzzle> bookPuzzles(std::optional<Level> level, std::uint32_t from, int count);

// Puzzles `from` to `from + count - 1` of a puzzle file's text, titled with the file's name and
// their numbers in it; or, when one of them is missing or cannot be played, why, naming it.
struct FilePuzzles {
    std::vector<PrintedPuzzle> puzzles;
    QString fault;
};
FilePuzzles filePuzzles(const QString& fileName, std::string_view text, std::uint32_t from,
                        int count);

// One puzzle in `area` of any paint device: the grid with the thick block lines, given cells in
// the shown colours with their numbers inked as the number marks ink them, empty cells white, the
// title and the code beneath. With `solved`, the solution instead of the givens.
void paintPuzzle(QPainter& painter, const QRectF& area, const PrintedPuzzle& puzzle, bool solved);
// Every page of the job on `device`, which `painter` is painting on.
void paintPages(QPagedPaintDevice& device, QPainter& painter, const PrintJob& job);

// Writes the job as a PDF at `path`, A4, through a temporary file beside it that takes its name
// only once whole: "" or why it could not be written.
QString writePuzzlePdf(const QString& path, const PrintJob& job);

}  // namespace irodorin
