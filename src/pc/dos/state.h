#pragma once
// The DOS machine's one state: what it found of standard input. The PC itself holds the rest
// (video memory, the cursor, the keyboard's buffer).
#include "pc/common/input/ctrl_c.h"

namespace pc::dos {

struct State {
    bool input_checked;  // whether DOS has been asked what standard input is
    bool console_input;  // the keyboard itself, not a file or another device
    ConsoleCodes codes;  // the key codes read so far, for Ctrl-C
};

// Zero-initialised, as every static is; clang-tidy takes it for dynamically initialised when it
// reads the header with the DOS flags.
extern State machine;  // NOLINT(bugprone-dynamic-static-initializers)

}  // namespace pc::dos
