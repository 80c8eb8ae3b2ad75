// dos_read_line: the prompt's line, typed and edited at the cursor on a terminal, or read from a
// redirected standard input in DOS's text mode.
#include "pc/common/input/prompt_line.h"
#include "pc/common/input/text_line.h"
#include "pc/common/video/video_memory.h"
#include "pc/machine.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

int16_t end_lines() {
    machine.lines_ended = true;
    return -1;
}

int16_t typed_line(uint8_t* buffer, uint16_t capacity) {
    enter_raw_mode();
    PromptLine line = start_line(video_memory.cursor, capacity);
    for (;;) {
        video_memory.cursor = draw_line(line, video_memory.cells + row_start(line.origin.row));
        Key key{};
        // A terminal that hung up gives the empty term; the next key read then ends the run.
        if (!next_terminal_key(key)) break;
        const EditResult result = edit_line(line, key);
        if (result == EditResult::editing) continue;
        video_memory.cursor = line.origin;  // as a CR would leave it: a further line starts there
        if (result == EditResult::ended) return end_lines();
        return take_line(line, buffer);
    }
    video_memory.cursor = line.origin;
    return end_lines();
}

int16_t text_line(uint8_t* buffer, uint16_t capacity) {
    TextLine line = start_text_line(buffer, capacity);
    for (;;) {
        while (pending_bytes() == 0 && !machine.input.ended) wait_for_input(-1);
        if (pending_bytes() == 0) break;
        const TextStep step = add_text_byte(line, pending_input()[0]);
        consume_input(1);
        if (step == TextStep::line_done) return line.count;
        if (step == TextStep::input_ends) {
            machine.lines_ended = true;
            break;
        }
    }
    const int16_t count = finish_text_line(line);
    return count >= 0 ? count : end_lines();
}

}  // namespace

}  // namespace pc::terminal

namespace pc {

using terminal::machine;

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (machine.lines_ended) return -1;
    if (machine.keys_from_terminal) return terminal::typed_line(buffer, capacity);
    terminal::present();
    return terminal::text_line(buffer, capacity);
}

}  // namespace pc
