#include "console/console.h"
#include "console/stdin_line.h"
#include "pc/machine.h"

StdinLine stdin_line;

namespace {

bool line_used_up() {
    return stdin_line.next >= stdin_line.length;
}

// Makes a byte available, reading a further line when the current one is used up; false once
// the input has ended.
bool fill() {
    while (line_used_up()) {
        if (stdin_line.ended) return false;
        int16_t count = pc::dos_read_line(stdin_line.bytes, StdinLine::capacity);
        if (count < 0) {
            stdin_line.ended = true;
            return false;
        }
        stdin_line.length = count;
        stdin_line.next = 0;
    }
    return true;
}

bool is_separator(uint8_t byte) {
    return byte == pc::blank || (byte >= pc::tab && byte <= pc::carriage_return);
}

}  // namespace

void read_word(char* buffer, uint16_t capacity) {
    while (fill() && is_separator(stdin_line.bytes[stdin_line.next])) ++stdin_line.next;
    uint16_t stored = 0;
    // The end of a line ends a word too; the reader never waits for more input inside a word.
    while (!line_used_up() && !is_separator(stdin_line.bytes[stdin_line.next])) {
        if (stored + 1 < capacity)
            buffer[stored++] = static_cast<char>(stdin_line.bytes[stdin_line.next]);
        ++stdin_line.next;
    }
    buffer[stored] = 0;
}
