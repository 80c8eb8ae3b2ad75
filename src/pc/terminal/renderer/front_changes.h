#pragma once
// What the terminal's own operations on whole rows leave it showing, as the front buffer keeps
// it: the sender records with them what it sent.
#include "pc/terminal/renderer/frame_plan.h"

namespace pc::terminal {

// The cells and row ends after a clear. A terminal no larger than the screen is cleared in the
// text colours, which leaves each row a row of blanks. A larger one is cleared in its own
// colours, so its cells are taken to differ from `wanted` in every cell, which the complement of
// each does.
void clear_front(Front& front, const uint16_t* wanted, const RowMap& map);

// Moves the front's rows as the terminal moved them, with the rows that came in: blanks in the
// text colours where the line ends there, else in the terminal's own, which differ in every
// cell from `wanted`.
void shift_front(Front& front, RowShift shift, const uint16_t* wanted, const RowMap& map);

}  // namespace pc::terminal
