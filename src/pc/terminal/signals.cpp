// Signals: the handlers only restore the terminal or raise a flag; the input wait acts on the
// flags, woken through the self-pipe.
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

void wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(machine.wake_write, &byte, 1);
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

// Every signal whose default action ends the process and that a handler can catch, but SIGPIPE:
// that one stays ignored, so that a write to a closed standard output fails instead. The
// real-time signals, whose numbers the C library decides at run time, come besides.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGIO,   SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// The handlers' own stack: a fault that comes of an overflowed stack has none left to run on.
alignas(16) char handler_stack[64 * 1024];

// The terminal handed back as at every ending, then the signal again with its default action,
// so that the parent sees the process end by that signal. raise() sends it to this thread, and
// the kernel delivers those before the signals sent to the process that came meanwhile: the
// process ends by the first signal, and hands the terminal back once.
void on_ending_signal(int signal_number) {
    hand_back_from_handler();
    restore_modes_from_handler();
    set_handler(signal_number, SIG_DFL);
    (void)raise(signal_number);  // delivered as soon as the handler returns
}

void on_stop(int) {
    const int saved_errno = errno;
    leave_from_handler();
    restore_modes_from_handler();
    set_handler(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    (void)raise(SIGTSTP);  // stops here until SIGCONT
    set_handler(SIGTSTP, on_stop);
    machine.resumed = 1;
    wake();
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    machine.resumed = 1;
    wake();
    errno = saved_errno;
}

void on_resize(int) {
    const int saved_errno = errno;
    machine.resized = 1;
    wake();
    errno = saved_errno;
}

// A signal ignored when the program starts stays ignored (nohup, a background job of a shell
// without job control).
bool ignored_at_start(int signal_number) {
    struct sigaction found {};
    sigaction(signal_number, nullptr, &found);
    return found.sa_handler == SIG_IGN;
}

// Nothing breaks into the hand-back: every other signal waits until the process has ended by
// this one. On the handlers' own stack where there is one (stack_flag), so that a stack overflow
// still restores the terminal.
void handle_ending(int signal_number, int stack_flag) {
    if (ignored_at_start(signal_number)) return;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigfillset(&action.sa_mask);
    action.sa_flags = stack_flag;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    // Refused, the handlers run on the program's own stack: every ending but a stack overflow
    // still gives the terminal back, so the start goes on.
    const int stack_flag = sigaltstack(&stack, nullptr) == 0 ? SA_ONSTACK : 0;
    for (int signal_number : ending_signals) handle_ending(signal_number, stack_flag);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        handle_ending(signal_number, stack_flag);
    if (!ignored_at_start(SIGTSTP)) set_handler(SIGTSTP, on_stop);
    set_handler(SIGCONT, on_continue);
    set_handler(SIGWINCH, on_resize);
    // A closed standard output makes the message's write fail, not the process die.
    set_handler(SIGPIPE, SIG_IGN);
}

// After a stop the handler gave the terminal back: raw again, cursor shown, everything sent
// anew. After a resize the screen is sent anew to fit.
void act_on_signals() {
    if (machine.resumed != 0) {
        machine.resumed = 0;
        enter_raw_mode();
        forget_front(machine.front);
        find_size();
        find_output_modes();
    }
    if (machine.resized != 0) {
        machine.resized = 0;
        find_size();
        machine.front.trashed = true;
    }
}

}  // namespace pc::terminal
