#pragma once
// A line of a redirected standard input in DOS's text mode, fed a byte at a time: CR LF comes
// as LF, a lone CR stays, and a 1Ah ends the input for the rest of the run. The line ends with
// its LF; at most `capacity` bytes are kept and the rest of an overlong line is dropped, so that
// the line is consumed whole and what follows it stays for the key reads.
#include <cstdint>

namespace pc {

struct TextLine {
    uint8_t* buffer;
    uint16_t capacity;
    int16_t count;
    bool after_cr;  // a CR waits for the next byte to show whether it starts a line end
};

enum class TextStep : uint8_t {
    more,        // the line goes on
    line_done,   // an LF ended it
    input_ends,  // a 1Ah: nothing more comes
};

TextLine start_text_line(uint8_t* buffer, uint16_t capacity);

TextStep add_text_byte(TextLine& line, uint8_t byte);

// At the end of the input or a 1Ah: the count of the line cut short, -1 when nothing came.
int16_t finish_text_line(TextLine& line);

// Defined by each machine whose standard input can be a file: its next byte, waiting for it;
// -1 at the end.
int16_t next_input_byte();

// What dos_read_line gives for a redirected standard input, read through next_input_byte a
// byte at a time, so that no byte past the line is taken; -1 once the input has ended. The end
// of the input and a 1Ah end the line input for the rest of the run, as line_input records.
int16_t read_text_line(uint8_t* buffer, uint16_t capacity);

}  // namespace pc
