// What the console machine finds and sets up before the viewer runs.
#include "pc/pc_facts.h"
#include "pc/windows/calls.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

// Below the screen, a line of its own for what comes next: a Unix shell, unlike cmd, starts
// its prompt where the cursor stands.
void end_line_below_screen() {
    DWORD written = 0;
    SetConsoleCursorPosition(machine.screen, {0, screen_rows - 1});
    WriteConsoleA(machine.screen, "\r\n", 2, &written, nullptr);
}

// Ctrl-Break, Ctrl-C sent by another program, a closed window, a log-off: the console as it
// was found, then the default handling, which ends the process. Ctrl-C ends it here, with the
// status Windows' default gives it, which wine's does not: under wine on a Unix terminal,
// whose line discipline makes a typed Ctrl-C a signal, this is how Ctrl-C comes.
BOOL WINAPI on_console_event(DWORD event) {
    restore_console();
    if (event != CTRL_C_EVENT) return FALSE;
    end_line_below_screen();
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

void start_machine() {
    machine.input = GetStdHandle(STD_INPUT_HANDLE);
    machine.keys_from_console = GetConsoleMode(machine.input, &machine.saved_input_mode) != 0;
    // The screen goes to the console itself, never to standard output, which keeps only the
    // messages; without a console the program runs and shows nothing.
    machine.screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

}  // namespace pc::windows
