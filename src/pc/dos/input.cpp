// Standard input, which DOS takes from the keyboard or from a redirected file: what it is, and
// its bytes one at a time.
#include "pc/common/input/text_line.h"
#include "pc/dos/calls.h"
#include "pc/dos/dos_call.h"
#include "pc/dos/state.h"

namespace pc::dos {

namespace {

constexpr uint16_t standard_input = 0;

// Bits of the device word that IOCTL function 4400h gives for a handle.
constexpr uint16_t is_device = 0x80;
constexpr uint16_t is_console_input = 0x01;

}  // namespace

bool console_input() {
    if (!machine.input_checked) {
        Registers r{0x4400, standard_input, 0, 0};
        const bool failed = call_dos(r);
        machine.console_input =
            !failed && (r.dx & (is_device | is_console_input)) == (is_device | is_console_input);
        machine.input_checked = true;
    }
    return machine.console_input;
}

}  // namespace pc::dos

namespace pc {

// One byte through function 3Fh, -1 at the end. One at a time, because a block read from a
// redirected file would take the key codes behind the line along, and function 08h would find
// them gone. DOS hands a file's bytes over raw; the text-mode rules are the line reader's.
int16_t next_input_byte() {
    uint8_t byte = 0;
    dos::Registers r{0x3F00, dos::standard_input, 1, dos::near_offset(&byte)};
    if (dos::call_dos(r) || r.ax == 0) return -1;
    return byte;
}

}  // namespace pc
