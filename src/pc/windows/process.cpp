// Standard output, the end of the process and the one allocation.
#include <cstdlib>
#include <cstring>

#include "pc/machine.h"
#include "pc/windows/calls.h"

namespace pc::windows {

// Every way out passes here but the console's own events (Ctrl-Break, a closed window), whose
// handler puts back the same.
void end_process(UINT code) {
    leave_screen();
    restore_console();
    ExitProcess(code);
}

}  // namespace pc::windows

namespace pc {

// To a console too, where the text lands at its cursor; a redirection takes it as it stands.
void dos_write_stdout(const char* text) {
    windows::present_cursor_only();
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD count = static_cast<DWORD>(std::strlen(text));
    while (count > 0) {
        DWORD written = 0;
        // Nowhere to say it: the exit code still tells.
        if (WriteFile(out, text, count, &written, nullptr) == 0 || written == 0) return;
        text += written;
        count -= written;
    }
}

void dos_exit(uint8_t code) {
    windows::end_process(code);
}

uint8_t* allocate_text(uint16_t size) {
    return static_cast<uint8_t*>(std::malloc(size));
}

}  // namespace pc
