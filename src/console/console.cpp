#include "console/console.h"

#include "pc/machine.h"
#include "viewer/view_state.h"

void set_video_pos(uint16_t offset) {
    view.video_pos.segment = pc::video_segment;
    view.video_pos.offset = offset;
}

void move_video_pos(int16_t cells) {
    view.video_pos.offset = static_cast<uint16_t>(view.video_pos.offset + cells * 2);
}

void put_run(const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute) {
    pc::poke_video_run(view.video_pos.offset, characters, count, cells, attribute);
    move_video_pos(static_cast<int16_t>(cells));
}

void put_string(const char* text, uint8_t attribute) {
    uint16_t length = 0;
    while (text[length] != 0) ++length;
    put_run(reinterpret_cast<const uint8_t*>(text), length, length, attribute);
}

void set_cursor(int16_t column, int16_t row) {
    pc::bios_set_cursor(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
}

void scroll_screen_up() {
    // The whole screen, counted from 0 as the BIOS counts.
    pc::bios_scroll_up(1, pc::text_attribute, 0, 0, pc::screen_rows - 1, pc::screen_columns - 1);
}

uint8_t read_key() {
    return pc::dos_read_key();
}
