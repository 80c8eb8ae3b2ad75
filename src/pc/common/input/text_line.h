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

}  // namespace pc
