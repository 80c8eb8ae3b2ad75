// DOS's echo on the terminal machine: the messages written before the first screen go into video
// memory at the BIOS cursor, which the renderer then shows.
#include "pc/common/video/video_memory.h"
#include "pc/terminal/calls.h"

namespace pc::terminal {

// As the BIOS teletype writes DOS's echo: each character in the colours its cell has, the
// cursor on to the next cell, and from the last column to the next row's start.
void teletype(const char* text) {
    Position& at = video_memory.cursor;
    for (const char* p = text; *p != 0; ++p) {
        if (at.row < 0 || at.row >= screen_rows || at.column < 0 || at.column >= screen_columns)
            return;
        uint16_t& cell = video_memory.cells[row_start(at.row) + at.column];
        cell = video_cell(cell_attribute(cell), static_cast<uint8_t>(*p));
        at.column = static_cast<int16_t>(at.column + 1);
        if (at.column == screen_columns) at = {static_cast<int16_t>(at.row + 1), 0};
    }
}

}  // namespace pc::terminal
