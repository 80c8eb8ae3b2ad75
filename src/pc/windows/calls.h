#pragma once
// How the files of the console machine call each other.
#include <windows.h>

#include "pc/common/input/key.h"

namespace pc::windows {

// main(): what must be in place before the viewer runs.
void start_machine();

// console_modes.cpp
void enter_key_mode();   // key events as they come: no line input, no echo, Ctrl-C as a key
void restore_console();  // the input mode and the buffer's size as found; from any thread

// screen_output.cpp
void present();              // sends what changed; called whenever the program waits
void present_cursor_only();  // before text goes to the console by standard output
void leave_screen();         // the last frame

// keyboard.cpp: the next key from the console, false once it is gone. Ctrl-C ends the
// program here, during a key read and during the prompt's line alike.
bool next_console_key(Key& key);

// file_input.cpp: a redirected standard input, a byte at a time.
bool file_byte_waiting();  // reads more when needed; false at the end
uint8_t take_file_byte();

// process.cpp
[[noreturn]] void end_process(UINT code);

}  // namespace pc::windows
