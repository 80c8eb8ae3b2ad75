#pragma once
// The video BIOS's scroll (interrupt 10h, function 06h) over a machine's copy of video memory.
#include <cstdint>

namespace pc {

// As the BIOS does it: the window (rows top..bottom, columns left..right, from 0, cut to the
// screen) moves up by `lines`; the rows that come free are blanks in `attribute`. AL = 0, or
// more lines than the window has, blanks the whole window.
void scroll_video_up(uint16_t* video, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                     uint8_t bottom, uint8_t right);

}  // namespace pc
