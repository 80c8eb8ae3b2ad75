#include "console/console.h"
#include "console/input_buffer.h"
#include "pc/machine.h"

LineBuffer console_input;

namespace {

bool line_used_up() {
    return console_input.next >= console_input.length;
}

// Makes a byte available, reading a further line when the current one is used up; false once
// the input has ended.
bool fill() {
    while (line_used_up()) {
        if (console_input.ended) return false;
        int16_t count = pc::dos_read_line(console_input.bytes, LineBuffer::capacity);
        if (count < 0) {
            console_input.ended = true;
            return false;
        }
        console_input.length = count;
        console_input.next = 0;
    }
    return true;
}

bool is_separator(uint8_t byte) {
    return byte == pc::blank || (byte >= pc::tab && byte <= pc::carriage_return);
}

}  // namespace

void read_word(char* buffer, uint16_t capacity) {
    while (fill() && is_separator(console_input.bytes[console_input.next])) ++console_input.next;
    uint16_t stored = 0;
    // The end of a line ends a word too; the reader never waits for more input inside a word.
    while (!line_used_up() && !is_separator(console_input.bytes[console_input.next])) {
        if (stored + 1 < capacity)
            buffer[stored++] = static_cast<char>(console_input.bytes[console_input.next]);
        ++console_input.next;
    }
    buffer[stored] = 0;
}
