// Video memory and the video BIOS for every machine that keeps the screen in its own memory.
#include "pc/common/video/video_memory.h"

#include "pc/common/video/video_run.h"
#include "pc/common/video/video_scroll.h"
#include "pc/machine.h"

namespace pc {

VideoMemory video_memory;

static_assert(sizeof video_memory.cells / sizeof video_memory.cells[0] > UINT16_MAX / 2);

// Written for every cell before every key: no test of the offset, which the segment holds.
void poke_video(uint16_t offset, uint16_t cell) {
    video_memory.cells[offset / 2] = cell;
}

void poke_video_run(uint16_t offset, const uint8_t* characters, uint16_t count, uint16_t cells,
                    uint8_t attribute) {
    write_video_run(video_memory.cells, offset, characters, count, cells, attribute);
}

// The cursor is shown where it stands at the next frame; a message written before the first
// screen takes it along first.
void bios_set_cursor(uint8_t row, uint8_t column) {
    video_memory.cursor = {row, column};
    video_memory.cursor_placed = true;
}

void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    // What a screen smaller than the PC's shows goes up with the whole screen; beyond a
    // screen's height nothing of it is left to go.
    const bool whole_screen =
        top == 0 && left == 0 && bottom >= screen_rows - 1 && right >= screen_columns - 1;
    if (whole_screen) {
        const int by = lines == 0 || lines > screen_rows ? screen_rows : lines;
        const int scrolled = video_memory.scrolled + by;
        video_memory.scrolled = scrolled < screen_rows ? scrolled : screen_rows;
    }
    scroll_video_up(video_memory.cells, lines, attribute, top, left, bottom, right);
}

}  // namespace pc
