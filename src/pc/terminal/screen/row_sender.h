#pragma once
// The changed cells of the rows video memory holds otherwise than the terminal shows them.
#include "pc/terminal/screen/cell_writer.h"
#include "pc/terminal/screen/row_shift.h"

namespace pc::terminal {

// Changed cells only, in two passes: first those in the colours the terminal has now, then
// the rest, so that a frame changes colours as few times as it can. `line_ends_there`: the
// terminal is no wider than the screen, so that an erase may go to the end of its line.
void send_changed_rows(CellWriter& writer, RowSurvey& rows, bool line_ends_there);

// The shift wants the text colours. The rows it leaves alone get their cells in the colours
// the terminal has first, so that a frame that scrolls and changes the status bar switches
// colours once, not twice.
void send_rows_outside(CellWriter& writer, RowSurvey& rows, RowShift shift, bool line_ends_there);

// The rows a shift moves, one bit each.
uint32_t rows_moved(RowShift shift);

}  // namespace pc::terminal
