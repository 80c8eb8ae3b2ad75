#pragma once
// What the terminal is known to show, and the frame that brings it to what video memory holds:
// plain structs that the renderer works on, so that it can be driven without a terminal.
#include <cstddef>
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc::terminal {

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
};

// A terminal nothing has been sent to: neither its cells, nor its colours, nor its cursor known.
Front fresh_front();

// After a stop, once the terminal was handed back and the shell had it: its cursor shown, as
// the hand-back left it, and nothing else known of what it shows. The next frame clears it and
// sends everything; until then the cells, colours and cursor place are not looked at.
void forget_front(Front& front);

// One frame of terminal output, built in full before it is written at once.
struct FrameBuffer {
    static constexpr std::size_t capacity = 65536;
    std::size_t length;  // before the bytes: beside the few of them a frame uses
    char bytes[capacity];
};

}  // namespace pc::terminal
