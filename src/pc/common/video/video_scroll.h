#pragma once
// Interrupt 10h, function 06h, on a machine's own copy of video memory.
#include <cstdint>

namespace pc {

// Scrolls the window (rows top..bottom, columns left..right, from 0) of the 80-column screen in
// `video` up by `lines`, filling the rows that come free with blanks in `attribute`. As the
// BIOS does it: AL = 0, or more lines than the window has, blanks the whole window, and a
// window reaching past the screen stops at its edge.
void scroll_video_up(uint16_t* video, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                     uint8_t bottom, uint8_t right);

}  // namespace pc
