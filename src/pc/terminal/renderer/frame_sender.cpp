#include "pc/terminal/renderer/frame_sender.h"

#include "pc/terminal/renderer/cell_writer.h"
#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/front_changes.h"
#include "pc/terminal/renderer/row_sender.h"
#include "pc/terminal/renderer/sequences.h"

namespace pc::terminal {

namespace {

// The alternate screen is not used, so that the last page stays on the terminal after the
// exit. A terminal larger than the screen is cleared in its own colours, so that what lies
// beyond the screen keeps its usual background.
void clear_terminal(CellWriter& writer) {
    Front& front = writer.front;
    const bool covered = covered_by_screen(writer.terminal);
    append_text(writer.out, sequences::reset_colours);
    front.attribute = -1;
    if (covered) writer.set_colours(text_attribute);
    append_text(writer.out, sequences::home);
    append_text(writer.out, sequences::erase_screen);
    clear_front(front, writer.video, covered);
    writer.at = {0, 0};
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
void shift_rows(CellWriter& writer, RowShift shift, bool line_ends_there) {
    FrameBuffer& out = writer.out;
    if (line_ends_there) {
        writer.set_colours(text_attribute);
    } else {
        writer.use_terminal_colours();
    }
    const int height = shift.bottom - shift.top + 1;
    if (shift.by == height) {
        const Position end{static_cast<int16_t>(shift.bottom),
                           static_cast<int16_t>(writer.columns - 1)};
        append_cursor_position(out, end);
        append_text(out, sequences::erase_to_screen_start);
        writer.at = end;
    } else {
        append_scroll_region(out, shift.top, shift.bottom);
        append_line_change(out, shift.by > 0 ? sequences::delete_lines : sequences::insert_lines,
                           shift.by > 0 ? shift.by : -shift.by);
        append_text(out, sequences::whole_scroll_region);
        writer.at = {0, 0};
    }
    writer.drift = 0;
    shift_front(writer.front, shift, writer.video, line_ends_there);
}

// A hidden cursor stands where the last cell written left it, as far as that is known.
void place_cursor(CellWriter& writer, const FramePlan& plan) {
    Front& front = writer.front;
    if (!plan.cursor_shown) {
        if (!front.cursor_hidden) append_text(writer.out, sequences::hide_cursor);
        front.cursor_hidden = true;
        front.cursor = writer.drift == 0 ? writer.at : unknown_position;
        return;
    }
    writer.move_to(plan.cursor, true);
    front.cursor = plan.cursor;
    if (front.cursor_hidden) append_text(writer.out, sequences::show_cursor);
    front.cursor_hidden = false;
}

}  // namespace

void send_plan(Front& front, const uint16_t* wanted, const FramePlan& plan, FrameBuffer& out) {
    CellWriter writer{front, wanted, out, plan.terminal, plan.columns, front.cursor, 0};
    if (plan.clear) clear_terminal(writer);
    RowSurvey rows = plan.rows;
    if (plan.shift.by != 0) {
        rows.changed &=
            ~send_in_current_colours(writer, plan.before_shift, rows, plan.line_ends_there);
        shift_rows(writer, plan.shift, plan.line_ends_there);
    }
    send_changed_rows(writer, rows, plan.line_ends_there);
    place_cursor(writer, plan);
    front.first_row = plan.first_row;
}

}  // namespace pc::terminal
