// dos_read_line: the prompt's line, typed and edited at the cursor in the console, or read from
// a redirected standard input in DOS's text mode.
#include "pc/common/input/prompt_line.h"
#include "pc/common/input/text_line.h"
#include "pc/common/video/video_memory.h"
#include "pc/machine.h"
#include "pc/windows/calls.h"
#include "pc/windows/changed_cells.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

int16_t end_lines() {
    machine.lines_ended = true;
    return -1;
}

// Not a cooked console read, which does not end on Ctrl-Z: the line editor every machine
// shares, with the echo on the cursor's row of video memory.
int16_t typed_line(uint8_t* buffer, uint16_t capacity) {
    PromptLine line = start_line(video_memory.cursor, capacity);
    for (;;) {
        video_memory.cursor = draw_line(line, video_memory.cells + row_start(line.origin.row));
        Key key{};
        // A console that is gone gives the empty term; the next key read then ends the run.
        if (!next_console_key(key)) break;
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
    while (file_byte_waiting()) {
        const TextStep step = add_text_byte(line, take_file_byte());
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

}  // namespace pc::windows

namespace pc {

using windows::machine;

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (machine.lines_ended) return -1;
    if (machine.keys_from_console) return windows::typed_line(buffer, capacity);
    windows::present();
    return windows::text_line(buffer, capacity);
}

}  // namespace pc
