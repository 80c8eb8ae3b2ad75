// dos_read_line: the prompt's line. DOS's own line input of the console takes ESC into the line
// and lets the echo run over the status bar, so the console's line is edited here, from its
// keys; a redirected file is read in DOS's text mode.
#include "pc/common/input/text_line.h"
#include "pc/common/input/typed_line.h"
#include "pc/dos/calls.h"
#include "pc/machine.h"

namespace pc {

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (!dos::console_input()) return read_text_line(buffer, capacity);
    return read_typed_line(buffer, capacity, dos::cursor_position());
}

}  // namespace pc
