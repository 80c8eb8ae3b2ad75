// dos_read_line: the prompt's line, typed and edited at the cursor in the console, or read from
// a redirected standard input in DOS's text mode. Not a cooked console read, which does not end
// on Ctrl-Z: the line editor every machine shares, with the echo on the cursor's row of video
// memory.
#include "pc/common/input/text_line.h"
#include "pc/common/input/typed_line.h"
#include "pc/common/video/video_memory.h"
#include "pc/machine.h"
#include "pc/windows/calls.h"
#include "pc/windows/state.h"

namespace pc {

using windows::machine;

// A console that is gone gives the empty term; the next key read then ends the run.
bool next_line_key(Key& key) {
    return windows::next_console_key(key);
}

int16_t next_input_byte() {
    if (!windows::file_byte_waiting()) return -1;
    return windows::take_file_byte();
}

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (line_input.ended) return -1;
    if (machine.keys_from_console) return read_typed_line(buffer, capacity, video_memory.cursor);
    windows::present();
    return read_text_line(buffer, capacity);
}

}  // namespace pc
