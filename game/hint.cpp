// The hint as rules: what a hint is about, and what each of its four levels marks and says.
#include "game/hint.h"

#include <algorithm>

namespace irodorin {
namespace {

// The engine's view of the player's notes: a cell without notes has every colour the board
// allows, so that a player who keeps no notes gets the steps of a board written full.
Candidates candidatesOf(const Grid& cells, const Notes& notes) {
    // Filled cells get no candidates. An open cell keeps the notes the player wrote, or gets
    // ALL_NOTES if it has none.
    Candidates candidates{};
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (cells[i] == 0) candidates[i] = notes.masks[i] != 0 ? notes.masks[i] : ALL_NOTES;
    }
    return candidates;
}

// A missing note marks only its own cell and returns early. Otherwise the step's focus cell is
// marked, or, when it has none, each focus unit that is not NO_UNIT.
HintMarks focusOf(const HintPlan& plan) {
    HintMarks marks;
    if (plan.missingNote) {
        marks.focusCells.set(static_cast<std::size_t>(plan.missingNote->cell));
        return marks;
    }
    if (plan.step.focusCell != NO_CELL) {
        marks.focusCells.set(static_cast<std::size_t>(plan.step.focusCell));
    } else {
        for (const int unit : plan.step.focusUnits) {
            if (unit != NO_UNIT) marks.focusUnits.set(static_cast<std::size_t>(unit));
        }
    }
    return marks;
}

// Units are numbered with rows first, then columns, then blocks. With BOARD_SIZE 9, cell 40 is row
// 4 and column 13.
int rowUnit(int cell) { return cell / BOARD_SIZE; }
int columnUnit(int cell) { return BOARD_SIZE + cell % BOARD_SIZE; }
int blockUnit(int cell) { return 2 * BOARD_SIZE + CellIndex{cell}.block(); }

// The three ranges do not overlap, so a match on any one of the three kinds is enough.
bool inUnit(int cell, int unit) {
    return rowUnit(cell) == unit || columnUnit(cell) == unit || blockUnit(cell) == unit;
}

// The one unit of a kind (row, column or block, by `unitOf`) that holds every proof cell, or
// NO_UNIT.
int commonUnit(const Step& step, int (*unitOf)(int)) {
    // With no proof cells the result stays NO_UNIT. The first proof cell sets the unit, and any
    // later proof cell outside it gives NO_UNIT.
    int unit = NO_UNIT;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (!step.proof.test(static_cast<std::size_t>(cell))) continue;
        if (unit != NO_UNIT && unitOf(cell) != unit) return NO_UNIT;
        unit = unitOf(cell);
    }
    return unit;
}

// The units a removal may be named by, before checking that they cover it exactly.
std::array<int, 3> removalUnitsOf(const Step& step) {
    // Pointing tries a shared row before a shared column. Techniques not listed here keep all
    // three units as NO_UNIT, so removalsFill rejects them.
    std::array<int, 3> units{NO_UNIT, NO_UNIT, NO_UNIT};
    switch (step.technique) {
        case Technique::Pointing: {
            const int row = commonUnit(step, rowUnit);
            units[0] = row != NO_UNIT ? row : commonUnit(step, columnUnit);
            break;
        }
        case Technique::Claiming:
            units[0] = commonUnit(step, blockUnit);
            break;
        case Technique::NakedPair:
        case Technique::NakedTriple:
            units[0] = step.focusUnits[0];
            break;
        case Technique::XWing:
        case Technique::Swordfish: {
            // The cover lines: the columns of base rows' places, or the rows of base columns'.
            const bool rows = step.focusUnits[0] < BOARD_SIZE;
            std::bitset<BOARD_SIZE> lines;
            for (int cell = 0; cell < CELL_COUNT; ++cell) {
                if (step.proof.test(static_cast<std::size_t>(cell))) {
                    lines.set(
                        static_cast<std::size_t>(rows ? cell % BOARD_SIZE : cell / BOARD_SIZE));
                }
            }
            std::size_t next = 0;
            for (int line = 0; line < BOARD_SIZE && next < units.size(); ++line) {
                if (lines.test(static_cast<std::size_t>(line))) {
                    units[next++] = rows ? BOARD_SIZE + line : line;
                }
            }
            break;
        }
        default:
            break;
    }
    return units;
}

// Whether the step removes, from every open cell of `units` outside its proof, the removed
// colours it has, and nothing anywhere else.
bool removalsFill(const Step& step, const std::array<int, 3>& units, const Grid& cells,
                  const Candidates& candidates) {
    // The removed colours are joined first. Then each cell must lose exactly its candidates among
    // them if it is covered, and nothing if it is not. For example, with removed colours 2 and 5,
    // a covered cell holding 2 and 3 must lose 2 alone.
    if (units[0] == NO_UNIT) return false;
    unsigned removed = 0;
    for (const std::uint16_t mask : step.eliminations) removed |= mask;
    if (removed == 0) return false;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const bool covered =
            cells[cell] == 0 && !step.proof.test(static_cast<std::size_t>(cell)) &&
            std::any_of(units.begin(), units.end(), [cell](int u) { return inUnit(cell, u); });
        const unsigned expected = covered ? candidates[cell] & removed : 0U;
        if (step.eliminations[cell] != expected) return false;
    }
    return true;
}

// What the proof names beside the step: see HintPlan.
void describeProof(HintPlan& plan, const Grid& cells, const Candidates& written) {
    // Only notes that the board still allows count as candidates here.
    Step& step = plan.step;
    const Candidates allowed = boardCandidates(cells);
    Candidates candidates{};
    for (int i = 0; i < CELL_COUNT; ++i) candidates[i] = written[i] & allowed[i];
    // For a naked single, each colour held in the focus cell's row, column and block is named
    // once, under the first of these that holds it, in that order.
    if (step.technique == Technique::NakedSingle && step.focusCell != NO_CELL) {
        const int focus = step.focusCell;
        NoteMask named = 0;
        for (const int unit : {rowUnit(focus), columnUnit(focus), blockUnit(focus)}) {
            NoteMask held = 0;
            for (int cell = 0; cell < CELL_COUNT; ++cell) {
                if (cells[cell] != 0 && inUnit(cell, unit)) held |= noteBit(cells[cell]);
            }
            const std::size_t place = unit == rowUnit(focus)      ? 0
                                      : unit == columnUnit(focus) ? 1
                                                                  : 2;
            plan.unitColours[place] = static_cast<NoteMask>(held & ~named);
            named |= held;
        }
        // When the board alone still allows several colours, the notes made the single. The proof
        // is then rebuilt from peers whose colour rules out a written note, using one peer per
        // colour, the lowest index first.
        if (noteCount(allowed[focus]) > 1) {
            plan.notesMakeSingle = true;
            plan.singleNotes = written[focus];
            step.proof.reset();
            NoteMask ruledOut = static_cast<NoteMask>(written[focus] & ~allowed[focus]);
            for (int cell = 0; cell < CELL_COUNT && ruledOut != 0; ++cell) {
                const bool peer = cell != focus && (rowUnit(cell) == rowUnit(focus) ||
                                                    columnUnit(cell) == columnUnit(focus) ||
                                                    blockUnit(cell) == blockUnit(focus));
                if (peer && cells[cell] != 0 && (ruledOut & noteBit(cells[cell])) != 0) {
                    step.proof.set(static_cast<std::size_t>(cell));
                    ruledOut = static_cast<NoteMask>(ruledOut & ~noteBit(cells[cell]));
                }
            }
        }
    }
    // These are the open cells of the hidden single's unit where the board still allows the digit
    // but the notes do not have it.
    if (step.technique == Technique::HiddenSingle) {
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (cell == step.placeCell || cells[cell] != 0 || !inUnit(cell, step.focusUnits[0])) {
                continue;
            }
            const NoteMask bit = noteBit(step.placeDigit);
            if ((allowed[cell] & bit) != 0 && (candidates[cell] & bit) == 0) {
                plan.noteCells.set(static_cast<std::size_t>(cell));
            }
        }
    }
    // The units are kept only if the removals match them exactly. Otherwise removalUnits is left
    // as it was.
    const std::array<int, 3> units = removalUnitsOf(step);
    if (removalsFill(step, units, cells, candidates)) plan.removalUnits = units;
}

}  // namespace

// This returns the first open cell, in index order, whose notes lack its solution colour. Cells
// without notes are skipped, and so are solution values outside 1 to 9.
std::optional<MissingNote> findMissingNote(const Grid& solution, const Grid& values,
                                           const Candidates& notes) {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const Digit digit = solution[cell];
        if (values[cell] != 0 || notes[cell] == 0 || digit < 1 || digit > 9) continue;
        if (!(notes[cell] >> (digit - 1) & 1U)) return MissingNote{cell, digit};
    }
    return std::nullopt;
}

// A missing note comes before any step. If neither nextStep nor stepBeyondTechniques finds a step,
// the default step remains and describeProof still runs on it.
HintPlan planHint(const Grid& solution, const Grid& cells, const Notes& notes) {
    HintPlan plan;
    Candidates written{};
    for (int i = 0; i < CELL_COUNT; ++i) written[i] = notes.masks[i];
    plan.missingNote = findMissingNote(solution, cells, written);
    if (plan.missingNote) return plan;
    const Candidates candidates = candidatesOf(cells, notes);
    std::optional<Step> step = nextStep(cells, candidates);
    if (!step) step = stepBeyondTechniques(cells, candidates, solution);
    if (step) plan.step = *step;
    describeProof(plan, cells, candidates);
    // needsNotes is set when the step strikes colours from a cell where the player wrote no notes.
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (plan.step.eliminations[i] != 0 && notes.masks[i] == 0) plan.needsNotes = true;
    }
    return plan;
}

// Levels below 3 show only the focus. From level 3 the proof and the place are shown; the focus
// cell is dropped from the proof so it is not marked twice.
HintMarks hintMarks(const HintPlan& plan, int level) {
    HintMarks marks = focusOf(plan);
    if (level < 3) return marks;
    if (plan.missingNote) {
        marks.missing.masks[static_cast<std::size_t>(plan.missingNote->cell)] =
            noteBit(plan.missingNote->digit);
        return marks;
    }
    const Step& step = plan.step;
    marks.proofCells = step.proof | plan.noteCells;
    if (step.focusCell != NO_CELL) marks.proofCells.reset(static_cast<std::size_t>(step.focusCell));
    marks.placeCell = step.placeCell;
    marks.placeDigit = step.placeDigit;
    // Levels before the last strike the eliminations. The last level shows the placement instead,
    // but only if the step has a place cell.
    if (level < HINT_LEVELS) {
        for (int i = 0; i < CELL_COUNT; ++i) marks.struck.masks[i] = step.eliminations[i];
    } else {
        marks.placed = step.placeCell != NO_CELL;
    }
    return marks;
}

// Notes the player wrote are kept. Only cells with an empty mask get their candidates from the
// board.
Notes withCandidatesWhereNone(const Notes& notes, const Grid& cells) {
    const Notes candidates = candidateNotes(cells);
    Notes written = notes;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (written.masks[i] == 0) written.masks[i] = candidates.masks[i];
    }
    return written;
}

// A count of zero or less gives an empty string, so no count is shown.
std::string hintCountText(int hints) {
    return hints > 0 ? "（ヒント" + std::to_string(hints) + "回）" : std::string();
}

}  // namespace irodorin
