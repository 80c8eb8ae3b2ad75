// Signals: the handlers only restore the terminal or raise a flag; the input wait acts on the
// flags, woken through the self-pipe.
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_state.h"

namespace pc::terminal {

namespace {

void wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(term.wake_write, &byte, 1);
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

// The terminal as it was found, then the signal again with its default action, so that the
// parent sees the process end by that signal.
void on_fatal_signal(int signal_number) {
    restore_from_handler();
    set_handler(signal_number, SIG_DFL);
    (void)raise(signal_number);  // delivered as soon as the handler returns
}

void on_stop(int) {
    const int saved_errno = errno;
    restore_from_handler();
    set_handler(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    (void)raise(SIGTSTP);  // stops here until SIGCONT
    set_handler(SIGTSTP, on_stop);
    term.resumed = 1;
    wake();
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    term.resumed = 1;
    wake();
    errno = saved_errno;
}

void on_resize(int) {
    const int saved_errno = errno;
    term.resized = 1;
    wake();
    errno = saved_errno;
}

// A signal ignored when the program starts stays ignored (nohup, a background job of a shell
// without job control).
void handle_unless_ignored(int signal_number, void (*handler)(int)) {
    struct sigaction found {};
    sigaction(signal_number, nullptr, &found);
    if (found.sa_handler != SIG_IGN) set_handler(signal_number, handler);
}

}  // namespace

void install_signal_handlers() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        handle_unless_ignored(signal_number, on_fatal_signal);
    handle_unless_ignored(SIGTSTP, on_stop);
    set_handler(SIGCONT, on_continue);
    set_handler(SIGWINCH, on_resize);
    // A closed standard output makes the message's write fail, not the process die.
    set_handler(SIGPIPE, SIG_IGN);
}

// After a stop the handler gave the terminal back: raw again, cursor shown, everything sent
// anew. After a resize the screen is sent anew to fit.
void act_on_signals() {
    if (term.resumed != 0) {
        term.resumed = 0;
        enter_raw_mode();
        term.front.cursor_hidden = false;
        find_size();
        find_output_modes();
        term.front.trashed = true;
    }
    if (term.resized != 0) {
        term.resized = 0;
        find_size();
        term.front.trashed = true;
    }
}

}  // namespace pc::terminal
