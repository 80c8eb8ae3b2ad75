#include "pc/terminal/frame_output.h"

#include "pc/cp437.h"

namespace pc::terminal {

namespace {

void append_byte(FrameBuffer& out, char byte) {
    // The buffer holds the largest frame there is (every cell with its own cursor move and
    // colours); running over it would be a fault in the renderer, never in the input.
    if (out.length < FrameBuffer::capacity) out.bytes[out.length++] = byte;
}

void append_number(FrameBuffer& out, int value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) append_byte(out, digits[--count]);
}

// The PC's colour numbers (blue 1, green 2, red 4) in the terminal's order (red 1, green 2,
// blue 4); the high bit of each nibble picks the bright half of the 16 colours.
int terminal_colour(int pc_colour) {
    constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[pc_colour & 7];
}

void append_colour(FrameBuffer& out, int pc_colour, int normal_base, int bright_base) {
    append_number(out, ((pc_colour & 8) != 0 ? bright_base : normal_base) + terminal_colour(pc_colour));
}

}  // namespace

void append_text(FrameBuffer& out, const char* text) {
    for (const char* p = text; *p != 0; ++p) append_byte(out, *p);
}

int cursor_position_length(Position at) {
    const auto digits = [](int value) { return value >= 10 ? 2 : 1; };
    if (at.row == 0 && at.column == 0) return 3;
    return 3 + digits(at.row + 1) + (at.column > 0 ? 1 + digits(at.column + 1) : 0);
}

int glyph_length(uint8_t character) {
    const char32_t glyph = cp437_glyph[character];
    return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : 3;
}

void append_cursor_position(FrameBuffer& out, Position at) {
    append_text(out, "\x1b[");
    if (at.row == 0 && at.column == 0) {
        append_byte(out, 'H');
        return;
    }
    append_number(out, at.row + 1);
    if (at.column > 0) {
        append_byte(out, ';');
        append_number(out, at.column + 1);
    }
    append_byte(out, 'H');
}

void append_colours(FrameBuffer& out, uint8_t attribute) {
    append_text(out, "\x1b[");
    append_colour(out, attribute & 0x0F, 30, 90);
    append_byte(out, ';');
    append_colour(out, attribute >> 4, 40, 100);
    append_byte(out, 'm');
}

// Every byte goes out as the UTF-8 of its code page 437 glyph, so that no byte of video memory
// can reach the terminal as a control code.
void append_glyph(FrameBuffer& out, uint8_t character) {
    const char32_t glyph = cp437_glyph[character];
    if (glyph < 0x80) {
        append_byte(out, static_cast<char>(glyph));
    } else if (glyph < 0x800) {
        append_byte(out, static_cast<char>(0xC0 | (glyph >> 6)));
        append_byte(out, static_cast<char>(0x80 | (glyph & 0x3F)));
    } else {
        append_byte(out, static_cast<char>(0xE0 | (glyph >> 12)));
        append_byte(out, static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)));
        append_byte(out, static_cast<char>(0x80 | (glyph & 0x3F)));
    }
}

void append_scroll_region(FrameBuffer& out, int top, int bottom) {
    append_text(out, "\x1b[");
    append_number(out, top + 1);
    append_byte(out, ';');
    append_number(out, bottom + 1);
    append_byte(out, 'r');
}

void append_erase_characters(FrameBuffer& out, int count) {
    append_text(out, "\x1b[");
    append_number(out, count);
    append_byte(out, 'X');
}

void append_line_change(FrameBuffer& out, char command, int count) {
    append_text(out, "\x1b[");
    if (count > 1) append_number(out, count);
    append_byte(out, command);
}

}  // namespace pc::terminal
