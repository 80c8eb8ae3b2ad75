// dos_read_line: the prompt's line, typed and edited at the cursor on a terminal, or read from a
// redirected standard input in DOS's text mode.
#include "pc/machine.h"
#include "pc/terminal/line_editor.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_state.h"

namespace pc::terminal {

namespace {

constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t end_of_file = 0x1A;

int16_t end_lines() {
    term.lines_ended = true;
    return -1;
}

int16_t typed_line(uint8_t* buffer, uint16_t capacity) {
    enter_raw_mode();
    LineEditor line = start_line(term.cursor, capacity);
    for (;;) {
        term.cursor = draw_line(line, term.video);
        Key key{};
        // A terminal that hung up gives the empty term; the next key read then ends the run.
        if (!next_terminal_key(key)) break;
        const EditResult result = edit_line(line, key);
        if (result == EditResult::editing) continue;
        term.cursor = line.origin;  // as a CR would leave it: a further line starts there
        if (result == EditResult::ended) return end_lines();
        for (uint8_t i = 0; i < line.length; ++i) buffer[i] = line.bytes[i];
        buffer[line.length] = line_feed;
        return static_cast<int16_t>(line.length + 1);
    }
    term.cursor = line.origin;
    return end_lines();
}

// Waits until at least `count` bytes are there or the input has ended.
bool have_bytes(int count) {
    while (pending_bytes() < count && !term.input.ended) wait_for_input(-1);
    return pending_bytes() >= count;
}

// DOS's text mode: CR LF comes as LF, and a 1Ah ends the input for the rest of the run.
int16_t text_line(uint8_t* buffer, uint16_t capacity) {
    int16_t count = 0;
    while (have_bytes(1)) {
        const uint8_t byte = pending_input()[0];
        if (byte == end_of_file) {
            consume_input(1);
            term.lines_ended = true;
            break;
        }
        if (byte == carriage_return && have_bytes(2) && pending_input()[1] == line_feed) {
            consume_input(1);
            continue;
        }
        consume_input(1);
        if (count < capacity) buffer[count++] = byte;  // the rest of an overlong line is dropped
        if (byte == line_feed) return count;
    }
    return count > 0 ? count : end_lines();
}

}  // namespace

}  // namespace pc::terminal

namespace pc {

using terminal::term;

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (term.lines_ended) return -1;
    if (term.keys_from_terminal) return terminal::typed_line(buffer, capacity);
    terminal::present();
    return terminal::text_line(buffer, capacity);
}

}  // namespace pc
