// What the console machine finds and sets up before the viewer runs.
#include "pc/windows/calls.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

// Ctrl-Break, Ctrl-C sent by another program, a closed window, a log-off: the console as it
// was found, then the default handling, which ends the process.
BOOL WINAPI on_console_event(DWORD) {
    restore_console();
    return FALSE;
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
