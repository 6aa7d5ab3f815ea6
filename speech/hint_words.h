// The hint's words: where to look, the technique, its proof and its move, made from the plan
// the rules found. Every sentence is one translatable text with placeholders.
#pragma once

#include <QString>

#include "engine/step.h"
#include "game/hint.h"

namespace irodorin {

// Digit 1 to 9 as the shown colour set names it (赤 … オレンジ); empty for anything else.
QString colourName(int digit);
// The technique as the game names it (ネイキッドシングル …).
QString techniqueName(Technique technique);
// What the technique does, in one general sentence, for the key list.
QString techniqueExplanation(Technique technique);

// A cell by row and column, as the screen-reader names say it: 「3行5列」.
QString placeName(int cell);
// A unit (numbered as in Step): 「3行目」, 「5列目」, 「左上のブロック」; empty for no unit.
QString unitName(int unit);

// The hint's first three levels for one step. Where: 「3行目を見てください」,
// 「3行目と7行目を見てください」, 「3行5列を見てください」.
QString whereText(const Step& step);
// What: the technique and, in one sentence, what it does here:
// 「ヒドゥンシングル：この列で青が入るのは一か所だけです」.
QString whatText(const Step& step);
// Proof and move: the colours and the proof cells by row and column (or, where shorter, the
// units and the colours they hold), and the notes that took part, then the placement or which
// colours leave which cells, so that it can be followed without seeing the marks.
QString proofText(const HintPlan& plan);
// The fourth level, once the step is made: 「3行5列に青を入れました。」 or
// 「3行3列からピンクとオレンジを消しました。」.
QString madeText(const HintPlan& plan);

// Said with the second level when the step removes notes from cells the player has none in.
QString needsNotesText();

// 「5行2列のメモに入るはずの色がありません」, or with the colour named,
// 「5行2列のメモに青がありません」.
QString missingNoteText(const MissingNote& note, bool nameColour);

// The words of level 1 to 3 of a hint, and what level 4 did; empty for level 0, no hint.
QString hintWords(const HintPlan& plan, int level);

}  // namespace irodorin
