// The hint in play: its four levels, what ends it, the notes checked first, steps that need notes,
// the fill beyond the techniques and the count, as the calls the window receives, with the words
// the window makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/generator.h"
#include "game/puzzle_game.h"
#include "speech/hint_words.h"
#include "testing/nearly_solved.h"
#include "testing/recording_view.h"

namespace irodorin {
namespace {

using Log = std::vector<std::string>;

constexpr int MAROON = 5;

bool startsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// A game on problem 1 of `problems`, with the log taken.
struct Session {
    explicit Session(std::vector<Problem> problems = {Problem::fromDigits(SOLUTION, STORED_ONE)})
        : book(std::move(problems)) {
        view.wordHintsWith(
            [](const HintPlan& plan, int level) { return hintWords(plan, level).toStdString(); });
        game.start();
        view.typeProblemNumber("1");
        game.setProblem();
        view.takeLog();
    }

    void choose(int swatch) {
        game.swatchPressed(swatch);
        game.swatchClicked(swatch);
    }
    void click(int cell) { game.cellClicked(CellIndex{cell}); }
    // Asks for hints until level `level` of one.
    void hintTo(int level) {
        while (game.hintLevel() != level) game.hint();
    }
    int mistakes() const { return game.mistakeCount(); }

    // Stored problem 1's givens, spelled out so that no test depends on the stored book.
    static constexpr std::string_view STORED_ONE =
        "002430000000596000080070000010204030000000090000000008003010409000000600940700000";

    struct Owned {
        explicit Owned(std::vector<Problem> list) : problems(std::move(list)), book(problems) {}
        std::vector<Problem> problems;
        PuzzleBook book;
    };
    Owned book;
    RecordingView view;
    PuzzleGame game{book.book, view};
};

const Log ENDED{"setHintMarks -", "setHintText "};

TEST(Hint, FourLevelsEndInARightFillAndTheNextStartsAgain) {
    Session session;
    PuzzleGame& game = session.game;
    game.hint();
    Log log = session.view.takeLog();
    ASSERT_EQ(log.size(), 2U);
    EXPECT_TRUE(startsWith(log[0], "setHintMarks focus=") ||
                startsWith(log[0], "setHintMarks units="))
        << log[0];
    EXPECT_TRUE(log[1].ends_with("を見てください")) << log[1];
    EXPECT_EQ(game.hintLevel(), 1);
    EXPECT_EQ(game.hintCount(), 1);

    game.hint();
    log = session.view.takeLog();
    ASSERT_EQ(log.size(), 2U);
    EXPECT_NE(log[1].find("："), std::string::npos) << log[1];

    game.hint();
    log = session.view.takeLog();
    ASSERT_EQ(log.size(), 2U);
    const HintMarks third = session.view.picture().hintMarks;
    // An easy problem's first step is a single: a placement, ringed in its colour.
    ASSERT_GE(third.placeCell, 0);
    const int cell = third.placeCell;
    const int digit = SOLUTION[static_cast<std::size_t>(cell)] - '0';
    EXPECT_EQ(third.placeDigit, digit);
    EXPECT_FALSE(third.placed);
    EXPECT_NE(log[1].find("が入ります。"), std::string::npos) << log[1];

    game.hint();
    log = session.view.takeLog();
    ASSERT_GE(log.size(), 3U);
    EXPECT_EQ(log[0], "setCellColor " + std::to_string(cell) + " " +
                          RecordingView::colorText(PALETTE[digit - 1]));
    EXPECT_TRUE(session.view.picture().hintMarks.placed);
    EXPECT_NE(log.back().find("を入れました。"), std::string::npos) << log.back();
    EXPECT_EQ(session.mistakes(), 0);
    EXPECT_EQ(session.view.picture().beeps, 0);
    EXPECT_EQ(game.cellColor(CellIndex{cell}), PALETTE[digit - 1]);
    EXPECT_EQ(game.hintCount(), 1);

    // A fifth request is a new hint about the board as it now stands.
    game.hint();
    EXPECT_EQ(game.hintLevel(), 1);
    EXPECT_EQ(game.hintCount(), 2);
    EXPECT_EQ(game.state().hints, 2);
}

struct EndCase {
    const char* name;
    std::function<void(Session&)> act;
    bool ends;
};

TEST(Hint, OnlyEscAJudgedMoveANoteEditOrANewProblemEndIt) {
    const EndCase cases[] = {
        {"Esc", [](Session& s) { s.game.endHint(); }, true},
        {"a right move",
         [](Session& s) {
             s.choose(MAROON);
             s.click(0);
         },
         true},
        {"a mistake",
         [](Session& s) {
             s.choose(0);
             s.click(0);
         },
         true},
        {"a note written", [](Session& s) { s.game.toggleNote(CellIndex{0}, 6); }, true},
        {"a cell's notes cleared", [](Session& s) { s.game.clearCellNotes(CellIndex{0}); }, true},
        {"the candidates filled", [](Session& s) { s.game.fillCandidates(); }, true},
        {"every note cleared", [](Session& s) { s.game.clearAllNotes(); }, true},
        {"a new problem",
         [](Session& s) {
             s.view.typeProblemNumber("1");
             s.game.setProblem();
         },
         true},
        {"a game restored", [](Session& s) { s.game.restore(s.game.state()); }, true},
        {"a pause and a resume",
         [](Session& s) {
             s.game.togglePause();
             s.game.togglePause();
         },
         false},
        {"the answers shown", [](Session& s) { s.game.toggleAnswers(); }, false},
        {"a colour chosen", [](Session& s) { s.game.colorKey(3); }, false},
        {"note mode", [](Session& s) { s.game.setNoteMode(true); }, false},
        {"a second of the clock", [](Session& s) { s.game.tick(); }, false},
        {"a click on a given cell in note mode",
         [](Session& s) {
             s.game.setNoteMode(true);
             s.choose(MAROON);
             s.click(2);
         },
         false},
    };
    for (const EndCase& row : cases) {
        SCOPED_TRACE(row.name);
        Session session;
        session.hintTo(2);
        session.view.takeLog();
        row.act(session);
        const Log log = session.view.takeLog();
        const bool ended =
            std::search(log.begin(), log.end(), ENDED.begin(), ENDED.end()) != log.end();
        EXPECT_EQ(ended, row.ends);
        EXPECT_EQ(session.game.hintLevel(), row.ends ? 0 : 2);
        EXPECT_TRUE(session.view.picture().hintMarks.empty() == row.ends);
        if (!row.ends) continue;
        // The next request starts again at level 1, and counts.
        session.game.hint();
        EXPECT_EQ(session.game.hintLevel(), session.game.canHint() ? 1 : 0);
    }
}

TEST(Hint, NothingWithoutAGameUnderWayOrWhilePaused) {
    Session session;
    session.game.togglePause();
    session.view.takeLog();
    session.game.hint();
    EXPECT_TRUE(session.view.takeLog().empty());
    session.game.togglePause();

    const PuzzleBook none{std::span<const Problem>{}};
    RecordingView view;
    PuzzleGame idle(none, view);
    idle.start();
    view.takeLog();
    idle.hint();
    idle.endHint();
    EXPECT_TRUE(view.log().empty());
    EXPECT_EQ(idle.hintCount(), 0);
}

TEST(Hint, AWrongNoteIsNamedFirstAndLevelFourPutsItsColourBack) {
    Session session;
    // Cell 0's answer is maroon (6); its notes leave it out.
    session.game.toggleNote(CellIndex{0}, 1);
    session.game.toggleNote(CellIndex{0}, 2);
    session.view.takeLog();
    session.game.hint();
    EXPECT_EQ(session.view.takeLog(),
              (Log{"setHintMarks focus=0", "setHintText 1行1列のメモに入るはずの色がありません"}));
    session.game.hint();
    EXPECT_EQ(session.view.takeLog(),
              (Log{"setHintMarks focus=0", "setHintText 1行1列のメモに茶がありません"}));
    session.game.hint();
    EXPECT_EQ(
        session.view.takeLog(),
        (Log{"setHintMarks focus=0 missing=0:6",
             "setHintText 1行1列と同じ行・列・ブロックに茶はまだないので、茶のメモは消せません"}));
    session.game.hint();
    EXPECT_EQ(session.view.takeLog(), (Log{"setCellNotes 0 126", "notesChanged added 0 6",
                                           "setHintMarks focus=0 missing=0:6",
                                           "setHintText 1行1列のメモに茶を戻しました"}));
    // Put back as the player's own note would be: undo takes it away again.
    EXPECT_TRUE(session.game.canUndo());
}

// Plays hints to the end of generated problem 1 of `level`, checking every level 4: never a
// mistake, no grey cell ever filled wrong, and each step's removals only of colours that are not
// the answer. Returns the words of every level 2 heard.
std::vector<std::string> playByHints(Level level, const std::function<void(Session&)>& atLevelTwo) {
    const Problem problem = generate(level, 1);
    Session session({problem});
    std::vector<std::string> whats;
    int guard = 0;
    while (session.game.underWay() && ++guard < 4000) {
        session.game.hint();
        if (session.game.hintLevel() == 2) {
            whats.push_back(session.view.picture().hintText);
            if (atLevelTwo) atLevelTwo(session);
        }
        for (int i = 0; i < CELL_COUNT; ++i) {
            const NoteMask notes = session.game.cellNotes(CellIndex{i});
            if (notes != 0) {
                EXPECT_TRUE(notes & noteBit(problem.solution[i])) << "cell " << i;
            }
        }
    }
    EXPECT_TRUE(session.game.solved());
    EXPECT_EQ(session.mistakes(), 0);
    EXPECT_EQ(session.view.picture().beeps, 1);  // the completion's
    EXPECT_TRUE(session.view.picture().message.ends_with(
        "でした。（ヒント" + std::to_string(session.game.hintCount()) + "回）"))
        << session.view.picture().message;
    EXPECT_TRUE(session.view.picture().hintMarks.empty());
    EXPECT_TRUE(session.view.picture().hintText.empty());
    return whats;
}

TEST(Hint, AStepThatNeedsNotesOnABoardWithoutThemWritesTheCandidatesFirst) {
    bool seen = false;
    const auto check = [&seen](Session& session) {
        if (seen || session.view.picture().hintText.find(needsNotesText().toStdString()) ==
                        std::string::npos) {
            return;
        }
        seen = true;
        EXPECT_EQ(session.game.notes().count(), 0);
        session.game.hint();
        session.view.takeLog();
        session.game.hint();
        const Log log = session.view.takeLog();
        // The candidates as 「候補をすべて書き込む」 writes them, one step for undo, then the
        // removal, which is final.
        const auto filled = std::find_if(log.begin(), log.end(), [](const std::string& line) {
            return startsWith(line, "notesChanged filled ");
        });
        ASSERT_NE(filled, log.end());
        EXPECT_TRUE(startsWith(log.back(), "setHintText 候補をすべて書き込み、")) << log.back();
        EXPECT_TRUE(log.back().ends_with("を消しました。")) << log.back();
        EXPECT_GT(session.game.notes().count(), 0);
        // One undo takes back the candidates written, not the removal; redo writes them again
        // without what was removed.
        const Notes after = session.game.notes();
        session.game.undo();
        EXPECT_EQ(session.game.notes(), Notes{});
        session.game.redo();
        EXPECT_EQ(session.game.notes(), after);
    };
    playByHints(Level::Medium, check);
    EXPECT_TRUE(seen);
}

TEST(Hint, BeyondTheTechniquesLevelTwoSaysSoAndLevelFourFillsACell) {
    const std::vector<std::string> whats = playByHints(Level::Expert, nullptr);
    const auto beyond = std::count_if(whats.begin(), whats.end(), [](const std::string& text) {
        return text.find("名前のある手筋はどれも当てはまりません") != std::string::npos;
    });
    EXPECT_GT(beyond, 0);
}

TEST(Hint, TheCountIsKeptInTheStateAndRestored) {
    Session session;
    session.hintTo(4);
    session.game.hint();
    GameState state = session.game.state();
    EXPECT_EQ(state.hints, 2);
    Session other;
    other.game.restore(state);
    EXPECT_EQ(other.game.hintCount(), 2);
    // A new problem is an unhelped game again.
    other.view.typeProblemNumber("1");
    other.game.setProblem();
    EXPECT_EQ(other.game.hintCount(), 0);
    EXPECT_EQ(other.game.state().hints, 0);
}

TEST(Hint, AHelpedCompletionSaysHowManyHints) {
    // One grey cell, 40, cyan: level 4 of the first hint completes the board.
    Session session({withEmptyCells({40})});
    session.hintTo(3);
    session.view.takeLog();
    session.game.hint();
    const Log log = session.view.takeLog();
    ASSERT_GE(log.size(), 4U);
    EXPECT_EQ(log[0], "setCellColor 40 00FFFF");
    EXPECT_EQ(Log(log.begin() + 1, log.begin() + 3), ENDED);
    EXPECT_EQ(log[3], "setMessage 正解です。時間は 0: 0: 0でした。（ヒント1回）");
    EXPECT_TRUE(session.game.solved());
}

// A single that the player's notes make is proved by those notes: level 3 names them, and the
// cells it names are the ones marked.
TEST(Hint, ASingleThatNotesMakeIsProvedByTheNotes) {
    struct Case {
        const char* name;
        Problem problem;
        std::function<void(Session&)> notes;
        std::string proof;
        std::string marks;
    };
    const Case cases[] = {
        // Blue is in row 1 (1行3列), so of the notes blue and maroon only maroon is left; the
        // board alone leaves four colours.
        {"a naked single", Problem::fromDigits(SOLUTION, Session::STORED_ONE),
         [](Session& s) {
             s.game.toggleNote(CellIndex{0}, 2);
             s.game.toggleNote(CellIndex{0}, 6);
         },
         "1行3列に青があるので、1行1列のメモには茶だけが残っています。1行1列に茶が入ります。",
         "focus=0 proof=2 place=0:6"},
        // The candidates written, then yellow taken from 1行1列's notes: only 2行9列's yellow
        // closes the rest of row 1 on the board.
        {"a hidden single", generate(Level::Easy, 18),
         [](Session& s) {
             s.game.fillCandidates();
             s.game.toggleNote(CellIndex{0}, 3);
         },
         "2行9列の黄と、1行1列のメモが、この行のほかのマスをふさいでいます。1行4列に黄が入ります。",
         "units=0 proof=0,17 place=3:3"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Session session({row.problem});
        row.notes(session);
        session.hintTo(3);
        EXPECT_EQ(session.view.picture().hintText, row.proof);
        EXPECT_EQ(RecordingView::marksText(session.view.picture().hintMarks), row.marks);
        // The step is still the right one.
        session.game.hint();
        EXPECT_EQ(session.mistakes(), 0);
    }
}

// Where it is shorter, a proof names units instead of every cell: a naked single the units
// around it and the colours they hold, a fish the lines its removals clear.
TEST(Hint, AProofNamesUnitsWhereThatIsShorter) {
    Session single;
    single.hintTo(3);
    EXPECT_EQ(
        single.view.picture().hintText,
        "この行に黄緑・ピンク、この列に青・緑・水色、このブロックに黄・茶・オレンジがあります。"
        "3行4列に赤が入ります。");
    // The marks still ring every filled cell around it: nine, blue twice.
    EXPECT_EQ(single.view.picture().hintMarks.proofCells.count(), 9U);

    Session fish({generate(Level::Hard, 1)});
    for (int press = 0; press < 4000 && fish.game.underWay(); ++press) {
        fish.game.hint();
        if (fish.game.hintLevel() == 3 &&
            fish.view.picture().hintPlan.step.technique == Technique::XWing) {
            break;
        }
    }
    EXPECT_EQ(
        fish.view.picture().hintText,
        "青が入るのは2行3列、2行9列、7行3列、7行9列だけです。3列目と9列目のほかのマスから青を消し"
        "ます。");
    fish.game.hint();
    EXPECT_EQ(fish.view.picture().hintText, "3列目と9列目のほかのマスから青を消しました。");
}

}  // namespace
}  // namespace irodorin
