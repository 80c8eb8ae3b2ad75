#pragma once
// Pages that moved by a few rows: most rows the terminal shows are still wanted, only a few
// rows away. Moving them inside a scroll region costs a few bytes; sending them costs a row each.
// The rows that come in are blank, which saves erasing what stood there.
#include "pc/terminal/renderer/row_survey.h"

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

// The rows a shift moves, one bit each.
inline uint32_t rows_moved(RowShift shift) {
    return ((1u << (shift.bottom - shift.top + 1)) - 1) << shift.top;
}

// The shift that leaves the fewest bytes to send, counting its own cost, among those of the
// rows that `map` shows from the top of the screen (the text rows, while nothing slides them)
// and those of all the rows it shows. The rows a shift brings in are blanks all the terminal's
// width across: where the terminal ends with the screen's columns (`line_ends_there`) they come
// in the text colours; on a wider one in the terminal's own, so that its columns beyond the
// screen's keep their usual background, and every one of them is sent. Only where the line ends
// there may the top rows be erased at once, which also clears the terminal's rows beyond the
// screen's columns.
RowShift find_row_shift(const Front& front, const uint16_t* wanted, RowSurvey& rows,
                        const RowMap& map, bool line_ends_there);

}  // namespace pc::terminal
