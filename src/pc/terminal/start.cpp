// What the terminal machine finds and sets up before the viewer runs.
#include <fcntl.h>
#include <unistd.h>

#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_state.h"

namespace pc::terminal {

void start_terminal() {
    find_modes();
    // The screen goes to the controlling terminal, never to standard output, which keeps only
    // the messages; without one the program runs and shows nothing.
    term.tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    term.tty_for_handlers =
        term.tty < 0 ? -1 : open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    term.cursor = unknown_position;
    term.front.cursor = unknown_position;
    term.front.attribute = -1;
    find_size();
    find_output_modes();
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
        term.wake_read = wake[0];
        term.wake_write = wake[1];
    } else {
        term.wake_read = term.wake_write = -1;
    }
    install_signal_handlers();
}

}  // namespace pc::terminal
