// Video memory and the video BIOS: the terminal machine's copy of the screen, which the
// renderer shows at the next wait for input.
#include "pc/machine.h"
#include "pc/terminal/terminal_state.h"
#include "pc/video_scroll.h"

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

void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    scroll_video_up(term.video, lines, attribute, top, left, bottom, right);
}

}  // namespace pc
