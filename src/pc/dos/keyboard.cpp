// read_key: function 08h, the PC's keys as DOS gives them, from the keyboard or a file.
#include "pc/common/input/ctrl_c.h"
#include "pc/dos/calls.h"
#include "pc/dos/dos_call.h"
#include "pc/dos/state.h"
#include "pc/machine.h"

namespace pc {

// Where DOS checks for Ctrl-C at function 08h, as MS-DOS does, it ends the program before the
// 03h comes back; DOSBox hands the 03h over, and the run ends here instead.
uint8_t dos_read_key() {
    dos::Registers r{0x0800, 0, 0, 0};
    dos::call_dos(r);
    const auto code = static_cast<uint8_t>(r.ax);
    if (dos::console_input() && is_ctrl_c(dos::machine.codes, code))
        end_at_ctrl_c(dos::cursor_position());
    return code;
}

}  // namespace pc
