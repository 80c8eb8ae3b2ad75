// Standard output, the end of the process and the one allocation.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "pc/machine.h"
#include "pc/terminal/terminal.h"

namespace pc::terminal {

// Every way out passes here but the fatal signals, whose handlers do the same with fewer means.
void end_process(uint8_t code) {
    leave_screen();
    restore_modes();
    _exit(code);
}

}  // namespace pc::terminal

namespace pc {

void dos_write_stdout(const char* text) {
    terminal::present_cursor_only();
    std::size_t count = std::strlen(text);
    while (count > 0) {
        const ssize_t written = write(STDOUT_FILENO, text, count);
        if (written > 0) {
            text += written;
            count -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR) {
            return;  // nowhere to say it; the exit code still tells
        }
    }
}

void dos_exit(uint8_t code) {
    terminal::end_process(code);
}

uint8_t* allocate_text(uint16_t size) {
    return static_cast<uint8_t*>(std::malloc(size));
}

}  // namespace pc
