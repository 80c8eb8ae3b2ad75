// dos_read_line: the prompt's line, typed and edited at the cursor with the page's keys, as
// DOS's console input does it. The page learns when a line starts and ends: while it is open,
// the line's editing keys are its own, and a phone's keyboard types into it.
#include <emscripten/emscripten.h>

#include "pc/common/input/prompt_line.h"
#include "pc/common/video/video_memory.h"
#include "pc/machine.h"
#include "pc/web/calls.h"
#include "pc/web/state.h"

EM_JS(void, js_line_open, (bool open), { Module.lineOpen(open); });

namespace pc {

using web::machine;

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (machine.lines_ended) return -1;
    PromptLine line = start_line(video_memory.cursor, capacity);
    js_line_open(true);
    for (;;) {
        video_memory.cursor =
            draw_line(line, video_memory.cells + line.origin.row * screen_columns);
        const EditResult result = edit_line(line, web::next_key());
        if (result == EditResult::editing) continue;
        js_line_open(false);
        video_memory.cursor = line.origin;  // as a CR would leave it: a further line starts there
        if (result == EditResult::entered) return take_line(line, buffer);
        machine.lines_ended = true;
        return -1;
    }
}

}  // namespace pc
