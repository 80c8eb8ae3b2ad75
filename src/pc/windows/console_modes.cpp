// The console input's mode: found at start, changed for the key reads, put back exactly as
// found at every exit; and the screen buffer's size, put back likewise.
#include "pc/windows/console.h"
#include "pc/windows/console_state.h"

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
    if (InterlockedExchange(&con.buffer_resized, 0) == 0) return;
    SetConsoleScreenBufferSize(con.screen, con.found_size);
    const SMALL_RECT window{0, 0, static_cast<SHORT>(con.found_window_size.X - 1),
                            static_cast<SHORT>(con.found_window_size.Y - 1)};
    SetConsoleWindowInfo(con.screen, TRUE, &window);
}

}  // namespace

void enter_key_mode() {
    if (!con.keys_from_console || con.input_mode_changed != 0) return;
    if (SetConsoleMode(con.input, con.saved_input_mode & ~modes_turned_off) != 0)
        InterlockedExchange(&con.input_mode_changed, 1);
}

void restore_console() {
    if (InterlockedExchange(&con.input_mode_changed, 0) != 0)
        SetConsoleMode(con.input, con.saved_input_mode);
    restore_buffer_size();
}

}  // namespace pc::windows
