#pragma once
// The PC underneath the console: video memory, the video BIOS, DOS's input, file and process
// services, and the one allocation. Each platform under src/pc/ defines these functions; which
// one the program gets is decided when it is linked, so the core calls them directly.
#include <cstddef>
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc {

// One cell of the colour text buffer at B800:offset; offset is even and below video_bytes.
void poke_video(uint16_t offset, uint16_t cell);

// A run of `cells` cells from B800:offset on, all in `attribute`: the `count` bytes of
// `characters` (count <= cells), then blanks (20h). offset is even, the last cell lies below
// video_bytes, and either count may be 0.
void poke_video_run(uint16_t offset, const uint8_t* characters, uint16_t count, uint16_t cells,
                    uint8_t attribute);

// Interrupt 10h, function 02h, page 0: row and column counted from 0.
void bios_set_cursor(uint8_t row, uint8_t column);

// Interrupt 10h, function 06h: scroll the window (rows top..bottom, columns left..right, from
// 0) up by `lines`, filling the rows that come free with blanks in `attribute`.
void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right);

// Interrupt 21h, function 08h: one key code, no echo; an extended key gives 00h and then its
// scan code on the next call.
uint8_t dos_read_key();

// Standard input in text mode, one line per call: the bytes up to and including the LF that
// ends the line (CR LF arrives as LF), at most `capacity` of them, the rest of an overlong line
// dropped so that the line is consumed whole. A line cut short by the end of the input comes
// without LF. Returns the count, or -1 once the input has ended (its end, or a 1Ah byte); a
// console shows what is typed and lets it be edited first.
int16_t dos_read_line(uint8_t* buffer, uint16_t capacity);

// File services: open for reading without translation (-1 when it cannot be opened), the
// length in bytes (-1 when it cannot be told), a bounded read (the count that came; 0 at the
// end or on an error), close.
int16_t dos_open(const char* name);
int32_t dos_file_length(int16_t handle);
uint16_t dos_read(int16_t handle, uint8_t* buffer, uint16_t count);
void dos_close(int16_t handle);

// Standard output, for the start-up messages: the zero-terminated text as it stands.
void dos_write_stdout(const char* text);

// Ends the process with the exit code; open files are closed, memory released.
[[noreturn]] void dos_exit(uint8_t code);

// The text buffer, from the program's own heap; nullptr when there is no room.
uint8_t* allocate_text(uint16_t size);

}  // namespace pc
