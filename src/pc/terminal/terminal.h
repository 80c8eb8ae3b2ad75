#pragma once
// How the files of the terminal machine call each other.
#include <cstdint>

#include "pc/key.h"

namespace pc::terminal {

// main(): what must be in place before the viewer runs.
void start_terminal();

// tty_modes.cpp
void find_modes();
void find_output_modes();  // of the terminal the screen goes to
void enter_raw_mode();
void restore_modes();
void restore_from_handler();  // async-signal-safe

// screen_output.cpp
void find_size();
void present();              // sends what changed; called whenever the program waits
void present_cursor_only();  // before text goes to the terminal by standard output
void leave_screen();         // the last frame, the terminal's colours, a visible cursor

// input.cpp
int pending_bytes();
const uint8_t* pending_input();
void consume_input(int count);
// Waits for input, at most timeout_ms (-1: no limit); false when the time ran out. While
// waiting it acts on resizes and stops, and shows the screen.
bool wait_for_input(int timeout_ms);
long long monotonic_ms();

// keyboard.cpp: the next key from a terminal, false once the input has ended. Ctrl-C ends the
// program here, during a key read and during the prompt's line alike.
bool next_terminal_key(Key& key);

// signals.cpp
void install_signal_handlers();
void act_on_signals();

// process.cpp
[[noreturn]] void end_process(uint8_t code);

}  // namespace pc::terminal
