#pragma once
// How the files of the web machine call each other.
#include <cstdint>

#include "pc/common/input/key.h"

namespace pc::web {

// screen.cpp: the screen a PC shows after a clear, and the screen as it stands, shown in the
// page with the cursor and the number of keys taken so far.
void start_machine();
void present();

// keyboard.cpp: the next key the page hands over, waiting for it. Ctrl-C never comes: in a
// browser it copies, and a reader would have no way back but a reload.
Key next_key();

// process.cpp
[[noreturn]] void end_process(uint8_t code);

}  // namespace pc::web
