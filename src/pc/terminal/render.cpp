#include "pc/terminal/render.h"

#include <cstring>

#include "pc/terminal/cell_writer.h"
#include "pc/terminal/frame_output.h"
#include "pc/terminal/row_sender.h"
#include "pc/terminal/row_shift.h"

namespace pc::terminal {

namespace {

// The largest frame: every cell with its own cursor move (8 bytes), colours (10) and a glyph of
// three bytes, with the clear, a scroll and the cursor around it.
static_assert(FrameBuffer::capacity >= screen_cells * (8 + 10 + 3) + 256);

// The rows the terminal is to show, one after the other, as video memory holds the screen's;
// blanks after them, which no row of the terminal shows.
void compose(const RowMap& map, const uint16_t* video, uint16_t (&wanted)[screen_cells]) {
    for (int row = 0; row < screen_rows; ++row) {
        uint16_t* cells = wanted + row_start(row);
        if (row < map.rows) {
            std::memcpy(cells, video + row_start(screen_row(map, row)), row_bytes);
        } else {
            for (int column = 0; column < screen_columns; ++column) cells[column] = text_blank_cell;
        }
    }
}

// The alternate screen is not used, so that the last page stays on the terminal after the
// exit. A terminal no larger than the screen is cleared in the text colours, which leaves each
// row a row of blanks; a larger one in its own colours, so that what lies beyond the screen
// keeps its usual background, and its cells are taken to differ from video memory in every
// cell, which the complement of each does.
void clear_terminal(CellWriter& writer) {
    Front& front = writer.front;
    const bool all_screen =
        writer.terminal.rows <= screen_rows && writer.terminal.columns <= screen_columns;
    append_text(writer.out, "\x1b[0m");
    front.attribute = -1;
    if (all_screen) writer.set_colours(text_attribute);
    append_text(writer.out, "\x1b[H\x1b[2J");
    for (int index = 0; index < screen_cells; ++index)
        front.cells[index] =
            all_screen ? text_blank_cell : static_cast<uint16_t>(~writer.video[index]);
    for (int16_t& end : front.row_end) end = all_screen ? 0 : screen_columns;
    writer.at = {0, 0};
    writer.drift = 0;
    front.shown = true;
    front.trashed = false;
}

RowSurvey survey(const Front& front, const uint16_t* wanted, const RowMap& map) {
    RowSurvey rows{};
    for (int row = 0; row < map.rows; ++row) {
        const bool changed =
            !same_cells(front.cells + row_start(row), wanted + row_start(row), map.columns);
        rows.changed |= changed ? 1u << row : 0;
        rows.end[row] = changed ? int16_t{-1} : front.row_end[row];
    }
    return rows;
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
        append_text(out, "\x1b[1J");
        writer.at = end;
    } else {
        append_scroll_region(out, shift.top, shift.bottom);
        append_line_change(out, shift.by > 0 ? 'M' : 'L', shift.by > 0 ? shift.by : -shift.by);
        append_text(out, "\x1b[r");
        writer.at = {0, 0};
    }
    writer.drift = 0;
    shift_front(writer.front, shift, writer.video, line_ends_there);
}

// After the shift the rows it kept show what they should; the others do not.
void note_shift(RowSurvey& rows, RowShift shift) {
    const uint32_t region = rows_moved(shift);
    rows.changed = (rows.changed & ~region) | (region & ~shift.kept);
}

// The cursor where the BIOS has it, hidden while no cell of the terminal shows that place.
void place_cursor(CellWriter& writer, Position screen_place, const RowMap& map) {
    Front& front = writer.front;
    const Position cursor{static_cast<int16_t>(terminal_row(map, screen_place.row)),
                          screen_place.column};
    const bool inside = cursor.row >= 0 && cursor.column >= 0 && cursor.column < map.columns;
    if (!inside) {
        if (!front.cursor_hidden) append_text(writer.out, "\x1b[?25l");
        front.cursor_hidden = true;
        front.cursor = writer.drift == 0 ? writer.at : unknown_position;
        return;
    }
    writer.move_to(cursor, true);
    front.cursor = cursor;
    if (front.cursor_hidden) append_text(writer.out, "\x1b[?25h");
    front.cursor_hidden = false;
}

}  // namespace

void render_frame(Front& front, const uint16_t* video, Position cursor, const RowMap& map,
                  FrameBuffer& out) {
    uint16_t composed[screen_cells];
    const uint16_t* wanted = video;
    if (!in_place(map)) {
        compose(map, video, composed);
        wanted = composed;
    }
    const bool line_ends_there = map.terminal.columns <= screen_columns;
    CellWriter writer{front, wanted, out, map.terminal, map.columns, front.cursor, 0};
    const bool cleared = !front.shown || front.trashed;
    if (cleared) clear_terminal(writer);
    RowSurvey rows = survey(front, wanted, map);
    // A shift cannot save anything when at most one row differs, nor after a clear.
    const bool rows_differ = (rows.changed & (rows.changed - 1)) != 0;
    if (rows_differ && !cleared) {
        const RowShift shift = find_row_shift(front, wanted, rows, map, line_ends_there);
        if (shift.by != 0) {
            send_rows_outside(writer, rows, shift, line_ends_there);
            shift_rows(writer, shift, line_ends_there);
            note_shift(rows, shift);
        }
    }
    send_changed_rows(writer, rows, line_ends_there);
    place_cursor(writer, cursor, map);
    front.first_row = static_cast<int16_t>(map.first);
}

void append_leaving(FrameBuffer& out, const RowMap& map) {
    append_text(out, leaving_sequence);
    if (!in_place(map) && map.scrolled > 0) append_text(out, "\x1b[2K");
}

void append_cursor_move(Front& front, Position cursor, FrameBuffer& out) {
    if (front.cursor == cursor) return;
    append_cursor_position(out, cursor);
    front.cursor = cursor;
}

}  // namespace pc::terminal
