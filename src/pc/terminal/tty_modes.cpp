// Standard input's terminal modes: found at start, raw while the viewer runs, put back exactly
// as found at every exit.
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

termios raw_modes(termios modes) {
    // No break to SIGINT, no CR-to-NL, no parity check, no eighth-bit strip, and no Ctrl-S/Ctrl-Q
    // flow control: every byte the keyboard sends arrives as sent.
    modes.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON));
    // The output is cursor moves and glyphs; nothing in it should be translated.
    modes.c_oflag &= static_cast<tcflag_t>(~OPOST);
    modes.c_cflag |= CS8;
    // No echo, no line editing, and Ctrl-C, Ctrl-Z, Ctrl-\ and Ctrl-V arrive as keys, which is
    // how DOS's key read sees them.
    modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN | ISIG));
    // A read returns as soon as one byte is there; waiting with a timeout is poll's job.
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

void set_modes(const termios& modes) {
    // TCSANOW: keys typed ahead stay in the input.
    while (tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

// The modes and the flag that tells the handlers about them change together: a signal that came
// between the two would find the flag saying the opposite of the terminal, and its handler would
// end or stop the viewer with the terminal raw. Every signal waits until both are done, but
// SIGTTOU and SIGTTIN, which stop a viewer in the background before the change instead of
// letting it change the modes of a terminal that the shell has now.
void change_modes(const termios& modes, sig_atomic_t raw) {
    sigset_t held;
    sigset_t before;
    sigfillset(&held);
    sigdelset(&held, SIGTTOU);
    sigdelset(&held, SIGTTIN);
    sigprocmask(SIG_BLOCK, &held, &before);
    set_modes(modes);
    machine.raw = raw;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void find_modes() {
    machine.keys_from_terminal =
        isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &machine.saved_modes) == 0;
}

// Output processing, where the line discipline has it on, could move the cursor elsewhere than
// the renderer means by a CR: turned into a line feed (OCRNL), or dropped where the line
// discipline takes the cursor to stand in column 1 (ONOCR), which it judges by counting bytes.
void find_output_modes() {
    termios modes{};
    const bool found = machine.tty >= 0 && tcgetattr(machine.tty, &modes) == 0;
    machine.no_line_controls =
        !found || ((modes.c_oflag & OPOST) != 0 && (modes.c_oflag & (OCRNL | ONOCR)) != 0);
}

void enter_raw_mode() {
    if (!machine.keys_from_terminal || machine.raw != 0) return;
    change_modes(raw_modes(machine.saved_modes), 1);
}

void restore_modes() {
    if (machine.raw == 0) return;
    change_modes(machine.saved_modes, 0);
}

// Only calls that are safe in a signal handler; the handlers that call it hold every other
// signal off while they run.
void restore_modes_from_handler() {
    const int saved_errno = errno;
    if (machine.raw != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &machine.saved_modes);
        machine.raw = 0;
    }
    errno = saved_errno;
}

}  // namespace pc::terminal
