#pragma once
// What the screen holds before a program runs in a DOS test: a letter in yellow on blue in
// every cell, an attribute the viewer never writes, and the cursor at row 12, column 40, where
// the viewer never puts it. A cell or cursor still like this was left alone by the program.
#include <cstdint>

#include "pc/pc_facts.h"

namespace dos_screen {

constexpr uint16_t fill_cell(uint16_t index) {
    return static_cast<uint16_t>(0x1E00 | ('A' + index % 26));
}

constexpr uint8_t fill_cursor_row = 11;  // from 0, as the BIOS counts
constexpr uint8_t fill_cursor_column = 39;

// The bytes of video memory at B800:0000, then the cursor's row and column.
constexpr uint16_t dump_bytes = pc::video_bytes + 2;

}  // namespace dos_screen
