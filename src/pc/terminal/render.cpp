#include "pc/terminal/render.h"

#include <bit>
#include <cstring>

#include "pc/terminal/cell_writer.h"
#include "pc/terminal/frame_output.h"
#include "pc/terminal/row_shift.h"

namespace pc::terminal {

namespace {

// The largest frame: every cell with its own cursor move (8 bytes), colours (12) and a glyph of
// three bytes, with the clear, a scroll and the cursor around it.
static_assert(FrameBuffer::capacity >= screen_cells * (8 + 12 + 3) + 256);

struct Visible {
    int rows;
    int columns;
};

Visible visible_part(TerminalSize size) {
    return {size.rows < screen_rows ? size.rows : screen_rows,
            size.columns < screen_columns ? size.columns : screen_columns};
}

// The alternate screen is not used, so that the last page stays on the terminal after the
// exit. A terminal no larger than the screen is cleared in the text colours, which leaves each
// row a known row of blanks; a larger one in its own colours, so that what lies beyond the
// screen keeps its usual background.
void clear_terminal(CellWriter& writer) {
    Front& front = writer.front;
    const bool all_screen =
        writer.terminal.rows <= screen_rows && writer.terminal.columns <= screen_columns;
    append_text(writer.out, "\x1b[0m");
    front.attribute = -1;
    if (all_screen) writer.set_colours(text_colours);
    append_text(writer.out, "\x1b[H\x1b[2J");
    for (int row = 0; row < screen_rows; ++row) {
        front.row_known[row] = all_screen;
        front.row_end[row] = 0;
        for (int column = 0; column < screen_columns; ++column)
            front.cells[row_start(row) + column] = blank_cell;
    }
    writer.at = {0, 0};
    writer.drift = 0;
    front.shown = true;
    front.trashed = false;
}

RowSurvey survey(const Front& front, const uint16_t* video, Visible visible) {
    RowSurvey rows{};
    for (int row = 0; row < visible.rows; ++row) {
        const bool changed =
            !front.row_known[row] ||
            !same_cells(front.cells + row_start(row), video + row_start(row), visible.columns);
        rows.changed |= changed ? 1u << row : 0;
        rows.end[row] = changed ? int16_t{-1} : front.row_end[row];
    }
    return rows;
}

// Deleting lines at the top of a scroll region moves the rows below up, inserting them moves
// the rows down; unlike SU and SD, every terminal of the VT100 kind has both, the Linux
// console included. Setting the region, and ending it, put the cursor at home, which is the
// region's top row. The rows that come in are blanks in the current background, so the text
// colours go first. Every row goes by an erase from the end of the text rows to the start of
// the screen instead: the Linux console keeps a row of a region that is deleted whole.
void shift_rows(CellWriter& writer, RowShift shift) {
    FrameBuffer& out = writer.out;
    writer.set_colours(text_colours);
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
    shift_front(writer.front, shift);
}

// The rows a shift moves, one bit each.
uint32_t rows_moved(RowShift shift) {
    return ((1u << (shift.bottom - shift.top + 1)) - 1) << shift.top;
}

// After the shift the rows it kept show what they should; the others do not.
void note_shift(RowSurvey& rows, RowShift shift) {
    const uint32_t region = rows_moved(shift);
    rows.changed = (rows.changed & ~region) | (region & ~shift.kept);
}

// A row the terminal may show anything on is taken to differ from video memory in every cell.
void forget_unknown_rows(Front& front, const uint16_t* video, Visible visible) {
    for (int row = 0; row < visible.rows; ++row) {
        if (front.row_known[row]) continue;
        for (int column = 0; column < screen_columns; ++column) {
            const std::ptrdiff_t index = row_start(row) + column;
            front.cells[index] = static_cast<uint16_t>(~video[index]);
        }
        front.row_known[row] = true;
        front.row_end[row] = screen_columns;
    }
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
bool send_row(CellWriter& writer, int row, int end, int only_attribute, bool line_ends_there) {
    const uint16_t* wanted = writer.video + row_start(row);
    const uint16_t* shown = writer.front.cells + row_start(row);
    const int columns = writer.columns;
    // The closing blanks, where they differ, go by an erase if they are enough.
    const int erase_at = first_difference(wanted, shown, end, columns);
    const bool erase = erase_at < columns && columns - erase_at >= shortest_erase;
    const int limit = erase || erase_at == columns ? end : columns;
    bool done = true;
    for (int column = 0; column < limit;) {
        const uint16_t cell = wanted[column];
        if (shown[column] == cell) {
            ++column;
            // Four cells at a time through what shows already.
            while (column + 4 <= limit && four_cells(wanted + column) == four_cells(shown + column))
                column += 4;
        } else if (only_attribute >= 0 && cell >> 8 != only_attribute) {
            done = false;
            ++column;
        } else {
            writer.move_to({static_cast<int16_t>(row), static_cast<int16_t>(column)}, false);
            writer.set_colours(static_cast<uint8_t>(cell >> 8));
            column = writer.write_run(row, column, limit);
        }
    }
    if (!erase) return done;
    if (only_attribute >= 0 && wanted[erase_at] >> 8 != only_attribute) return false;
    writer.erase_rest(row, erase_at, line_ends_there);
    return done;
}

// Changed cells only, in two passes: first those in the colours the terminal has now, then
// the rest, so that a frame changes colours as few times as it can.
void send_changed_rows(CellWriter& writer, RowSurvey& rows, bool line_ends_there) {
    const int first_colours = writer.front.attribute;
    uint32_t left = 0;  // rows with cells in other colours
    for (uint32_t changed = rows.changed; changed != 0; changed &= changed - 1) {
        const int row = std::countr_zero(changed);
        const int end = row_end(rows, writer.video, row);
        if (!send_row(writer, row, end, first_colours, line_ends_there)) left |= 1u << row;
        writer.front.row_end[row] = static_cast<int16_t>(end);
    }
    for (; left != 0; left &= left - 1) {
        const int row = std::countr_zero(left);
        send_row(writer, row, rows.end[row], -1, line_ends_there);
    }
}

// The shift wants the text colours. Rows it leaves alone get their cells in the colours the
// terminal has first, so that a frame that scrolls and changes the status bar switches
// colours once, not twice.
void send_outside_first(CellWriter& writer, RowSurvey& rows, RowShift shift, bool line_ends_there) {
    const int colours = writer.front.attribute;
    if (colours < 0 || colours == text_colours) return;
    for (uint32_t outside = rows.changed & ~rows_moved(shift); outside != 0;
         outside &= outside - 1) {
        const int row = std::countr_zero(outside);
        send_row(writer, row, row_end(rows, writer.video, row), colours, line_ends_there);
    }
}

// The cursor where the BIOS has it, hidden while that place is outside the terminal.
void place_cursor(CellWriter& writer, Position cursor, Visible visible) {
    Front& front = writer.front;
    const bool inside = cursor.row >= 0 && cursor.row < visible.rows && cursor.column >= 0 &&
                        cursor.column < visible.columns;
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

void render_frame(Front& front, const uint16_t* video, Position cursor, TerminalSize size,
                  FrameBuffer& out) {
    const Visible visible = visible_part(size);
    const bool line_ends_there = size.columns <= screen_columns;
    CellWriter writer{front, video, out, size, visible.columns, front.cursor, 0};
    const bool cleared = !front.shown || front.trashed;
    if (cleared) clear_terminal(writer);
    RowSurvey rows = survey(front, video, visible);
    // A shift cannot save anything when at most one row differs.
    const bool rows_differ = (rows.changed & (rows.changed - 1)) != 0;
    if (visible.rows == screen_rows && rows_differ) {
        const RowShift shift = find_row_shift(front, video, rows, visible.columns, line_ends_there);
        if (shift.by != 0) {
            send_outside_first(writer, rows, shift, line_ends_there);
            shift_rows(writer, shift);
            note_shift(rows, shift);
        }
    }
    // Only a clear leaves rows that the terminal may show anything on.
    if (cleared) forget_unknown_rows(front, video, visible);
    send_changed_rows(writer, rows, line_ends_there);
    place_cursor(writer, cursor, visible);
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
