#pragma once
// The PC text console: cells in video memory, the cursor and the scroll through the video
// BIOS, key and line input through DOS.
#include <cstdint>

#include "pc/pc_facts.h"

// Byte offset of the cell at row, column (both from 1).
constexpr uint16_t cell_offset(uint16_t row, uint16_t column) {
    return static_cast<uint16_t>((row - 1) * pc::row_bytes + (column - 1) * 2);
}

void set_video_pos(uint16_t offset);
void move_video_pos(int16_t cells);

// `cells` cells at video_pos, all in one attribute: the `count` bytes of `characters`, then
// blanks. video_pos then stands behind the last of them.
void put_run(const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute);

// Each byte of the zero-terminated text becomes one cell from video_pos on; nothing is clipped.
void put_string(const char* text, uint8_t attribute);

void set_cursor(int16_t column, int16_t row);
void scroll_screen_up();
uint8_t read_key();

// One word of standard input (runs of bytes other than 09h-0Dh and 20h), at most capacity - 1
// bytes and a terminator. What follows the word on its line waits for the next call. Empty once
// the input has ended.
void read_word(char* buffer, uint16_t capacity);
