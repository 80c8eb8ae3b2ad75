// Video memory and the video BIOS: the web machine's copy of the screen, which the page shows
// at the next wait for a key.
#include "pc/machine.h"
#include "pc/common/video/video_run.h"
#include "pc/common/video/video_scroll.h"
#include "pc/web/state.h"

namespace pc {

using web::machine;

static_assert(sizeof machine.video / sizeof machine.video[0] > UINT16_MAX / 2);

// Written for every cell before every key: no test of the offset, which the segment holds.
void poke_video(uint16_t offset, uint16_t cell) {
    machine.video[offset / 2] = cell;
}

void poke_video_run(uint16_t offset, const uint8_t* characters, uint16_t count, uint16_t cells,
                    uint8_t attribute) {
    write_video_run(machine.video, offset, characters, count, cells, attribute);
}

void bios_set_cursor(uint8_t row, uint8_t column) {
    machine.cursor = {row, column};
}

void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    scroll_video_up(machine.video, lines, attribute, top, left, bottom, right);
}

}  // namespace pc
