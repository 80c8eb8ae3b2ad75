// A redirected standard input (a file or a pipe), read in blocks and taken a byte at a time by
// the key reads and the prompt's lines alike.
#include "pc/windows/calls.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

FileInput& input = machine.file;

// A pipe may give less than asked for; its end, like a file's, shows as nothing read or as an
// error (a broken pipe).
void read_more() {
    input.begin = input.end = 0;
    DWORD count = 0;
    if (ReadFile(machine.input, input.bytes, FileInput::capacity, &count, nullptr) == 0 ||
        count == 0) {
        input.ended = true;
        return;
    }
    input.end = count;
}

}  // namespace

bool file_byte_waiting() {
    if (input.begin == input.end && !input.ended) read_more();
    return input.begin < input.end;
}

uint8_t take_file_byte() {
    return input.bytes[input.begin++];
}

}  // namespace pc::windows
