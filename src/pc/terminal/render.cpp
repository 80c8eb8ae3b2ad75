#include "pc/terminal/render.h"

#include "pc/terminal/frame_output.h"
#include "pc/terminal/row_shift.h"

namespace pc::terminal {

namespace {

struct Visible {
    int rows;
    int columns;
};

Visible visible_part(TerminalSize size) {
    return {size.rows < screen_rows ? size.rows : screen_rows,
            size.columns < screen_columns ? size.columns : screen_columns};
}

// The terminal's own colours first, so that the clear leaves its usual background; the
// alternate screen is not used, so that the last page stays on the terminal after the exit.
void clear_terminal(Front& front, FrameBuffer& out) {
    append_text(out, "\x1b[0m\x1b[H\x1b[2J");
    for (bool& known : front.row_known) known = false;
    front.attribute = -1;
    front.cursor = {0, 0};
    front.shown = true;
    front.trashed = false;
}

// Deleting lines at the top of a scroll region moves the rows below up, inserting them moves
// the rows down; unlike SU and SD, every terminal of the VT100 kind has both, the Linux
// console included. Both leave the cursor at home, as setting the region does.
void shift_rows(Front& front, RowShift shift, FrameBuffer& out) {
    append_scroll_region(out, shift.top, shift.bottom);
    append_cursor_position(out, {static_cast<int16_t>(shift.top), 0});
    append_line_change(out, shift.by > 0 ? 'M' : 'L', shift.by > 0 ? shift.by : -shift.by);
    append_text(out, "\x1b[r");
    shift_front(front, shift);
    front.cursor = unknown_position;
}

// Changed cells only. Each run of them starts with an absolute cursor move: a terminal that
// draws an ambiguous-width glyph two cells wide then spoils one row, not the rest.
bool send_changed_cells(Front& front, const uint16_t* video, Visible visible, FrameBuffer& out) {
    bool sent = false;
    Position at = front.cursor;
    for (int16_t row = 0; row < visible.rows; ++row) {
        for (int16_t column = 0; column < visible.columns; ++column) {
            const int index = row * screen_columns + column;
            const uint16_t cell = video[index];
            if (front.row_known[row] && front.cells[index] == cell) continue;
            if (!(at == Position{row, column})) append_cursor_position(out, {row, column});
            const uint8_t attribute = static_cast<uint8_t>(cell >> 8);
            if (attribute != front.attribute) append_colours(out, attribute);
            front.attribute = attribute;
            append_glyph(out, static_cast<uint8_t>(cell & 0xFF));
            front.cells[index] = cell;
            sent = true;
            // After the last column the terminal waits to wrap: the next cell needs a move.
            at = column + 1 < visible.columns ? Position{row, static_cast<int16_t>(column + 1)}
                                              : unknown_position;
        }
        front.row_known[row] = true;
    }
    front.cursor = at;
    return sent;
}

// The cursor where the BIOS has it, hidden while that place is outside the terminal. After
// cells were sent it is placed again, since a wide glyph may have moved it.
void place_cursor(Front& front, Position cursor, Visible visible, bool cells_sent, FrameBuffer& out) {
    const bool inside = cursor.row >= 0 && cursor.row < visible.rows && cursor.column >= 0 &&
                        cursor.column < visible.columns;
    if (!inside) {
        if (!front.cursor_hidden) append_text(out, "\x1b[?25l");
        front.cursor_hidden = true;
        return;
    }
    if (cells_sent || !(front.cursor == cursor)) append_cursor_position(out, cursor);
    front.cursor = cursor;
    if (front.cursor_hidden) append_text(out, "\x1b[?25h");
    front.cursor_hidden = false;
}

}  // namespace

void render_frame(Front& front, const uint16_t* video, Position cursor, TerminalSize size,
                  FrameBuffer& out) {
    const Visible visible = visible_part(size);
    if (!front.shown || front.trashed) clear_terminal(front, out);
    if (visible.rows == screen_rows) {
        const RowShift shift = find_row_shift(front, video, visible.columns);
        if (shift.by != 0) shift_rows(front, shift, out);
    }
    const bool sent = send_changed_cells(front, video, visible, out);
    place_cursor(front, cursor, visible, sent, out);
}

void append_leaving(FrameBuffer& out) {
    append_text(out, leaving_sequence);
}

void append_cursor_move(Front& front, Position cursor, FrameBuffer& out) {
    if (front.cursor == cursor) return;
    append_cursor_position(out, cursor);
    front.cursor = cursor;
}

}  // namespace pc::terminal
