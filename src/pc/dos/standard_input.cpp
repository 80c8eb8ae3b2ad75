// Keys and lines from standard input, which DOS takes from the keyboard or from a redirected
// file, each read in its own way.
#include "pc/common/input/ctrl_c.h"
#include "pc/common/input/text_line.h"
#include "pc/common/input/typed_line.h"
#include "pc/dos/dos_call.h"
#include "pc/dos/video.h"
#include "pc/machine.h"

namespace {

constexpr uint16_t standard_input = 0;

// Bits of the device word that IOCTL function 4400h gives for a handle.
constexpr uint16_t is_device = 0x80;
constexpr uint16_t is_console_input = 0x01;

// What the machine knows of standard input for the rest of the run.
struct StandardInput {
    bool checked;  // whether DOS has been asked what it is
    bool console;  // the keyboard itself, not a file or another device
    pc::ConsoleCodes codes;
};

StandardInput input;

bool is_console() {
    if (!input.checked) {
        pc::dos::Registers r{0x4400, standard_input, 0, 0};
        const bool failed = pc::dos::call_dos(r);
        input.console =
            !failed && (r.dx & (is_device | is_console_input)) == (is_device | is_console_input);
        input.checked = true;
    }
    return input.console;
}

}  // namespace

namespace pc {

// Where DOS checks for Ctrl-C at function 08h, as MS-DOS does, it ends the program before the
// 03h comes back; DOSBox hands the 03h over, and the run ends here instead.
uint8_t dos_read_key() {
    dos::Registers r{0x0800, 0, 0, 0};
    dos::call_dos(r);
    const auto code = static_cast<uint8_t>(r.ax);
    if (is_console() && is_ctrl_c(input.codes, code)) end_at_ctrl_c(dos::cursor_position());
    return code;
}

// One byte through function 3Fh, -1 at the end. One at a time, because a block read from a
// redirected file would take the key codes behind the line along, and function 08h would find
// them gone. DOS hands a file's bytes over raw; the text-mode rules are the line reader's.
int16_t next_input_byte() {
    uint8_t byte = 0;
    dos::Registers r{0x3F00, standard_input, 1, dos::near_offset(&byte)};
    if (dos::call_dos(r) || r.ax == 0) return -1;
    return byte;
}

// DOS's own line input of the console takes ESC into the line and lets the echo run over the
// status bar, so the console's line is edited here, from its keys.
int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    if (!is_console()) return read_text_line(buffer, capacity);
    return read_typed_line(buffer, capacity, dos::cursor_position());
}

}  // namespace pc
