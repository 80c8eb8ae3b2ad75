#pragma once
// A frame's first look: which of the terminal's rows show otherwise than wanted, compared with
// the front buffer before anything is sent.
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

// The rows of `wanted` that `shown` (the front buffer, or what a clear will leave of it) does not
// show. A row that shows already keeps the end the front buffer has for it.
RowSurvey survey_rows(const Front& shown, const uint16_t* wanted, const RowMap& map);

}  // namespace pc::terminal
