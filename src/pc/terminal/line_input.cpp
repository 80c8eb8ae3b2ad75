// dos_read_line: the prompt's line, typed and edited at the cursor on a terminal, or read from a
// redirected standard input in DOS's text mode.
#include "pc/common/input/text_line.h"
#include "pc/common/input/typed_line.h"
#include "pc/common/video/video_memory.h"
#include "pc/machine.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc {

using terminal::machine;

// A terminal that hung up gives the empty term; the next key read then ends the run.
bool next_line_key(Key& key) {
    return terminal::next_terminal_key(key);
}

int16_t next_input_byte() {
    while (terminal::pending_bytes() == 0 && !machine.input.ended) terminal::wait_for_input(-1);
    if (terminal::pending_bytes() == 0) return -1;
    const uint8_t byte = terminal::pending_input()[0];
    terminal::consume_input(1);
    return byte;
}

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (line_input.ended) return -1;
    if (machine.keys_from_terminal) {
        terminal::enter_raw_mode();
        return read_typed_line(buffer, capacity, video_memory.cursor);
    }
    terminal::present();
    return read_text_line(buffer, capacity);
}

}  // namespace pc
