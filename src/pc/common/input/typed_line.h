#pragma once
// The prompt's line typed at a PC console whose keys come one code at a time as DOS's function
// 08h gives them: edited with the shared line editor and echoed into video memory through the
// machine's own video writes, on the cursor's row only. For every machine whose keyboard is
// read through dos_read_key.
#include <cstdint>

#include "pc/common/input/key.h"
#include "pc/pc_facts.h"

namespace pc {

// The next key: a control byte below 20h as control, 00h and the scan code after it as
// extended, every other code as a typed character.
Key read_console_key();

// What dos_read_line gives for a typed line: its bytes and an LF, at most capacity - 1 of them
// before the LF; -1 when Ctrl-Z ended the input. The echo starts at `cursor`, and the cursor is
// left there, where a further line starts.
int16_t read_typed_line(uint8_t* buffer, uint16_t capacity, Position cursor);

}  // namespace pc
