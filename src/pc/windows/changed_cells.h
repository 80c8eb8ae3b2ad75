#pragma once
// Which cells of video memory the console must be sent, and in what form: pure functions of
// plain arrays, so that they can be tested without a console.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc::windows {

// Rows and columns from 0, both ends included; empty when top > bottom.
struct CellRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    bool empty() const { return top > bottom; }
    int16_t width() const { return static_cast<int16_t>(right - left + 1); }
    int16_t height() const { return static_cast<int16_t>(bottom - top + 1); }
};

constexpr CellRect whole_screen{0, 0, screen_rows - 1, screen_columns - 1};

// The smallest rectangle holding every screen cell in which `video` differs from `shown`.
CellRect changed_cells(const uint16_t* shown, const uint16_t* video);

// The rectangle's cells of video memory as the console takes them, row by row: the code page
// 437 glyph in Unicode, and the PC's attribute byte, whose colour bits the console shares.
void console_cells(const uint16_t* video, CellRect rect, CHAR_INFO* out);

}  // namespace pc::windows
