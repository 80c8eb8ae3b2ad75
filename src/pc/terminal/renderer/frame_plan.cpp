#include "pc/terminal/renderer/frame_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pc/terminal/renderer/front_changes.h"

namespace pc::terminal {

namespace {

// After a clear the rows are surveyed against what it will leave: blanks in the text colours
// where the screen covers the terminal, so that only rows that are not blank need sending; else
// every row, since the clear leaves the terminal's own colours.
RowSurvey survey_after_clear(const uint16_t* wanted, const RowMap& map) {
    const bool covered = covered_by_screen(map.terminal);
    RowSurvey rows;
    rows.changed = 0;
    std::memset(rows.end, 0xFF, sizeof rows.end);  // -1: not yet looked for
    for (int row = 0; row < map.rows; ++row) {
        const uint16_t* cells = wanted + row_start(row);
        if (covered && std::all_of(cells, cells + map.columns,
                                   [](uint16_t cell) { return cell == text_blank_cell; })) {
            rows.end[row] = 0;
        } else {
            rows.changed |= 1u << row;
        }
    }
    return rows;
}

// A shift cannot save anything when at most one row differs, nor after a clear. The rows the
// shift keeps need nothing more; those it moves and does not keep are sent after it.
void plan_shift(FramePlan& plan, const Front& front, const uint16_t* wanted, const RowMap& map) {
    RowSurvey& rows = plan.rows;
    if ((rows.changed & (rows.changed - 1)) == 0) return;
    const RowShift shift = find_row_shift(front, wanted, rows, map, plan.line_ends_there);
    if (shift.by == 0) return;
    plan.shift = shift;
    const uint32_t moved = rows_moved(shift);
    const int colours = front.attribute;
    if (colours >= 0 && colours != text_attribute) plan.before_shift = rows.changed & ~moved;
    rows.changed = (rows.changed & ~moved) | (moved & ~shift.kept);
}

void find_row_ends(RowSurvey& rows, const uint16_t* wanted) {
    for (uint32_t left = rows.changed; left != 0; left &= left - 1)
        rows.end_of(std::countr_zero(left), wanted);
}

// The cursor where the BIOS has it, hidden while no cell of the terminal shows that place.
void plan_cursor(FramePlan& plan, Position screen_place, const RowMap& map) {
    plan.cursor = {static_cast<int16_t>(terminal_row(map, screen_place.row)), screen_place.column};
    plan.cursor_shown =
        plan.cursor.row >= 0 && plan.cursor.column >= 0 && plan.cursor.column < map.columns;
}

}  // namespace

FramePlan plan_frame(const Front& front, const uint16_t* wanted, Position cursor,
                     const RowMap& map) {
    FramePlan plan{};
    plan.terminal = map.terminal;
    plan.columns = map.columns;
    plan.line_ends_there = map.terminal.columns <= screen_columns;
    plan.clear = !front.shown || front.trashed;
    if (plan.clear) {
        plan.rows = survey_after_clear(wanted, map);
    } else {
        plan.rows = survey_rows(front, wanted, map);
        plan_shift(plan, front, wanted, map);
    }
    find_row_ends(plan.rows, wanted);
    plan_cursor(plan, cursor, map);
    plan.first_row = static_cast<int16_t>(map.first);
    return plan;
}

}  // namespace pc::terminal
