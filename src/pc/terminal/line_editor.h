#pragma once
// The console line that the search prompt reads: typed into, edited and echoed into video
// memory as DOS's console input does, on the one row the cursor stands on.
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/screen.h"

namespace pc::terminal {

// DOS's console line: 127 bytes, the CR that ends it not counted.
constexpr uint8_t longest_line = 127;

struct LineEditor {
    uint8_t bytes[longest_line];
    uint8_t length;
    uint8_t limit;      // at most longest_line
    Position origin;    // where the echo starts; it runs to the end of that row
    bool echo;          // false on the status bar's row, which the echo never touches
};

enum class EditResult : uint8_t {
    editing,
    entered,    // Enter: the line is complete
    ended,      // Ctrl-Z: the input has ended for the rest of the run
};

// An empty line whose echo starts at the cursor.
LineEditor start_line(Position cursor, uint16_t capacity);

EditResult edit_line(LineEditor& line, Key key);

// Writes the echo field into video memory (cells from 0, row-major) and gives the cursor: the
// tail of a line longer than the field, the rest of the field blank.
Position draw_line(const LineEditor& line, uint16_t* video);

}  // namespace pc::terminal
