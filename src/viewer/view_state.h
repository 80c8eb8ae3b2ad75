#pragma once
#include <cstdint>

// Where the next video cell goes: segment and byte offset, as the PC addresses the screen.
struct FarPointer {
    uint16_t offset;
    uint16_t segment;
};

// The one program-wide state. It starts zeroed with the process and lives until it ends.
// Between commands: text_begin <= page_top <= text_end, and search_pos, once set, lies in the
// text too.
struct ViewState {
    const uint8_t* text_begin;  // first byte of the text buffer and of the text
    FarPointer video_pos;       // next cell to be written
    int16_t search_found;       // result of the last find_next; 'l' acts only while non-zero
    const uint8_t* text_end;    // one past the last byte of the text
    const uint8_t* page_top;    // first byte of the line on text row 1
    int16_t top_line;           // the line number the status bar shows: a running count
    const uint8_t* search_pos;  // where the next find_next goes on
};

extern ViewState view;

// A signed 16-bit count that wraps at its ends, as the PC's arithmetic does.
inline int16_t wrapped_add(int16_t value, int16_t delta) {
    return static_cast<int16_t>(static_cast<uint16_t>(value) + static_cast<uint16_t>(delta));
}
