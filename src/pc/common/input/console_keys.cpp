#include "pc/common/input/console_keys.h"

#include "pc/common/input/typed_line.h"
#include "pc/machine.h"

namespace pc {

Key read_console_key() {
    const uint8_t code = dos_read_key();
    if (code == extended_key) return {KeyKind::extended, dos_read_key()};
    if (code < blank) return {KeyKind::control, code};
    return {KeyKind::character, code};
}

// The keyboard never goes: a run ends at Ctrl-C or ESC.
bool next_line_key(Key& key) {
    key = read_console_key();
    return true;
}

}  // namespace pc
