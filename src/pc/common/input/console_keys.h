#pragma once
// The prompt's keys on the machines whose keyboard is read through dos_read_key, one code at a
// time as DOS's function 08h gives them: DOS itself and the in-memory PC. They define
// next_line_key with it.
#include "pc/common/input/key.h"

namespace pc {

// The next key: a control byte below 20h as control, 00h and the scan code after it as
// extended, every other code as a typed character.
Key read_console_key();

}  // namespace pc
