#pragma once
// A frame planned before a byte of it is written: whether the terminal is cleared first, which
// rows it shifts, which rows are sent and where the cursor goes. The sender walks it once.
#include "pc/terminal/renderer/row_map.h"

namespace pc::terminal {

// Where the row's closing run of blanks in one attribute starts (screen_columns: none). Out of
// line: it is looked for once a frame for a changed row, and, inlined at every place that asks
// for a row's end, it was the largest part of the frame's code.
int16_t closing_blanks(const uint16_t* row);

// What a frame finds for each of the terminal's rows that show the screen; `wanted` below holds
// those rows one after the other.
struct RowSurvey {
    uint32_t changed;          // a bit for each row the terminal shows otherwise than wanted
    int16_t end[screen_rows];  // where the wanted row closes with blanks; -1: not yet looked

    // The end of row `row`, looked for once a frame and only for the rows that need it.
    int16_t end_of(int row, const uint16_t* wanted) {
        if (end[row] < 0) end[row] = closing_blanks(wanted + row_start(row));
        return end[row];
    }
};

// Pages that moved by a few rows: most rows the terminal shows are still wanted, only a few
// rows away. Moving them inside a scroll region costs a few bytes; sending them costs a row
// each. The rows that come in are blank, which saves erasing what stood there.
//
// Rows top..bottom (from 0, inclusive) move by `by` rows: up when positive (the top rows go,
// new rows come in at the bottom), down when negative. `by` 0: no shift; `by` the height of
// the rows: every row goes, and all of them come in blank.
struct RowShift {
    int top;
    int bottom;
    int by;
    uint32_t kept;  // one bit for each row the shift leaves showing what is wanted there
};

// The rows a shift moves, one bit each.
inline uint32_t rows_moved(RowShift shift) {
    return ((1u << (shift.bottom - shift.top + 1)) - 1) << shift.top;
}

struct FramePlan {
    // The first frame, and the first after a resize or a stop: clear, then send every cell.
    bool clear;
    // Before the shift, the cells of these rows that are in the colours the terminal has now:
    // the shift wants the text colours, and a frame that scrolls and changes the status bar then
    // switches colours once, not twice.
    uint32_t before_shift;
    RowShift shift;  // `by` 0: none
    // After the shift: the rows still to send, each with the end of its closing blanks.
    RowSurvey rows;
    Position cursor;    // on the terminal
    bool cursor_shown;  // false: no cell of the terminal shows where the BIOS cursor stands
};

// What it takes to bring the terminal from `front` to `wanted` (the rows that `map` puts on
// it, one after the other) with the cursor at `cursor`, a place on the screen.
FramePlan plan_frame(const Front& front, const uint16_t* wanted, Position cursor,
                     const RowMap& map);

// The shift that leaves the fewest bytes to send, counting its own cost, among those of the
// rows that `map` shows from the top of the screen (the text rows, while nothing slides them)
// and those of all the rows it shows (row_shift.cpp). The rows a shift brings in are blanks all
// the terminal's width across: where the terminal ends with the screen's columns
// (`map.line_ends_there`) they come in the text colours; on a wider one in the terminal's own,
// so that its columns beyond the screen's keep their usual background, and every one of them
// is sent. Only where the line ends there may the top rows be erased at once, which also
// clears the terminal's rows beyond the screen's columns.
RowShift find_row_shift(const Front& front, const uint16_t* wanted, RowSurvey& rows,
                        const RowMap& map);

}  // namespace pc::terminal
