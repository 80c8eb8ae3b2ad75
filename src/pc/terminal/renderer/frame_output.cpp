#include "pc/terminal/renderer/frame_output.h"

#include <cstring>

#include "pc/common/input/cp437.h"
#include "pc/terminal/renderer/sequences.h"

namespace pc::terminal {

namespace {

// The bytes whose glyphs Unicode's East Asian Width data classes as ambiguous (A), one bit per
// byte: 19 of the symbols for 01h-1Fh and 93 glyphs of 80h-FFh, the box and block glyphs, the
// Greek letters, ü and ß among them.
constexpr uint64_t ambiguous_bits[4] = {
    0x00000000FF343AE8,  // 00h-3Fh
    0x0000000000000000,  // 40h-7Fh
    0xFFFE39CF00A62526,  // 80h-BFh
    0x7DCFFFBFBFFFFFFF,  // C0h-FFh
};

constexpr Glyph encode(uint8_t character) {
    const char32_t code = cp437_glyph[character];
    Glyph glyph{};
    if (code < 0x80) {
        glyph.bytes[0] = static_cast<char>(code);
        glyph.length = 1;
    } else if (code < 0x800) {
        glyph.bytes[0] = static_cast<char>(0xC0 | (code >> 6));
        glyph.bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
        glyph.length = 2;
    } else {
        glyph.bytes[0] = static_cast<char>(0xE0 | (code >> 12));
        glyph.bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        glyph.bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
        glyph.length = 3;
    }
    glyph.ambiguous = ((ambiguous_bits[character / 64] >> (character % 64)) & 1) != 0;
    return glyph;
}

constexpr GlyphTable encode_all() {
    GlyphTable table{};
    for (int character = 0; character < 256; ++character) {
        table.of[character] = encode(static_cast<uint8_t>(character));
    }
    return table;
}

// A sequence is put together where it stands, through a pointer of its own, and goes into the
// frame with one test of the frame's room for all of it: in the frame itself where the longest
// sequence fits, else aside, and then what fits of it, as append_byte drops what does not.
constexpr std::size_t longest_sequence = 24;

char* put(char* at, char byte) {
    *at = byte;
    return at + 1;
}

template <std::size_t size>
char* put(char* at, const char (&text)[size]) {
    std::memcpy(at, text, size - 1);
    return at + size - 1;
}

// Numbers of one or two digits, which are nearly all, without the loop.
char* put_number(char* at, int value) {
    if (value < 10) return put(at, static_cast<char>('0' + value));
    if (value < 100) {
        at = put(at, static_cast<char>('0' + value / 10));
        return put(at, static_cast<char>('0' + value % 10));
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) at = put(at, digits[--count]);
    return at;
}

// `build` writes the sequence from the place it is given and gives where the sequence ends.
template <typename Build>
void append_sequence(FrameBuffer& out, Build build) {
    char aside[longest_sequence];
    const std::size_t room = FrameBuffer::capacity - out.length;
    char* const start = room >= longest_sequence ? out.bytes + out.length : aside;
    const auto length = static_cast<std::size_t>(build(start) - start);
    if (start == aside) {
        const std::size_t taken = length < room ? length : room;
        std::memcpy(out.bytes + out.length, aside, taken);
        out.length += taken;
        return;
    }
    out.length += length;
}

// The PC's colour numbers (blue 1, green 2, red 4) in the terminal's order (red 1, green 2,
// blue 4); the high bit of each nibble picks the bright half of the 16 colours.
constexpr int terminal_colour(int pc_colour) {
    constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[pc_colour & 7];
}

// The terminal's number for a PC colour: 30-37 or 90-97 for the foreground, 40-47 or 100-107
// for the background, written as its digits without a division.
char* put_colour(char* at, int pc_colour, char normal_tens) {
    const auto unit = static_cast<char>('0' + terminal_colour(pc_colour));
    if ((pc_colour & 8) == 0) {
        at = put(at, normal_tens);
    } else if (normal_tens == '3') {
        at = put(at, '9');
    } else {
        at = put(at, "10");
    }
    return put(at, unit);
}

// The plain characters, which runs send eight at a time without the table, are exactly those
// whose glyph is their own byte, one cell wide.
constexpr bool plain_is_its_own_glyph() {
    for (int character = first_plain; character <= last_plain; ++character) {
        const Glyph glyph = encode(static_cast<uint8_t>(character));
        if (glyph.length != 1 || glyph.ambiguous || glyph.bytes[0] != character) return false;
    }
    return true;
}
static_assert(plain_is_its_own_glyph());

}  // namespace

constinit const GlyphTable glyphs = encode_all();

void append_byte(FrameBuffer& out, char byte) {
    if (out.length < FrameBuffer::capacity) out.bytes[out.length++] = byte;
}

void append_text(FrameBuffer& out, const char* text) {
    for (const char* p = text; *p != 0; ++p) append_byte(out, *p);
}

int cursor_position_length(Position at) {
    const auto digits = [](int value) { return value >= 10 ? 2 : 1; };
    if (at.row == 0 && at.column == 0) return 3;
    return 3 + digits(at.row + 1) + (at.column > 0 ? 1 + digits(at.column + 1) : 0);
}

void append_cursor_position(FrameBuffer& out, Position at) {
    append_sequence(out, [at](char* next) {
        next = put(next, sequences::introducer);
        if (at.row != 0 || at.column != 0) {
            next = put_number(next, at.row + 1);
            if (at.column > 0) next = put_number(put(next, ';'), at.column + 1);
        }
        return put(next, sequences::cursor_position);
    });
}

int cursor_column_length(int column) {
    return column == 0 ? 3 : column < 9 ? 4 : column < 99 ? 5 : 6;
}

void append_cursor_column(FrameBuffer& out, int column) {
    append_sequence(out, [column](char* next) {
        next = put(next, sequences::introducer);
        if (column > 0) next = put_number(next, column + 1);
        return put(next, sequences::cursor_column);
    });
}

void append_colours(FrameBuffer& out, uint8_t attribute) {
    append_sequence(out, [attribute](char* next) {
        next = put_colour(put(next, sequences::introducer), attribute & 0x0F, '3');
        next = put_colour(put(next, ';'), attribute >> 4, '4');
        return put(next, sequences::colours);
    });
}

void append_scroll_region(FrameBuffer& out, int top, int bottom) {
    append_sequence(out, [top, bottom](char* next) {
        next = put_number(put(next, sequences::introducer), top + 1);
        next = put_number(put(next, ';'), bottom + 1);
        return put(next, sequences::scroll_region);
    });
}

void append_erase_characters(FrameBuffer& out, int count) {
    append_sequence(out, [count](char* next) {
        return put(put_number(put(next, sequences::introducer), count),
                   sequences::erase_characters);
    });
}

void append_line_change(FrameBuffer& out, char command, int count) {
    append_sequence(out, [command, count](char* next) {
        next = put(next, sequences::introducer);
        if (count > 1) next = put_number(next, count);
        return put(next, command);
    });
}

}  // namespace pc::terminal
