// The words of a hint: where to look, the technique, its proof and its move, in Japanese.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/step.h"

namespace irodorin {

// The palette's name of digit 1 to 9 (赤 … オレンジ); empty for anything else.
std::string_view colourName(int digit);
// The technique as the game names it (ネイキッドシングル …).
std::string_view techniqueName(Technique technique);
// What the technique does, in one general sentence, for the key list.
std::string_view techniqueExplanation(Technique technique);

// A cell by row and column, as the screen-reader names say it: 「3行5列」.
std::string cellName(int cell);
// A unit (numbered as in Step): 「3行目」, 「5列目」, 「左上のブロック」; empty for no unit.
std::string unitName(int unit);

// The hint's first three levels for one step. Where: 「3行目を見てください」,
// 「3行目と7行目を見てください」, 「3行5列を見てください」.
std::string whereText(const Step& step);
// What: the technique and, in one sentence, what it does here:
// 「ヒドゥンシングル：この列で青が入るのは一か所だけです」.
std::string whatText(const Step& step);
// Proof and move: the colours and the proof cells by row and column, then the placement or
// which colours leave which cells, so that it can be followed without seeing the marks.
std::string proofText(const Step& step);

// The fourth level, once the step is made: 「3行5列に青を入れました。」 or
// 「3行3列からピンクとオレンジを消しました。」.
std::string madeText(const Step& step);

// Said with the second level when the step removes notes from cells the player has none in.
inline constexpr std::string_view NEEDS_NOTES_TEXT =
    "この手はメモを使います。候補をすべて書き込んでから進めます";

// An empty cell whose notes leave out its colour in the solution.
struct MissingNote {
    int cell = NO_CELL;
    Digit digit = 0;
};
// The first such cell in reading order among the cells with notes; nothing when there is none.
std::optional<MissingNote> findMissingNote(const Grid& solution, const Grid& values,
                                           const Candidates& notes);
// 「5行2列のメモに入るはずの色がありません」, or with the colour named,
// 「5行2列のメモに青がありません」.
std::string missingNoteText(const MissingNote& note, bool nameColour);

}  // namespace irodorin
