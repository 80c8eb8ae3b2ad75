#pragma once
// Building blocks of terminal output: control sequences and glyphs appended to a frame.
#include "pc/terminal/screen.h"

namespace pc::terminal {

void append_text(FrameBuffer& out, const char* text);

// Bytes that a cursor move to `at` and the glyph of `character` take.
int cursor_position_length(Position at);
int glyph_length(uint8_t character);
void append_cursor_position(FrameBuffer& out, Position at);
void append_colours(FrameBuffer& out, uint8_t attribute);
void append_glyph(FrameBuffer& out, uint8_t character);
void append_scroll_region(FrameBuffer& out, int top, int bottom);  // rows from 0, inclusive
void append_erase_characters(FrameBuffer& out, int count);
void append_line_change(FrameBuffer& out, char command, int count);  // 'L' insert, 'M' delete

}  // namespace pc::terminal
