#pragma once
// How the files of the terminal machine call each other.
#include <cstdint>

#include "pc/common/input/key.h"

namespace pc::terminal {

// main(): what must be in place before the viewer runs.
void start_machine();

// tty_modes.cpp
void find_modes();
void find_output_modes();  // of the terminal the screen goes to
void enter_raw_mode();
void restore_modes();
void restore_modes_from_handler();  // async-signal-safe

// screen_output.cpp
void find_size();
void present();  // sends what changed; called whenever the program waits
// The terminal's answer to the probe: the column where the glyph left the cursor. Where it took
// two cells, everything is sent anew with room kept for such glyphs, and the other way round.
void take_glyph_width_answer(int column);
void present_cursor_only();  // before text goes to the terminal by standard output
void leave_screen();         // the last frame, the terminal's colours, a visible cursor
// The same with a line end below what the viewer shows, so that the shell gets a line of its own.
void hand_back();

// handler_output.cpp: async-signal-safe
void hand_back_from_handler();  // as hand_back, finishing what a frame half sent cut

// video.cpp: writes at the BIOS cursor as DOS's echo does, and moves it on.
void teletype(const char* text);

// input.cpp
int pending_bytes();
const uint8_t* pending_input();
void consume_input(int count);
// Waits for input, at most timeout_ms (-1: no limit); false when the time ran out. While
// waiting it acts on resizes and stops, and shows the screen.
bool wait_for_input(int timeout_ms);
long long monotonic_ms();
// Before the exit: an answer to the probe still on its way would reach the shell as if typed.
// While one is awaited, and at most a short while after the probe went, the input is read and
// dropped up to it. A terminal that never answers costs that while at most, once.
void drop_late_answers();

// keyboard.cpp: the next key from a terminal, false once the input has ended. Ctrl-C ends the
// program here and Ctrl-Z stops it, during a key read and during the prompt's line alike.
bool next_terminal_key(Key& key);

// signals.cpp
void install_signal_handlers();
void act_on_signals();
void stop_by_ctrl_z();  // as a job, where there is job control; back raw, the screen trashed

// process.cpp
[[noreturn]] void end_process(uint8_t code);
[[noreturn]] void end_by_ctrl_c();

}  // namespace pc::terminal
