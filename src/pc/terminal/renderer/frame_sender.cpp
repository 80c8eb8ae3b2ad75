#include "pc/terminal/renderer/frame_sender.h"

#include <bit>
#include <cstring>

#include "pc/terminal/renderer/cell_vectors.h"
#include "pc/terminal/renderer/cell_writer.h"
#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/front_changes.h"
#include "pc/terminal/renderer/sequences.h"

namespace pc::terminal {

namespace {

// The alternate screen is not used, so that the last page stays on the terminal after the
// exit. The modes the frames rely on are set first, whatever was left in the terminal. A
// terminal larger than the screen is cleared in its own colours, so that what lies beyond the
// screen keeps its usual background.
void clear_terminal(CellWriter& writer) {
    Front& front = writer.front;
    append_text(writer.out, sequences::reset_colours);
    append_text(writer.out, sequences::frame_modes.data());
    if (writer.map.probe_glyph_width) append_text(writer.out, sequences::glyph_width_probe);
    front.attribute = -1;
    if (writer.map.covered) writer.set_colours(text_attribute);
    append_text(writer.out, sequences::home);
    append_text(writer.out, sequences::erase_screen);
    clear_front(front, writer.wanted, writer.map);
    front.cursor = {0, 0};
    writer.drift = 0;
    front.shown = true;
    front.trashed = false;
}

// Deleting lines at the top of a scroll region moves the rows below up, inserting them moves
// the rows down; unlike SU and SD, every terminal of the VT100 kind has both, the Linux
// console included. Setting the region, and ending it, put the cursor at home, which is the
// region's top row. The rows that come in are blanks in the current background, all the
// terminal's width across, so the text colours go first, or on a terminal wider than the
// screen its own. Every row goes by an erase from the end of the text rows to the start of
// the screen instead: the Linux console keeps a row of a region that is deleted whole.
void shift_rows(CellWriter& writer, RowShift shift) {
    FrameBuffer& out = writer.out;
    if (writer.map.line_ends_there) {
        writer.set_colours(text_attribute);
    } else {
        writer.use_terminal_colours();
    }
    const int height = shift.bottom - shift.top + 1;
    if (shift.by == height) {
        const Position end{static_cast<int16_t>(shift.bottom),
                           static_cast<int16_t>(writer.map.columns - 1)};
        append_cursor_position(out, end);
        append_text(out, sequences::erase_to_screen_start);
        writer.front.cursor = end;
    } else {
        append_scroll_region(out, shift.top, shift.bottom);
        append_line_change(out, shift.by > 0 ? sequences::delete_lines : sequences::insert_lines,
                           shift.by > 0 ? shift.by : -shift.by);
        append_text(out, sequences::whole_scroll_region);
        writer.front.cursor = {0, 0};
    }
    writer.drift = 0;
    shift_front(writer.front, shift, writer.wanted, writer.map);
}

// Runs shorter than this are cheaper as blanks than as an erase.
constexpr int shortest_erase = 4;

// Where the closing blanks from `end` on first differ from what the terminal shows; `columns`
// when they show already.
int first_difference(const uint16_t* wanted, const uint16_t* shown, int end, int columns) {
    if (end >= columns) return end;
    const auto bytes = static_cast<std::size_t>(columns - end) * sizeof(uint16_t);
    if (std::memcmp(wanted + end, shown + end, bytes) == 0) return columns;
    while (shown[end] == wanted[end]) ++end;
    return end;
}

// The changed cells of a row; with `only_attribute` (not -1) only those in that attribute.
// Gives whether the row is done.
bool send_row(CellWriter& writer, int row, int end, int only_attribute) {
    const uint16_t* wanted = writer.wanted + row_start(row);
    const uint16_t* shown = writer.front.cells + row_start(row);
    const int columns = writer.map.columns;
    // The closing blanks, where they differ, go by an erase if they are enough.
    const int erase_at = first_difference(wanted, shown, end, columns);
    const bool erase = erase_at < columns && columns - erase_at >= shortest_erase;
    const int limit = erase || erase_at == columns ? end : columns;
    bool done = true;
    for (int column = 0; column < limit;) {
        const uint16_t cell = wanted[column];
        if (shown[column] == cell) {
            column = past_same_cells(wanted, shown, column + 1, limit);
        } else if (only_attribute >= 0 && cell_attribute(cell) != only_attribute) {
            done = false;
            ++column;
        } else {
            writer.move_to({static_cast<int16_t>(row), static_cast<int16_t>(column)}, false);
            writer.set_colours(cell_attribute(cell));
            column = writer.write_run(row, column, limit);
        }
    }
    if (!erase) return done;
    if (only_attribute >= 0 && cell_attribute(wanted[erase_at]) != only_attribute) return false;
    writer.erase_rest(row, erase_at);
    return done;
}

// Of the rows in `which`, only the changed cells in the colours the terminal has now. Gives
// the rows that had no others, which are then done.
uint32_t send_in_current_colours(CellWriter& writer, uint32_t which, const RowSurvey& rows) {
    const int colours = writer.front.attribute;
    uint32_t done = 0;
    for (; which != 0; which &= which - 1) {
        const int row = std::countr_zero(which);
        if (!send_row(writer, row, rows.end[row], colours)) continue;
        writer.front.row_end[row] = rows.end[row];
        done |= 1u << row;
    }
    return done;
}

// The changed cells of `rows`, in two passes: first those in the colours the terminal has now,
// then the rest, so that a frame changes colours as few times as it can.
void send_changed_rows(CellWriter& writer, const RowSurvey& rows) {
    const int first_colours = writer.front.attribute;
    uint32_t left = 0;  // rows with cells in other colours
    for (uint32_t changed = rows.changed; changed != 0; changed &= changed - 1) {
        const int row = std::countr_zero(changed);
        if (!send_row(writer, row, rows.end[row], first_colours)) left |= 1u << row;
        writer.front.row_end[row] = rows.end[row];
    }
    for (; left != 0; left &= left - 1) {
        const int row = std::countr_zero(left);
        send_row(writer, row, rows.end[row], -1);
    }
}

// A hidden cursor stands where the last cell written left it, as far as that is known.
void place_cursor(CellWriter& writer, const FramePlan& plan) {
    Front& front = writer.front;
    if (!plan.cursor_shown) {
        if (!front.cursor_hidden) append_text(writer.out, sequences::hide_cursor);
        front.cursor_hidden = true;
        if (writer.drift != 0) front.cursor = unknown_position;
        return;
    }
    writer.move_to(plan.cursor, true);
    if (front.cursor_hidden) append_text(writer.out, sequences::show_cursor);
    front.cursor_hidden = false;
}

}  // namespace

void send_plan(Front& front, const uint16_t* wanted, const FramePlan& plan, const RowMap& map,
               FrameBuffer& out) {
    CellWriter writer{front, wanted, out, map, 0};
    if (plan.clear) clear_terminal(writer);
    RowSurvey rows = plan.rows;
    if (plan.shift.by != 0) {
        rows.changed &= ~send_in_current_colours(writer, plan.before_shift, rows);
        shift_rows(writer, plan.shift);
    }
    send_changed_rows(writer, rows);
    place_cursor(writer, plan);
    front.first_row = static_cast<int16_t>(map.first);
}

}  // namespace pc::terminal
