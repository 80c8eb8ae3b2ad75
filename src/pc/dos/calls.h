#pragma once
// How the files of the DOS machine call each other, beside what the core asks of it.
#include "pc/pc_facts.h"

namespace pc::dos {

// video.cpp: interrupt 10h, function 03h, page 0: where the cursor stands.
Position cursor_position();

// input.cpp: whether standard input is the keyboard itself, asked of DOS once.
bool console_input();

}  // namespace pc::dos
