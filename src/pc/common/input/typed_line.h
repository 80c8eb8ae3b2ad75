#pragma once
// The prompt's line typed at the console, the same on every machine that has one: edited with
// the shared line editor and echoed into video memory through the machine's own video writes,
// on the cursor's row only. The machine gives the keys; what the line input keeps from one
// read to the next (the template, whether it has ended) is kept here, for the rest of the run.
#include <cstdint>

#include "pc/common/input/key.h"
#include "pc/common/input/prompt_line.h"
#include "pc/pc_facts.h"

namespace pc {

// Defined by each machine whose keys are typed: the next key, waiting for it; false once the
// keyboard is gone (a terminal that hung up), which ends the line input.
bool next_line_key(Key& key);

struct LineInput {
    bool ended;         // Ctrl-Z, a 1Ah or the end of the input: no line comes any more
    LineTemplate last;  // the line entered last, the template of the next
};

extern constinit LineInput line_input;  // NOLINT(bugprone-dynamic-static-initializers)

// What dos_read_line gives for a typed line: its bytes and an LF, at most capacity - 1 of them
// before the LF; -1 once the input has ended. A Ctrl-Z in the line ends it there, and the input
// with it. The echo starts at `cursor`, and the cursor is left there, where a further line
// starts.
int16_t read_typed_line(uint8_t* buffer, uint16_t capacity, Position cursor);

}  // namespace pc
