// Video memory and the video BIOS: the terminal machine's copy of the screen, which the
// renderer shows at the next wait for input.
#include "pc/machine.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_state.h"

namespace pc {

using terminal::term;

static_assert(sizeof term.video / sizeof term.video[0] > UINT16_MAX / 2);

// Written for every cell before every key: no test of the offset, which the segment holds.
void poke_video(uint16_t offset, uint16_t cell) {
    term.video[offset / 2] = cell;
}

// The cursor is shown where it stands at the next frame; a message written before the first
// screen takes it along first.
void bios_set_cursor(uint8_t row, uint8_t column) {
    term.cursor = {row, column};
}

// As the BIOS does it: AL = 0, or more lines than the window has, blanks the whole window.
void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    if (bottom >= screen_rows) bottom = screen_rows - 1;
    if (right >= screen_columns) right = screen_columns - 1;
    const int height = bottom - top + 1;
    const int by = lines == 0 || lines > height ? height : lines;
    const uint16_t fill = static_cast<uint16_t>(attribute << 8 | blank);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int from = row + by;
            term.video[row * screen_columns + column] =
                from <= bottom ? term.video[from * screen_columns + column] : fill;
        }
    }
}

}  // namespace pc

namespace pc::terminal {

// As the BIOS teletype writes DOS's echo: each character in the colours its cell has, the
// cursor on to the next cell, and from the last column to the next row's start.
void teletype(const char* text) {
    Position& at = term.cursor;
    for (const char* p = text; *p != 0; ++p) {
        if (at.row < 0 || at.row >= screen_rows || at.column < 0 || at.column >= screen_columns)
            return;
        uint16_t& cell = term.video[row_start(at.row) + at.column];
        cell = static_cast<uint16_t>((cell >> 8) << 8 | static_cast<uint8_t>(*p));
        at.column = static_cast<int16_t>(at.column + 1);
        if (at.column == screen_columns) at = {static_cast<int16_t>(at.row + 1), 0};
    }
}

}  // namespace pc::terminal
