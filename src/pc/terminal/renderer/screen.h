#pragma once
// The PC screen as the terminal machine holds it, and what the terminal is known to show:
// plain structs that the renderer works on, so that it can be driven without a terminal.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pc/pc_facts.h"
#include "pc/terminal/renderer/plain_cells.h"

namespace pc::terminal {

// Four cells as one word, for comparing rows a word at a time.
inline uint64_t four_cells(const uint16_t* cells) {
    uint64_t word = 0;
    std::memcpy(&word, cells, sizeof word);
    return word;
}

// Whether two rows hold the same `columns` cells. Rows that differ mostly differ in their
// first four cells; a whole row of the screen is compared without a call.
inline bool same_cells(const uint16_t* a, const uint16_t* b, int columns) {
    if (columns != screen_columns) {
        return std::memcmp(a, b, static_cast<std::size_t>(columns) * sizeof(uint16_t)) == 0;
    }
    if (four_cells(a) != four_cells(b)) return false;
#if defined(__SSE2__)
    // The differences of eight cells at a time or-ed together, and looked at once.
    __m128i difference = _mm_setzero_si128();
#pragma GCC unroll 10
    for (int column = 0; column < screen_columns; column += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + column));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + column));
        difference = _mm_or_si128(difference, _mm_xor_si128(x, y));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(difference, _mm_setzero_si128())) == 0xFFFF;
#else
    uint64_t difference = 0;
    for (int column = 4; column < screen_columns; column += 4)
        difference |= four_cells(a + column) ^ four_cells(b + column);
    return difference == 0;
#endif
}

constexpr Position unknown_position{-1, -1};

struct TerminalSize {
    int rows;
    int columns;
};

// What the terminal shows, as far as this program knows: the cells it sent, the colours and
// the cursor it left. Until the first clear nothing is known.
struct Front {
    uint16_t cells[screen_cells];
    // Where each row's closing run of blanks starts (screen_columns: none, or not known): what
    // an erase there would have to clear.
    int16_t row_end[screen_rows];
    int16_t attribute;  // the colours last sent, -1 when unknown
    int16_t first_row;  // the screen row that the terminal's first row showed in the last frame
    Position cursor;    // where the terminal's cursor stands, unknown_position when unknown
    bool cursor_hidden;
    bool shown;    // the terminal has been cleared and drawn on
    bool trashed;  // after a resize or a stop: clear and send everything again
    // The line discipline may turn a CR into an LF or drop it (OCRNL, ONOCR): the cursor then
    // moves by control sequences alone.
    bool no_line_controls;
};

// One frame of terminal output, built in full before it is written at once.
struct FrameBuffer {
    static constexpr std::size_t capacity = 65536;
    std::size_t length;  // before the bytes: beside the few of them a frame uses
    char bytes[capacity];
};

}  // namespace pc::terminal
