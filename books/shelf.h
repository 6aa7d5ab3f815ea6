// The book the problem number is read in, and the work of making its problems away from the
// window's thread.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "puzzle/book_id.h"
#include "puzzle/puzzle_book.h"

namespace irodorin {

struct PuzzleFileIndex;

// A book's name in the game's language: the stored five (no level) or a graded level.
QString bookName(std::optional<Level> level);
// The book of a pasted puzzle.
QString pasteName();

// The window owns one (as its child "Shelf") and hands it to its game as the game's Book. It holds
// the current book: the stored five (the default), a graded level, a puzzle file or a pasted
// puzzle. The stored five are found at once, as always; any other book's problem is made
// (generated, or read from the file and checked) on a thread of the shelf's own while the window
// goes on, and only then stands ready for find(). So for 問題セット the window first calls
// prepare(), and calls the game's setProblem() at once when it returns true or on problemReady()
// otherwise.
//
// Whatever comes back from a thread is dropped when the book has changed since or a later
// request has been made; destroying the shelf stops reading a file and waits for the thread.
// Nothing starts a thread before a book other than the stored five is asked for a problem.
class Shelf final : public QObject, public Book {
    Q_OBJECT

public:
    explicit Shelf(QObject* parent = nullptr);
    ~Shelf() override;
    Shelf(const Shelf&) = delete;
    Shelf& operator=(const Shelf&) = delete;

    // The stored five: as PuzzleBook. Another book: only the problem made last by prepare(),
    // or the one restore() or a paste stood there.
    const Problem* find(double number) const override;

    BookId currentId() const { return m_id; }
    // Makes `id` the current book again, with `problem` standing as its problem `number`, for a
    // game kept from an earlier run; a file that is gone since still gives that problem.
    void restore(const BookId& id, double number, const Problem& problem);

    // The stored five (no level) or a graded book, at once. Any opening or paste under way is
    // dropped.
    void choose(std::optional<Level> level);
    // The level chosen with choose(), or none for the stored five or an outside book.
    std::optional<Level> gradedLevel() const;
    // Reads `path` on the shelf's thread; then fileOpened() makes it the book, or failed() says
    // why not and the book stays as it was.
    void openFile(const QString& path);
    // The first puzzle of `text`, checked on the shelf's thread; then pasted() makes it the book
    // as its problem 1, or failed() says why not.
    void paste(const QString& text);

    // Whether the game may set problem `number` (as the box reads) at once: always for the
    // stored five, for a number that no problem of the book has, and for the problem made last.
    // Otherwise the problem is made on the shelf's thread, and problemReady() or
    // problemRefused() follows unless the book changes or another number is asked for first.
    // For the file of a restored game still being indexed, the number waits for the index; if
    // the file cannot be indexed, every number but the restored one is refused with why.
    bool prepare(std::optional<double> number);

    // What the window's title adds after its caption: nothing for the stored five,
    // " ― むずかしい" for a level, " ― puzzles.sdm ― ふつう" for a file once one of its puzzles
    // stands ready.
    QString titleSuffix() const;
    // The book's name as the menu says it: 標準, むずかしい, puzzles.sdm, 貼り付け.
    QString name() const;

signals:
    // The book or what the title shows of it changed.
    void changed();
    void fileOpened(const QString& message);
    void pasted();
    // A file or paste that did not become the book, in Japanese.
    void failed(const QString& message);
    void problemReady(double number);
    // Problem `number` cannot be played: what is wrong with it, naming the file and the line.
    void problemRefused(double number, const QString& message);

private:
    struct Made {
        double number = 0;
        Problem problem;
        Level level = Level::Easy;
    };

    void becomeBook(const BookId& id);
    // Drops an opening or paste under way.
    void dropOpening();
    // Runs `work` on the shelf's thread and `then` with its result on the window's, while the
    // shelf still lives.
    template <typename Work, typename Then>
    void runAway(QThreadPool& pool, Work work, Then then);
    void indexQuietly(const QString& path);

    PuzzleBook m_standard;
    BookId m_id;
    // The file's name as the player reads it, for a file book.
    QString m_fileName;
    std::shared_ptr<const PuzzleFileIndex> m_file;
    // For the file of a restored game: whether it is being indexed, or why it could not be, and
    // what stops its indexing when the book changes.
    bool m_indexing = false;
    std::optional<std::string> m_fileFault;
    std::shared_ptr<std::atomic<bool>> m_cancelIndex;
    std::optional<Made> m_made;
    // The grade of an outside puzzle made ready, for the title.
    std::optional<Level> m_shownLevel;
    // Changes with every book, so that work begun for one is not taken for another.
    std::uint64_t m_bookSerial = 0;
    // Changes with every opening, paste or choice, so that only the last one lands.
    std::uint64_t m_openingSerial = 0;
    std::shared_ptr<std::atomic<bool>> m_cancelOpening;
    // The number being made now, if any.
    std::optional<double> m_pending;
    // Last, so that they are destroyed first: each waits for its thread, which may still hand a
    // result to the shelf. Files are indexed on a thread of their own, so that a problem of the
    // book in play is made at once even while a large file is being read.
    QThreadPool m_files;
    QThreadPool m_pool;
};

}  // namespace irodorin
