#include "pc/terminal/renderer/frame_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pc/terminal/renderer/cell_vectors.h"

namespace pc::terminal {

int16_t closing_blanks(const uint16_t* row) {
    const uint16_t last = row[screen_columns - 1];
    const uint8_t character = cell_character(last);
    // The PC shows NUL as a blank too.
    if (character != blank && character != 0x00) return screen_columns;
    return start_of_closing_run(row, last);
}

namespace {

// Nothing looked for yet: every row's end -1.
RowSurvey no_rows() {
    RowSurvey rows;
    rows.changed = 0;
    std::memset(rows.end, 0xFF, sizeof rows.end);
    return rows;
}

// Most frames change most rows: a row is marked changed at its first cells that differ, and only
// a row that shows already takes the end the front buffer has for it.
RowSurvey survey_rows(const Front& front, const uint16_t* wanted, const RowMap& map) {
    RowSurvey rows = no_rows();
    for (int row = 0; row < map.rows; ++row) {
        if (same_cells(front.cells + row_start(row), wanted + row_start(row), map.columns)) {
            rows.end[row] = front.row_end[row];
        } else {
            rows.changed |= 1u << row;
        }
    }
    return rows;
}

// After a clear the rows are surveyed against what it will leave: blanks in the text colours
// where the screen covers the terminal, so that only rows that are not blank need sending; else
// every row, since the clear leaves the terminal's own colours.
RowSurvey survey_after_clear(const uint16_t* wanted, const RowMap& map) {
    RowSurvey rows = no_rows();
    for (int row = 0; row < map.rows; ++row) {
        const uint16_t* cells = wanted + row_start(row);
        if (map.covered && std::all_of(cells, cells + map.columns,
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
    const RowShift shift = find_row_shift(front, wanted, rows, map);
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
    plan.clear = !front.shown || front.trashed;
    if (plan.clear) {
        plan.rows = survey_after_clear(wanted, map);
    } else {
        plan.rows = survey_rows(front, wanted, map);
        plan_shift(plan, front, wanted, map);
    }
    find_row_ends(plan.rows, wanted);
    plan_cursor(plan, cursor, map);
    return plan;
}

}  // namespace pc::terminal
