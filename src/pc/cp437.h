#pragma once
// Code page 437, the PC's character set, as Unicode: how a terminal shows a byte of video
// memory, and which byte a typed character stands for.
#include <cstdint>

namespace pc {

extern const char32_t cp437_glyph[256];

// The byte whose glyph is code_point (printable ASCII as itself), or -1 when there is none.
int16_t cp437_byte(char32_t code_point);

}  // namespace pc
