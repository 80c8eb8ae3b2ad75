#pragma once
// Building blocks of terminal output: control sequences and glyphs appended to a frame.
#include <cstring>

#include "pc/terminal/renderer/cell_vectors.h"
#include "pc/terminal/renderer/screen.h"

namespace pc::terminal {

// How a byte of video memory goes to the terminal: the UTF-8 of its code page 437 glyph, and
// whether that glyph is of East Asian "ambiguous" width, which some terminals draw two cells
// wide.
// Eight bytes, so that the table is indexed by a shift.
struct alignas(8) Glyph {
    char bytes[4];  // the fourth byte is none of the glyph's: four bytes copy at once
    uint8_t length;
    bool ambiguous;
};

struct GlyphTable {
    Glyph of[256];
};

extern const GlyphTable glyphs;

// Every byte goes out as its glyph, so that no byte of video memory can reach the terminal as
// a control code. Runs of glyphs are written through a pointer of their own, which the
// compiler need not reload after every byte; `last` is the last place a glyph may start.
// The buffer holds the largest frame there is: running over it would be a fault in the
// renderer, never in the input.
struct GlyphOutput {
    char* next;
    char* last;

    explicit GlyphOutput(FrameBuffer& out)
        : next(out.bytes + out.length),
          last(out.bytes + FrameBuffer::capacity - sizeof(Glyph::bytes)) {}

    void put(const Glyph& glyph) {
        if (next > last) return;
        std::memcpy(next, glyph.bytes, sizeof glyph.bytes);
        next += glyph.length;
    }

    // The glyphs of `count` cells of video memory, with one test of the room for all of them:
    // those that no longer fit are dropped. Eight plain cells go as their eight bytes at once.
    void put_cells(const uint16_t* cells, int count) {
        if (next > last) return;
        const auto fit =
            static_cast<int>(static_cast<std::size_t>(last - next) / sizeof(Glyph::bytes)) + 1;
        char* to = next;
        const uint16_t* const end = cells + (count < fit ? count : fit);
        for (const uint16_t* cell = cells; cell < end;) {
            if constexpr (eight_at_once) {
                if (end - cell >= 8) {
                    const EightCells eight(cell);
                    if (eight.plain()) {
                        eight.store_characters(to);
                        to += 8;
                        cell += 8;
                        continue;
                    }
                }
            }
            const Glyph& glyph = glyphs.of[cell_character(*cell)];
            std::memcpy(to, glyph.bytes, sizeof glyph.bytes);
            to += glyph.length;
            ++cell;
        }
        next = to;
    }

    void finish(FrameBuffer& out) const { out.length = static_cast<std::size_t>(next - out.bytes); }
};

void append_byte(FrameBuffer& out, char byte);
void append_text(FrameBuffer& out, const char* text);

// Bytes that a cursor move to `at` takes.
int cursor_position_length(Position at);
void append_cursor_position(FrameBuffer& out, Position at);
// Bytes that a move to `column` of the cursor's row takes, and the move.
int cursor_column_length(int column);
void append_cursor_column(FrameBuffer& out, int column);
void append_colours(FrameBuffer& out, uint8_t attribute);
void append_scroll_region(FrameBuffer& out, int top, int bottom);  // rows from 0, inclusive
void append_erase_characters(FrameBuffer& out, int count);
void append_line_change(FrameBuffer& out, char command,
                        int count);  // sequences::insert_lines or delete_lines

}  // namespace pc::terminal
