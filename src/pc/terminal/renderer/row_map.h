#pragma once
// Which rows of the PC's screen the terminal shows, and on which of its rows, and what the
// terminal's shape allows a frame. A terminal of 25 rows or more shows them all from its top. A
// smaller one keeps the status bar on its last row, where the cursor rests, and shows above it
// as many rows as fit from the top of the screen, slid down while the cursor stands on a row
// below them, so that the search prompt and what is typed there are seen.
#include "pc/terminal/renderer/screen.h"

namespace pc::terminal {

struct RowMap {
    TerminalSize terminal;
    int rows;      // the terminal's rows that show the screen, from its top: at most 25
    int columns;   // the screen's columns shown, from the left: at most 80
    int first;     // the screen row (from 0) on the terminal's first row
    int top;       // rows that show the screen from `first` on; the rows below show its last rows
    int scrolled;  // rows the whole screen has scrolled up
    // Each of the terminal's rows shows the screen row of its own number.
    bool in_place;
    // The terminal is no wider than the screen, so that an erase may go to the end of its line
    // and the rows a shift brings in are blank where the screen is.
    bool line_ends_there;
    // The terminal is no larger than the screen: a clear leaves nothing that it does not cover.
    bool covered;
    // The line discipline may turn a CR into an LF or drop it (OCRNL, ONOCR): the cursor then
    // moves by control sequences alone.
    bool no_line_controls;
    // The terminal draws the glyphs of East Asian "ambiguous" width two cells wide, as its
    // answer to the probe showed: each such glyph then goes only where it has room for two.
    bool wide_glyphs;
    // The clear asks the terminal how wide it draws such a glyph: one at its home, overwritten
    // by the clear, and a cursor position request, whose answer comes in with the keys.
    bool probe_glyph_width;
};

// `scrolled`: rows the whole screen has scrolled up (the exit's scroll). What a smaller
// terminal shows goes up with it: the rows from the bottom of the screen take one more of the
// terminal's rows for each, so that the status bar stays in sight above the new blank row.
RowMap map_rows(TerminalSize terminal, Position cursor, int scrolled, bool no_line_controls);

// The screen row that the terminal's row `row` shows.
int screen_row(const RowMap& map, int row);

// The terminal's row that shows screen row `row`, or -1 when none does.
int terminal_row(const RowMap& map, int row);

}  // namespace pc::terminal
