// Standard output, the end of the process and the one allocation.
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "pc/machine.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

// Short writes and interruptions go on; an error leaves the rest unwritten, since there is
// nowhere to report it.
void write_all(int fd, const char* text, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, text, count);
        if (written > 0) {
            text += written;
            count -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR) {
            return;
        }
    }
}

// A message on a terminal gets a line end when the program ends, so that the shell's prompt
// starts a line of its own, as DOS's command interpreter starts its prompt; in a file or a pipe
// the message stays exactly its text.
void end_message_line() {
    if (machine.message_written && isatty(STDOUT_FILENO) == 1) write_all(STDOUT_FILENO, "\n", 1);
}

}  // namespace

// Every way out passes here but Ctrl-C and the fatal signals, whose handlers do the same with
// fewer means.
void end_process(uint8_t code) {
    leave_screen();
    end_message_line();
    drop_late_answers();
    restore_modes();
    _exit(code);
}

// As DOS ends a program on Ctrl-C: "^C" where the cursor stands, then a line end.
void end_by_ctrl_c() {
    teletype("^C");
    hand_back();
    drop_late_answers();
    restore_modes();
    _exit(interrupted_exit_code);
}

}  // namespace pc::terminal

namespace pc {

using terminal::machine;

void dos_write_stdout(const char* text) {
    terminal::present_cursor_only();
    const std::size_t count = std::strlen(text);
    terminal::write_all(STDOUT_FILENO, text, count);
    if (count > 0) machine.message_written = true;
}

void dos_exit(uint8_t code) {
    terminal::end_process(code);
}

// Pages of its own, straight from the system: the program asks for memory only this once, and
// malloc's first call would bring its code and its arena's bookkeeping in for it.
uint8_t* allocate_text(uint16_t size) {
    void* const pages =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<uint8_t*>(pages);
}

}  // namespace pc
