// dos_read_line: the prompt's line, typed and edited at the cursor with the page's keys, as
// DOS's console input does it. The page learns when a line starts and ends: while it is open,
// the line's editing keys are its own, and a phone's keyboard types into it.
#include <emscripten/emscripten.h>

#include "pc/common/input/typed_line.h"
#include "pc/common/video/video_memory.h"
#include "pc/machine.h"
#include "pc/web/calls.h"

EM_JS(void, js_line_open, (bool open), { Module.lineOpen(open); });

namespace pc {

// The page's keys never run out: a run ends at Ctrl-C or ESC.
bool next_line_key(Key& key) {
    key = web::next_key();
    return true;
}

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    js_line_open(true);
    const int16_t count = read_typed_line(buffer, capacity, video_memory.cursor);
    js_line_open(false);
    return count;
}

}  // namespace pc
