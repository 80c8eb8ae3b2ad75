#pragma once
// A frame planned before a byte of it is written: whether the terminal is cleared first, which
// rows it shifts, which rows are sent and where the cursor goes. The sender walks it once.
#include "pc/terminal/renderer/row_shift.h"

namespace pc::terminal {

struct FramePlan {
    TerminalSize terminal;  // the terminal's own size
    int columns;            // how many of the screen's columns it shows
    // The terminal is no wider than the screen, so that an erase may go to the end of its line.
    bool line_ends_there;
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
    int16_t first_row;  // the screen row that the terminal's first row shows
};

// What it takes to bring the terminal from `front` to `wanted` (the rows that `map` puts on
// it, one after the other) with the cursor at `cursor`, a place on the screen.
FramePlan plan_frame(const Front& front, const uint16_t* wanted, Position cursor,
                     const RowMap& map);

}  // namespace pc::terminal
