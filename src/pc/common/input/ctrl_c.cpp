#include "pc/common/input/ctrl_c.h"

#include "pc/machine.h"

namespace pc {

bool is_ctrl_c(ConsoleCodes& codes, uint8_t code) {
    const bool scan = codes.scan_next;
    codes.scan_next = !scan && code == extended_key;
    return !scan && code == ctrl_c;
}

void end_at_ctrl_c(Position cursor) {
    auto offset = static_cast<uint16_t>(cursor.row * row_bytes + cursor.column * 2);
    // At the last column the C goes to the start of the next row, as DOS's echo wraps.
    for (const char* glyph = "^C"; *glyph != 0 && offset < video_bytes; ++glyph) {
        poke_video(offset, static_cast<uint16_t>(text_attribute << 8 | *glyph));
        offset = static_cast<uint16_t>(offset + 2);
    }
    bios_scroll_up(1, text_attribute, 0, 0, screen_rows - 1, screen_columns - 1);
    bios_set_cursor(screen_rows - 1, 0);
    dos_exit(interrupted_exit_code);
}

}  // namespace pc
