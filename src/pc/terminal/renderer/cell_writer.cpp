#include "pc/terminal/renderer/cell_writer.h"

#include <bit>
#include <cstring>

#include "pc/terminal/renderer/cell_vectors.h"
#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/sequences.h"

namespace pc::terminal {

namespace {

constexpr int impossible = 1 << 20;

// Whether among eight cells, two bits each in `same`, six or more that show already stand
// together: more than a stretch that is worth writing over.
bool six_together(uint32_t same) {
    return (same & same >> 2 & same >> 4 & same >> 6 & same >> 8 & same >> 10) != 0;
}

}  // namespace

// With autowrap off a glyph drawn past the last column stays in it, but one drawn two cells wide
// with a single column left goes to the next row on some terminals, and from the last row
// scrolls the screen. So on a terminal that draws the glyphs of ambiguous width two cells wide
// (`RowMap::wide_glyphs`) such a glyph goes only where it has room for two cells even after
// every one before it, since the column was last known, took two. One in the terminal's last
// column can have no such room: `write_last_cell` puts it there.
bool CellWriter::fits(int column, uint16_t cell, int ambiguous) const {
    return ambiguous == 0 || !glyphs.of[cell_character(cell)].ambiguous ||
           column + ambiguous + 2 <= map.terminal.columns;
}

bool CellWriter::wide_in_last_column(int column, uint16_t cell) const {
    return column == map.terminal.columns - 1 && column > 0 &&
           glyphs.of[cell_character(cell)].ambiguous;
}

// A glyph of ambiguous width in the terminal's last column goes there by way of the column
// before: written there, then moved on by a blank inserted before it, and the column before
// written again. A terminal that draws it one cell wide shows both cells as they should be; one
// that draws it two cells wide pushes it off its edge with the insert, and neither wraps.
int CellWriter::write_last_cell(int row) {
    const int last = map.terminal.columns - 1;
    const uint16_t* cells = wanted + row_start(row);
    const Position before{static_cast<int16_t>(row), static_cast<int16_t>(last - 1)};
    move_to(before, true);
    set_colours(cell_attribute(cells[last]));
    GlyphOutput glyph_out(out);
    glyph_out.put(glyphs.of[cell_character(cells[last])]);
    glyph_out.finish(out);
    append_cursor_column(out, last - 1);
    append_text(out, sequences::insert_blank);
    set_colours(cell_attribute(cells[last - 1]));
    const Glyph& glyph = glyphs.of[cell_character(cells[last - 1])];
    glyph_out = GlyphOutput(out);
    glyph_out.put(glyph);
    glyph_out.finish(out);
    uint16_t* shown = front.cells + row_start(row);
    shown[last - 1] = cells[last - 1];
    shown[last] = cells[last];
    drift = glyph.ambiguous ? 1 : 0;
    front.cursor = {static_cast<int16_t>(row), static_cast<int16_t>(last)};
    return last + 1;
}

// The end of a run of glyphs from `column` to `end`, with `ambiguous` glyphs of ambiguous width
// in it and before it since the column was known, cut before the first glyph that has no room
// (see `fits`), and `ambiguous` with it; the first glyph has room. Only a run that reaches near
// the terminal's edge drawn at its widest is looked through, from its end back to where every
// glyph has room.
int CellWriter::room_for(int row, int column, int end, int& ambiguous) const {
    if (end + ambiguous + 1 <= map.terminal.columns) return end;  // far from the edge
    const uint16_t* cells = wanted + row_start(row);
    // A glyph of ambiguous width in the last column goes by way of the column before, which the
    // way writes anyway: the run stops before both.
    if (end == map.terminal.columns && end - 1 > column &&
        wide_in_last_column(end - 1, cells[end - 1])) {
        const int cut = end - 2 > column ? end - 2 : end - 1;
        for (int at = cut; at < end; ++at)
            ambiguous -= glyphs.of[cell_character(cells[at])].ambiguous ? 1 : 0;
        end = cut;
    }
    if (ambiguous == 0 || end + ambiguous + 1 <= map.terminal.columns) return end;
    int before = ambiguous;  // of ambiguous width before `at`
    for (int at = end - 1; at > column; --at) {
        const bool wide = glyphs.of[cell_character(cells[at])].ambiguous;
        before -= wide ? 1 : 0;
        if (at + before + 2 <= map.terminal.columns) break;
        if (wide && before > 0) {
            end = at;
            ambiguous = before;
        }
    }
    return end;
}

// A carriage return goes to column 1 of the row the cursor is on, and a line feed one row
// down; both are cheaper than any cursor position. A line feed is used only where the row
// below is inside the terminal, so it never scrolls (no scroll region is left set). On a
// terminal that draws the glyphs of ambiguous width two cells wide no row wraps onto the next,
// with autowrap off and room kept for them, so the cursor's row is known wherever its column is
// not. Elsewhere, should the terminal draw them wide all the same (it has not answered the
// probe yet, or never does), only where no row written since the cursor's row was known can
// have wrapped onto the next, which keeps the damage in that row.
bool CellWriter::line_controls_usable() const {
    return !map.no_line_controls && front.cursor.row >= 0 &&
           (map.wide_glyphs || front.cursor.column + drift <= map.terminal.columns);
}

// Bytes it takes to write cells from..to-1 of a row again, which already show what they
// should, in the colours the terminal has; `impossible` when one of them does not show it, is
// in other colours, could make the row wrap, or leaves the column unsure for an exact move.
int CellWriter::rewrite_cost(int row, int from, int to, int start_drift, bool exact,
                             int budget) const {
    const uint16_t* cells = wanted + row_start(row);
    const uint16_t* shown = front.cells + row_start(row);
    int cost = 0;
    int ambiguous = start_drift;
    for (int column = from; column < to; ++column) {
        if (shown[column] != cells[column] || cell_attribute(cells[column]) != front.attribute)
            return impossible;
        const Glyph& glyph = glyphs.of[cell_character(cells[column])];
        cost += glyph.length;
        ambiguous += glyph.ambiguous ? 1 : 0;
        if (cost > budget) return impossible;
    }
    // Near the edge, at its widest, a glyph of ambiguous width may have no room (see `fits`).
    const int widest = to + ambiguous + (map.wide_glyphs && ambiguous != 0 ? 1 : 0);
    if (exact ? ambiguous != 0 : widest > map.terminal.columns) return impossible;
    return cost;
}

void CellWriter::rewrite(int row, int from, int to) {
    const uint16_t* cells = wanted + row_start(row);
    GlyphOutput glyph_out(out);
    for (int column = from; column < to; ++column) {
        const Glyph& glyph = glyphs.of[cell_character(cells[column])];
        glyph_out.put(glyph);
        drift += glyph.ambiguous ? 1 : 0;
    }
    glyph_out.finish(out);
}

void CellWriter::return_and_feed(int rows) {
    append_byte(out, '\r');
    for (int i = 0; i < rows; ++i) append_byte(out, '\n');
    drift = 0;
}

void CellWriter::move_to(Position place, bool exact) {
    if (front.cursor == place && (drift == 0 || !exact)) return;
    enum class Route : uint8_t { absolute, onward, from_line_start };
    Route route = Route::absolute;
    // Rows never wrap with autowrap off: a cursor whose row is known goes along it by column.
    const bool along_the_row = front.cursor.row == place.row && place.row >= 0;
    int best = along_the_row ? cursor_column_length(place.column) : cursor_position_length(place);
    // Every glyph takes a byte at least: a rewrite of more cells than its budget is not counted.
    const auto rewrite_within = [&](int from, int start_drift, int budget) {
        if (place.column - from > budget) return impossible;
        return rewrite_cost(place.row, from, place.column, start_drift, exact, budget);
    };
    if (front.cursor.row == place.row && front.cursor.column <= place.column) {
        const int cost = rewrite_within(front.cursor.column, drift, best - 1);
        if (cost < best) {
            route = Route::onward;
            best = cost;
        }
    }
    const bool backward_or_down =
        place.row > front.cursor.row ||
        (place.row == front.cursor.row && (place.column < front.cursor.column || drift != 0));
    if (backward_or_down && line_controls_usable()) {
        const int feeds = place.row - front.cursor.row;
        const int cost = 1 + feeds + rewrite_within(0, 0, best - 2 - feeds);
        if (cost < best) route = Route::from_line_start;
    }
    switch (route) {
        case Route::absolute:
            if (along_the_row) {
                append_cursor_column(out, place.column);
            } else {
                append_cursor_position(out, place);
            }
            drift = 0;
            break;
        case Route::onward: rewrite(place.row, front.cursor.column, place.column); break;
        case Route::from_line_start:
            return_and_feed(place.row - front.cursor.row);
            rewrite(place.row, 0, place.column);
            break;
    }
    front.cursor = place;
}

// Both colours always, never reverse video: xterm draws its cursor over a reversed cell in
// its own default colours, which would show on the status bar, where the cursor rests.
void CellWriter::set_colours(uint8_t attribute) {
    if (attribute == front.attribute) return;
    append_colours(out, attribute);
    front.attribute = attribute;
}

void CellWriter::use_terminal_colours() {
    if (front.attribute < 0) return;
    append_text(out, sequences::reset_colours);
    front.attribute = -1;
}

// A stretch of cells that show what they should already, up to a changed cell in the same
// colours, is cheaper written over than jumped when it takes fewer bytes than the shortest
// cursor position to a column past the first (6). Gives where the changed cell stands, or -1;
// adds the stretch's glyphs of ambiguous width to `ambiguous`.
int CellWriter::stretch_to_write_over(int row, int column, int limit, uint8_t attribute,
                                      int& ambiguous) const {
    constexpr int longest = 5;
    const uint16_t* cells = wanted + row_start(row);
    const uint16_t* shown = front.cells + row_start(row);
    int bytes = 0;
    int stretch_ambiguous = 0;
    for (; column < limit; ++column) {
        if (cell_attribute(cells[column]) != attribute) return -1;
        if (shown[column] != cells[column]) {
            if (column + ambiguous + stretch_ambiguous > map.terminal.columns) return -1;
            ambiguous += stretch_ambiguous;
            return column;
        }
        const Glyph& glyph = glyphs.of[cell_character(cells[column])];
        bytes += glyph.length;
        stretch_ambiguous += glyph.ambiguous ? 1 : 0;
        if (bytes > longest) return -1;
    }
    return -1;
}

// From `end` on, where the cell before belongs to the run and changed, eight cells at a time
// while they are plain in the run's colours and what shows already among them is short enough
// to write over: the run takes them up to the last that changed. Gives where the run goes on
// cell by cell; `next_try` where eight at a time may be worth trying again, past a cell that is
// not plain. Plain glyphs are one cell wide, so only glyphs of ambiguous width before them can
// make the row wrap, and the eight stay clear of the terminal's last column by as many.
int CellWriter::through_plain_cells(int row, int end, int limit, uint8_t attribute, int ambiguous,
                                    int& next_try) const {
    if constexpr (eight_at_once) {
        const uint16_t* cells = wanted + row_start(row);
        const uint16_t* shown = front.cells + row_start(row);
        while (end + 8 <= limit && end + 8 + ambiguous <= map.terminal.columns) {
            const EightCells eight(cells + end);
            const uint32_t not_plain = eight.not_plain_in(attribute);
            if (not_plain != 0) {
                next_try = end + first_cell_in(not_plain) + 1;
                break;
            }
            const uint32_t same = eight.same_as(EightCells(shown + end));
            const uint32_t changed = ~same & 0xFFFF;
            if (changed == 0 || six_together(same)) break;
            end += cells_through_last_in(changed);
        }
    }
    return end;
}

// First how far the run goes, then its glyphs in one tight loop. The first cell, which differs
// from what the terminal shows, always belongs to it.
int CellWriter::write_run(int row, int column, int limit) {
    const uint16_t* cells = wanted + row_start(row);
    uint16_t* shown = front.cells + row_start(row);
    // Only on a terminal that draws them wide, and there only near the edge, as far as the
    // column is sure, may the first glyph want room.
    const int last = map.terminal.columns - 1;
    if (map.wide_glyphs && column + drift + 2 >= map.terminal.columns) {
        if (wide_in_last_column(column, cells[column]) ||
            (column == last - 1 && limit > last && wide_in_last_column(last, cells[last])))
            return write_last_cell(row);
        if (!fits(column, cells[column], drift))
            move_to({static_cast<int16_t>(row), static_cast<int16_t>(column)}, true);
    }
    const uint8_t attribute = cell_attribute(cells[column]);
    int ambiguous = drift + (glyphs.of[cell_character(cells[column])].ambiguous ? 1 : 0);
    int end = column + 1;
    int next_try = end;
    for (; end < limit && cell_attribute(cells[end]) == attribute; ++end) {
        if (end >= next_try)
            end = through_plain_cells(row, end, limit, attribute, ambiguous, next_try);
        if (end >= limit || cell_attribute(cells[end]) != attribute) break;
        if (shown[end] == cells[end]) {
            const int changed = stretch_to_write_over(row, end, limit, attribute, ambiguous);
            if (changed < 0) break;
            end = changed;
        }
        ambiguous += glyphs.of[cell_character(cells[end])].ambiguous ? 1 : 0;
    }
    if (map.wide_glyphs) end = room_for(row, column, end, ambiguous);
    GlyphOutput glyph_out(out);
    glyph_out.put_cells(cells + column, end - column);
    glyph_out.finish(out);
    std::memcpy(shown + column, cells + column,
                static_cast<std::size_t>(end - column) * sizeof(uint16_t));
    drift = ambiguous;
    front.cursor = {static_cast<int16_t>(row), static_cast<int16_t>(end)};
    return end;
}

// Erasing blanks in the current colours, as xterm and its kin, tmux and the Linux console
// do; the cursor stays. To the end of the line when the terminal ends with the screen, else
// so many cells, so that what lies beyond column 80 stays as it is.
void CellWriter::erase_rest(int row, int column) {
    const uint16_t* cells = wanted + row_start(row);
    move_to({static_cast<int16_t>(row), static_cast<int16_t>(column)}, false);
    set_colours(cell_attribute(cells[column]));
    if (map.line_ends_there) {
        append_text(out, sequences::erase_to_line_end);
    } else {
        append_erase_characters(out, map.columns - column);
    }
    uint16_t* shown = front.cells + row_start(row);
    for (int c = column; c < screen_columns; ++c) shown[c] = cells[c];
}

}  // namespace pc::terminal
