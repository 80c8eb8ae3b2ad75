#pragma once
// The console line that the search prompt reads: typed into, edited and echoed into video
// memory as DOS's console input does, on the one row the cursor stands on. Every machine whose
// keys are typed by hand drives it with the keys it reads.
#include <cstdint>

#include "pc/common/input/key.h"
#include "pc/pc_facts.h"

namespace pc {

struct PromptLine {
    uint8_t bytes[longest_console_line];
    uint8_t length;
    uint8_t limit;    // at most longest_console_line
    Position origin;  // where the echo starts; it runs to the end of that row
    bool echo;        // false on the status bar's row, which the echo never touches
};

enum class EditResult : uint8_t {
    editing,
    entered,  // Enter: the line is complete
    ended,    // Ctrl-Z: the input has ended for the rest of the run
};

// An empty line whose echo starts at the cursor, for a reader's buffer of `capacity` bytes.
PromptLine start_line(Position cursor, uint16_t capacity);

EditResult edit_line(PromptLine& line, Key key);

// Writes the echo field into the cells of the origin's row (`row` holds that row's cells, from
// column 0) and gives the cursor: the tail of a line longer than the field, the rest blank.
Position draw_line(const PromptLine& line, uint16_t* row);

// The entered line as DOS's text mode gives it: its bytes and an LF. Gives the count.
int16_t take_line(const PromptLine& line, uint8_t* buffer);

}  // namespace pc
