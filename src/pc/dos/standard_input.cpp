// Keys and lines from standard input, which DOS takes from the keyboard or from a redirected
// file alike.
#include "pc/dos/dos_call.h"
#include "pc/machine.h"
#include "pc/text_line.h"

namespace {

constexpr uint16_t standard_input = 0;

// Set by the end of standard input or a 1Ah: no line comes any more for the rest of the run.
bool input_ended;

// One byte through function 3Fh, -1 at the end. One at a time, because a block read from a
// redirected file would take the key codes behind the line along, and function 08h would find
// them gone; on the console DOS keeps the rest of a typed line for the next call anyway.
int16_t read_input_byte() {
    uint8_t byte = 0;
    pc::dos::Registers r{0x3F00, standard_input, 1, pc::dos::near_offset(&byte)};
    if (pc::dos::call_dos(r) || r.ax == 0) return -1;
    return byte;
}

}  // namespace

namespace pc {

uint8_t dos_read_key() {
    dos::Registers r{0x0800, 0, 0, 0};
    dos::call_dos(r);
    return static_cast<uint8_t>(r.ax);
}

// DOS hands the bytes over raw; the text-mode rules (CR LF as LF, 1Ah as the end) are applied
// here.
int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (input_ended) return -1;
    TextLine line = start_text_line(buffer, capacity);
    for (int16_t byte = read_input_byte(); byte >= 0; byte = read_input_byte()) {
        const TextStep step = add_text_byte(line, static_cast<uint8_t>(byte));
        if (step == TextStep::line_done) return line.count;
        if (step == TextStep::input_ends) break;
    }
    input_ended = true;
    return finish_text_line(line);
}

}  // namespace pc
