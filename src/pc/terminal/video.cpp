// Video memory and the video BIOS: the terminal machine's copy of the screen, which the
// renderer shows at the next wait for input.
#include "pc/machine.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"
#include "pc/common/video/video_run.h"
#include "pc/common/video/video_scroll.h"

namespace pc {

using terminal::machine;

static_assert(sizeof machine.video / sizeof machine.video[0] > UINT16_MAX / 2);

// Written for every cell before every key: no test of the offset, which the segment holds.
void poke_video(uint16_t offset, uint16_t cell) {
    machine.video[offset / 2] = cell;
}

void poke_video_run(uint16_t offset, const uint8_t* characters, uint16_t count, uint16_t cells,
                    uint8_t attribute) {
    write_video_run(machine.video, offset, characters, count, cells, attribute);
}

// The cursor is shown where it stands at the next frame; a message written before the first
// screen takes it along first.
void bios_set_cursor(uint8_t row, uint8_t column) {
    machine.cursor = {row, column};
}

void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    // What a terminal smaller than the screen shows goes up with the whole screen; beyond a
    // screen's height nothing of it is left to go.
    const bool whole_screen =
        top == 0 && left == 0 && bottom >= screen_rows - 1 && right >= screen_columns - 1;
    if (whole_screen) {
        const int by = lines == 0 || lines > screen_rows ? screen_rows : lines;
        machine.scrolled = machine.scrolled + by < screen_rows ? machine.scrolled + by : screen_rows;
    }
    scroll_video_up(machine.video, lines, attribute, top, left, bottom, right);
}

}  // namespace pc

namespace pc::terminal {

// As the BIOS teletype writes DOS's echo: each character in the colours its cell has, the
// cursor on to the next cell, and from the last column to the next row's start.
void teletype(const char* text) {
    Position& at = machine.cursor;
    for (const char* p = text; *p != 0; ++p) {
        if (at.row < 0 || at.row >= screen_rows || at.column < 0 || at.column >= screen_columns)
            return;
        uint16_t& cell = machine.video[row_start(at.row) + at.column];
        cell = video_cell(cell_attribute(cell), static_cast<uint8_t>(*p));
        at.column = static_cast<int16_t>(at.column + 1);
        if (at.column == screen_columns) at = {static_cast<int16_t>(at.row + 1), 0};
    }
}

}  // namespace pc::terminal
