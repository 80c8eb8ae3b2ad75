#pragma once
// The changed cells of the rows video memory holds otherwise than the terminal shows them.
#include "pc/terminal/renderer/cell_writer.h"
#include "pc/terminal/renderer/row_survey.h"

namespace pc::terminal {

// The changed cells of `rows`, in two passes: first those in the colours the terminal has now,
// then the rest, so that a frame changes colours as few times as it can. `line_ends_there`: the
// terminal is no wider than the screen, so that an erase may go to the end of its line.
void send_changed_rows(CellWriter& writer, const RowSurvey& rows, bool line_ends_there);

// Of the rows in `which`, only the changed cells in the colours the terminal has now. Gives the
// rows that had no others, which are then done.
uint32_t send_in_current_colours(CellWriter& writer, uint32_t which, const RowSurvey& rows,
                                 bool line_ends_there);

}  // namespace pc::terminal
