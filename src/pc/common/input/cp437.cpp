/*
 * Maps a Unicode code point to its PC byte: printable ASCII directly, the rest by searching
 * cp437_glyph.
 */
#include "pc/common/input/cp437.h"

namespace pc {

int16_t cp437_byte(char32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int16_t>(code_point);
    // Starts at 1, so byte 0 is never given; the lowest matching byte wins.
    for (int16_t byte = 1; byte < 256; ++byte) {
        if (cp437_glyph[byte] == code_point) return byte;
    }
    return -1;
}

}  // namespace pc
