#pragma once
// Pages that moved by a few rows: most rows the terminal shows are still wanted, only a few
// rows away. Moving them inside a scroll region costs a few bytes; sending them costs a row each.
#include "pc/terminal/screen.h"

namespace pc::terminal {

// Rows top..bottom (from 0, inclusive) move by `by` rows: up when positive (the top rows go,
// new rows come in at the bottom), down when negative. `by` 0: no shift.
struct RowShift {
    int top;
    int bottom;
    int by;
};

// The shift that leaves the fewest rows to send, if it saves more than its own cost. Only
// rows the front knows count; `columns` is how much of each row the terminal shows.
RowShift find_row_shift(const Front& front, const uint16_t* video, int columns);

// Moves the front's rows as the terminal moved them; the rows that came in are unknown.
void shift_front(Front& front, RowShift shift);

}  // namespace pc::terminal
