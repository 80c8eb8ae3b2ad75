// What the terminal machine finds and sets up before the viewer runs.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>

#include "pc/common/video/video_memory.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

// A standard descriptor closed when the program starts is taken by /dev/null before anything
// else opens, so that none of the program's own descriptors lands in its place: the terminal
// as descriptor 0 would be read as a key file, as 1 written with the messages. A closed
// standard input then reads as ended, and the messages of a closed standard output go nowhere.
void reserve_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below it are open by now.
        [[maybe_unused]] const int reserved =
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

// A terminal's answers come in with the keys typed on it: only where those are read from the
// terminal the screen goes to, the controlling one, may the viewer ask it anything. Elsewhere an
// answer would wait unread and reach the shell after the exit.
bool answers_with_keys() {
    return machine.keys_from_terminal && machine.tty >= 0 && tcgetsid(STDIN_FILENO) == getsid(0);
}

}  // namespace

void start_machine() {
    reserve_standard_descriptors();
    find_modes();
    // The screen goes to the controlling terminal, never to standard output, which keeps only
    // the messages; without one the program runs and shows nothing.
    machine.tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    video_memory.cursor = unknown_position;
    machine.front = fresh_front();
    machine.wake_read = machine.wake_write = -1;
    find_size();
    find_output_modes();
    machine.answers_with_keys = answers_with_keys();
    machine.probe_due = machine.answers_with_keys;
    install_signal_handlers();
}

}  // namespace pc::terminal
