// The console input's mode: found at start, changed for the key reads, put back exactly as
// found at every exit; and the screen buffer's size, put back likewise.
#include "pc/windows/calls.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

// No line input or echo: every key comes as its event. No processed input: Ctrl-C comes as a
// key too, so that the program ends through its own exit. No mouse or window events, and no
// virtual terminal input, which would turn keys into escape sequences.
constexpr DWORD modes_turned_off = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                   ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT |
                                   ENABLE_VIRTUAL_TERMINAL_INPUT;

// The buffer grows back first, so that the window fits it at every step; the window then
// takes its former size from the top, where the last screen is.
void restore_buffer_size() {
    if (InterlockedExchange(&machine.buffer_resized, 0) == 0) return;
    SetConsoleScreenBufferSize(machine.screen, machine.found_size);
    const SMALL_RECT window{0, 0, static_cast<SHORT>(machine.found_window_size.X - 1),
                            static_cast<SHORT>(machine.found_window_size.Y - 1)};
    SetConsoleWindowInfo(machine.screen, TRUE, &window);
}

}  // namespace

void enter_key_mode() {
    if (!machine.keys_from_console || machine.input_mode_changed != 0) return;
    if (SetConsoleMode(machine.input, machine.saved_input_mode & ~modes_turned_off) != 0)
        InterlockedExchange(&machine.input_mode_changed, 1);
}

void restore_console() {
    if (InterlockedExchange(&machine.input_mode_changed, 0) != 0)
        SetConsoleMode(machine.input, machine.saved_input_mode);
    restore_buffer_size();
}

}  // namespace pc::windows
