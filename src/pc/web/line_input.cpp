// dos_read_line: the prompt's line, typed and edited at the cursor with the page's keys, as
// DOS's console input does it. The page learns when a line starts and ends: while it is open,
// the line's editing keys are its own, and a phone's keyboard types into it.
#include <emscripten/emscripten.h>

#include "pc/machine.h"
#include "pc/prompt_line.h"
#include "pc/web/web.h"
#include "pc/web/web_state.h"

EM_JS(void, js_line_open, (bool open), { Module.lineOpen(open); });

namespace pc {

using web::machine;

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (machine.lines_ended) return -1;
    PromptLine line = start_line(machine.cursor, capacity);
    js_line_open(true);
    for (;;) {
        machine.cursor = draw_line(line, machine.video + line.origin.row * screen_columns);
        const EditResult result = edit_line(line, web::next_key());
        if (result == EditResult::editing) continue;
        js_line_open(false);
        machine.cursor = line.origin;  // as a CR would leave it: a further line starts there
        if (result == EditResult::entered) return take_line(line, buffer);
        machine.lines_ended = true;
        return -1;
    }
}

}  // namespace pc
