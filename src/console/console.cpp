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

void put_cell(uint8_t character, uint8_t attribute) {
    pc::poke_video(view.video_pos.offset, static_cast<uint16_t>(attribute << 8 | character));
    view.video_pos.offset = static_cast<uint16_t>(view.video_pos.offset + 2);
}

void put_cell_at(uint16_t row_start, uint16_t column, uint8_t character, uint8_t attribute) {
    pc::poke_video(static_cast<uint16_t>(row_start + column * 2),
                   static_cast<uint16_t>(attribute << 8 | character));
}

void put_string(const char* text, uint8_t attribute) {
    for (const char* p = text; *p != 0; ++p) {
        put_cell(static_cast<uint8_t>(*p), attribute);
    }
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
