#include "pc/terminal/render.h"

#include <cstring>

#include "pc/terminal/frame_output.h"
#include "pc/terminal/row_shift.h"

namespace pc::terminal {

namespace {

// The largest frame: every cell with its own cursor move (8 bytes), colours (10) and a glyph of
// three bytes, with the clear, a scroll and the cursor around it.
static_assert(FrameBuffer::capacity >= screen_cells * (8 + 10 + 3) + 256);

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
// console included. Setting the region, and ending it, put the cursor at home, which is the
// region's top row.
void shift_rows(Front& front, RowShift shift, FrameBuffer& out) {
    append_scroll_region(out, shift.top, shift.bottom);
    append_line_change(out, shift.by > 0 ? 'M' : 'L', shift.by > 0 ? shift.by : -shift.by);
    append_text(out, "\x1b[r");
    shift_front(front, shift);
    front.cursor = {0, 0};
}

// Where the row's closing run of blanks in one attribute starts (screen_columns: none).
int16_t trailing_blanks(const uint16_t* row) {
    const uint16_t last = row[screen_columns - 1];
    const uint8_t character = static_cast<uint8_t>(last & 0xFF);
    if (character != 0x20 && character != 0x00) return screen_columns;
    int16_t start = screen_columns - 1;
    while (start > 0 && row[start - 1] == last) --start;
    return start;
}

// Runs shorter than this are cheaper as blanks than as an erase.
constexpr int shortest_erase = 4;

struct RowWriter {
    Front& front;
    FrameBuffer& out;
    Position at;  // where the terminal's cursor stands; unknown_position when not sure

    // A short stretch of cells that already show what they should is cheaper to write again
    // than to jump over, if it needs no change of colours.
    bool cheaper_to_write_over(Position place, const uint16_t* row) const {
        if (at.row != place.row || at.column >= place.column) return false;
        int cost = 0;
        for (int column = at.column; column < place.column; ++column) {
            if (row[column] >> 8 != front.attribute) return false;
            cost += glyph_length(static_cast<uint8_t>(row[column] & 0xFF));
        }
        return cost <= cursor_position_length(place);
    }

    void move_to(Position place, const uint16_t* row) {
        if (at == place) return;
        if (cheaper_to_write_over(place, row)) {
            for (int column = at.column; column < place.column; ++column) {
                append_glyph(out, static_cast<uint8_t>(row[column] & 0xFF));
            }
        } else {
            append_cursor_position(out, place);
        }
        at = place;
    }

    void set_colours(uint8_t attribute) {
        if (attribute != front.attribute) append_colours(out, attribute);
        front.attribute = attribute;
    }

    void put(Position place, const uint16_t* row, int visible_columns) {
        const uint16_t cell = row[place.column];
        move_to(place, row);
        set_colours(static_cast<uint8_t>(cell >> 8));
        append_glyph(out, static_cast<uint8_t>(cell & 0xFF));
        front.cells[place.row * screen_columns + place.column] = cell;
        // After the last column the terminal waits to wrap: the next cell needs a move.
        at = place.column + 1 < visible_columns ? Position{place.row, static_cast<int16_t>(place.column + 1)}
                                                : unknown_position;
    }

    // Erasing blanks in the current colours, as xterm and its kin, tmux and the Linux console
    // do; the cursor stays. To the end of the line when the terminal ends with the screen,
    // else so many cells, so that what lies beyond column 80 stays as it is.
    void erase_rest(Position place, const uint16_t* row, int visible_columns, bool line_ends_there) {
        move_to(place, row);
        set_colours(static_cast<uint8_t>(row[place.column] >> 8));
        if (line_ends_there) {
            append_text(out, "\x1b[K");
        } else {
            append_erase_characters(out, visible_columns - place.column);
        }
        for (int column = place.column; column < screen_columns; ++column) {
            front.cells[place.row * screen_columns + column] = row[column];
        }
        at = place;
    }
};

// Changed cells only, in two passes: first those in the colours the terminal has now, then
// the rest, so that a frame changes colours as few times as it can. Each run of cells starts
// with an absolute cursor move: a terminal that draws an ambiguous-width glyph two cells wide
// then spoils one row, not the rest.
void send_cells(RowWriter& writer, const uint16_t* video, Visible visible, int only_attribute,
                bool line_ends_there) {
    Front& front = writer.front;
    const std::size_t row_bytes = static_cast<std::size_t>(visible.columns) * sizeof(uint16_t);
    for (int16_t row = 0; row < visible.rows; ++row) {
        const uint16_t* cells = video + row * screen_columns;
        if (std::memcmp(front.cells + row * screen_columns, cells, row_bytes) == 0) continue;
        const int16_t blanks = trailing_blanks(cells);
        for (int16_t column = 0; column < visible.columns; ++column) {
            if (front.cells[row * screen_columns + column] == cells[column]) continue;
            if (only_attribute >= 0 && cells[column] >> 8 != only_attribute) continue;
            if (column >= blanks && screen_columns - column >= shortest_erase) {
                writer.erase_rest({row, column}, cells, visible.columns, line_ends_there);
                break;
            }
            writer.put({row, column}, cells, visible.columns);
        }
    }
}

// A row the terminal may show anything on is taken to differ from video memory in every cell.
void forget_unknown_rows(Front& front, const uint16_t* video, Visible visible) {
    for (int row = 0; row < visible.rows; ++row) {
        if (front.row_known[row]) continue;
        for (int column = 0; column < screen_columns; ++column) {
            const int index = row * screen_columns + column;
            front.cells[index] = static_cast<uint16_t>(~video[index]);
        }
        front.row_known[row] = true;
    }
}

bool send_changed_cells(Front& front, const uint16_t* video, Visible visible, bool line_ends_there,
                        FrameBuffer& out) {
    const std::size_t before = out.length;
    forget_unknown_rows(front, video, visible);
    RowWriter writer{front, out, front.cursor};
    if (front.attribute >= 0) send_cells(writer, video, visible, front.attribute, line_ends_there);
    send_cells(writer, video, visible, -1, line_ends_there);
    front.cursor = writer.at;
    return out.length != before;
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
    const bool sent = send_changed_cells(front, video, visible, size.columns <= screen_columns, out);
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
