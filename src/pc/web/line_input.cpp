// dos_read_line: the prompt's line, typed and edited at the cursor with the page's keys, as
// DOS's console input does it.
#include "pc/common/input/typed_line.h"
#include "pc/machine.h"
#include "pc/web/calls.h"
#include "pc/web/state.h"

namespace pc {

using web::machine;

// The page's keys never run out: a run ends at Ctrl-C or ESC.
bool next_line_key(Key& key) {
    key = web::next_key();
    return true;
}

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    return read_typed_line(buffer, capacity, machine.cursor);
}

}  // namespace pc
