#pragma once
// How the files of the web machine call each other.
#include <cstdint>

#include "pc/common/input/key.h"

namespace pc::web {

// start.cpp: the screen a PC shows after a clear, shown at once.
void start_machine();

// screen_output.cpp: the screen as it stands, shown in the page with the cursor and the number
// of keys taken so far.
void present();

// keyboard.cpp: the next key the page hands over, waiting for it. Ctrl-C never comes: in a
// browser it copies, and a reader would have no way back but a reload.
Key next_key();

// process.cpp
[[noreturn]] void end_process(uint8_t code);

}  // namespace pc::web
