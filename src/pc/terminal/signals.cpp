// Signals: the handlers only restore the terminal or raise a flag; the input wait acts on the
// flags, woken through the self-pipe.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "pc/terminal/calls.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

void wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(machine.wake_write, &byte, 1);
}

struct sigaction plain_action(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return action;
}

void set_handler(int signal_number, void (*handler)(int)) {
    const struct sigaction action = plain_action(handler);
    sigaction(signal_number, &action, nullptr);
}

// The signals the viewer has a handler for; unblocked at start, as a mask inherited from the
// parent would keep them from ever coming.
sigset_t handled;

void handle(int signal_number, const struct sigaction& action) {
    sigaction(signal_number, &action, nullptr);
    sigaddset(&handled, signal_number);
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

void on_stop(int);

// Every other signal waits while the terminal is given back and taken again: an ending that
// came meanwhile would find the modes half restored.
void handle_stops() {
    struct sigaction action = plain_action(on_stop);
    sigfillset(&action.sa_mask);
    handle(SIGTSTP, action);
}

// The terminal goes back as at an exit, the cursor on a line of its own below the screen, so
// that the shell's word about the stopped job does not land on the status bar; the whole
// screen is drawn again after the continue.
void on_stop(int) {
    const int saved_errno = errno;
    hand_back_from_handler();
    restore_modes_from_handler();
    set_handler(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    (void)raise(SIGTSTP);  // stops here until SIGCONT
    handle_stops();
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
    handle(signal_number, action);
}

void handle_plainly(int signal_number, void (*handler)(int)) {
    handle(signal_number, plain_action(handler));
}

// The parent of a process, from /proc; 0 where that cannot be read.
pid_t parent_of(pid_t pid) {
    char path[32];
    if (std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid)) < 0) return 0;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[512];
    const ssize_t count = read(fd, text, sizeof text - 1);
    close(fd);
    if (count <= 0) return 0;
    text[count] = 0;
    // "pid (name) state ppid ...": the name may hold anything, a ')' too.
    const char* name_end = std::strrchr(text, ')');
    char state = 0;
    int parent = 0;
    if (name_end == nullptr || std::sscanf(name_end + 1, " %c %d", &state, &parent) != 2) return 0;
    return parent;
}

// The kernel drops a stop of a process group that nothing would continue: one that has no
// member whose parent is in another group of the same session, as a shell with job control is.
// The members above the viewer (the shells of a script) are found through their parents.
bool stop_can_be_continued() {
    const pid_t group = getpgrp();
    const pid_t session = getsid(0);
    pid_t pid = getppid();
    for (int depth = 0; depth < 32 && pid > 0; ++depth) {
        const pid_t parent_group = getpgid(pid);
        if (parent_group < 0) return false;
        if (parent_group != group) return getsid(pid) == session;
        pid = parent_of(pid);
    }
    return false;
}

bool stops_handled() {
    struct sigaction found {};
    sigaction(SIGTSTP, nullptr, &found);
    return found.sa_handler == on_stop;
}

}  // namespace

void install_signal_handlers() {
    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    // Refused, the handlers run on the program's own stack: every ending but a stack overflow
    // still gives the terminal back, so the start goes on.
    const int stack_flag = sigaltstack(&stack, nullptr) == 0 ? SA_ONSTACK : 0;
    sigemptyset(&handled);
    for (int signal_number : ending_signals) handle_ending(signal_number, stack_flag);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        handle_ending(signal_number, stack_flag);
    if (!ignored_at_start(SIGTSTP)) handle_stops();
    handle_plainly(SIGCONT, on_continue);
    handle_plainly(SIGWINCH, on_resize);
    // A closed standard output makes the message's write fail, not the process die.
    set_handler(SIGPIPE, SIG_IGN);
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

// The stop that the terminal's own Ctrl-Z makes outside raw mode: for the whole job, which
// the handler then takes, as for a stop sent from outside. Where nothing would continue the
// job (no job control), or stops were ignored at start, Ctrl-Z does nothing.
void stop_by_ctrl_z() {
    if (!stops_handled() || !stop_can_be_continued()) return;
    kill(0, SIGTSTP);
    act_on_signals();
}

// After a stop the handler gave the terminal back: raw again, cursor shown, everything sent
// anew. After a resize the screen is sent anew to fit.
void act_on_signals() {
    if (machine.resumed != 0) {
        machine.resumed = 0;
        enter_raw_mode();
        machine.front.cursor_hidden = false;
        find_size();
        find_output_modes();
        machine.front.trashed = true;
        machine.probe_due = machine.answers_with_keys;
    }
    if (machine.resized != 0) {
        machine.resized = 0;
        find_size();
        machine.front.trashed = true;
    }
}

}  // namespace pc::terminal
