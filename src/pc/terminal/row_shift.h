#pragma once
// Pages that moved by a few rows: most rows the terminal shows are still wanted, only a few
// rows away. Moving them inside a scroll region costs a few bytes; sending them costs a row each.
// The rows that come in are blank, which saves erasing what stood there.
#include "pc/terminal/row_map.h"

namespace pc::terminal {

// Rows top..bottom (from 0, inclusive) move by `by` rows: up when positive (the top rows go,
// new rows come in at the bottom), down when negative. `by` 0: no shift; `by` the height of
// the rows: every row goes, and all of them come in blank.
struct RowShift {
    int top;
    int bottom;
    int by;
    uint32_t kept;  // one bit for each row the shift leaves showing what video memory holds
};

// What a frame finds for each of the terminal's rows that show the screen before it sends
// anything; `wanted` below holds those rows one after the other.
struct RowSurvey {
    uint32_t changed;          // a bit for each row the terminal shows otherwise than wanted
    int16_t end[screen_rows];  // where the wanted row closes with blanks; -1: not yet looked
};

// Where the row's closing run of blanks in one attribute starts (screen_columns: none).
int16_t closing_blanks(const uint16_t* row);

// The same for a row that the terminal is to show, looked for once a frame.
int16_t row_end(RowSurvey& rows, const uint16_t* wanted, int row);

// The rows a shift brings in are blanks all the terminal's width across. Where the terminal ends
// with the screen's columns (`line_ends_there`) they come in the text colours; on a wider one in
// the terminal's own, so that its columns beyond the screen's keep their usual background, and
// every one of them is sent.

// The shift that leaves the fewest bytes to send, counting its own cost, among those of the
// rows that `map` shows from the top of the screen (the text rows, while nothing slides them)
// and those of all the rows it shows. Only where the line ends there may the top rows be erased
// at once, which also clears the terminal's rows beyond the screen's columns.
RowShift find_row_shift(const Front& front, const uint16_t* wanted, RowSurvey& rows,
                        const RowMap& map, bool line_ends_there);

// Moves the front's rows as the terminal moved them, with the rows that came in, which differ
// in every cell from `wanted` on a wider terminal.
void shift_front(Front& front, RowShift shift, const uint16_t* wanted, bool line_ends_there);

}  // namespace pc::terminal
