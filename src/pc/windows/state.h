#pragma once
// The console machine's one state beside video memory (pc/common/video): what it found at start,
// what the console shows, and the input waiting.
#include <windows.h>

#include <cstdint>

#include "pc/common/input/key_reads.h"
#include "pc/pc_facts.h"

namespace pc::windows {

// A redirected standard input as it arrives, shared by the key reads and the prompt's lines.
struct FileInput {
    static constexpr DWORD capacity = 4096;
    uint8_t bytes[capacity];
    DWORD begin;
    DWORD end;
    bool ended;  // its end or an error: nothing more will come
};

struct State {
    // Found at start.
    HANDLE input;             // standard input
    bool keys_from_console;   // standard input is the console: key events and typed lines
    DWORD saved_input_mode;   // the console input's mode, put back at every exit
    HANDLE screen;            // the console's screen buffer; INVALID_HANDLE_VALUE without one
    COORD found_size;         // the buffer's size before the first screen
    COORD found_window_size;  // the window's, in cells

    // The console.
    bool screen_set_up;  // its buffer was fitted to the PC's screen
    uint16_t shown[screen_cells];
    bool cells_known;  // `shown` holds what the console shows
    bool drawn;        // cells have been sent: the exits send the last frame
    Position shown_cursor;
    bool cursor_known;
    // Changed by the exits from two threads (a console event runs its handler on a thread of
    // its own): whichever comes first puts back what was changed.
    volatile LONG input_mode_changed;
    volatile LONG buffer_resized;

    // Input.
    FileInput file;
    Key repeated;  // a key held down: the console may give its repeats as one event
    WORD repeats_left;
    KeyReads key_reads;
};

extern State machine;

}  // namespace pc::windows
