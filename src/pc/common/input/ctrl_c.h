#pragma once
// Ctrl-C typed at the console ends the run, as DOS ends a program on it: for the machines whose
// DOS hands the 03h over instead of acting on it itself.
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc {

// The key codes read so far: a 03h that follows a 00h is the scan code of Ctrl-@, not Ctrl-C.
struct ConsoleCodes {
    bool scan_next;
};

// Takes the next code read from the console; true when it is Ctrl-C.
bool is_ctrl_c(ConsoleCodes& codes, uint8_t code);

// "^C" at the cursor and a line end, then the exit with interrupted_exit_code. The line end
// takes the whole screen up a row, so that what comes next starts on a blank row below the
// status bar, from the prompt's row as from the status bar's.
[[noreturn]] void end_at_ctrl_c(Position cursor);

}  // namespace pc
