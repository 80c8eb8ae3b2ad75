#pragma once
// A key as the PC's keyboard gives it, the common tongue of every machine's keyboard and the
// prompt's line editor.
#include <cstdint>

namespace pc {

enum class KeyKind : uint8_t {
    need_more,  // keys decoded from bytes: those so far may start a key; wait for more
    ignored,    // no key: an unknown sequence, a character with no PC byte
    character,  // a typed character: its code page 437 byte
    control,    // a control key as the PC gives it: CR, backspace (08h), ESC, Ctrl-C ...
    extended,   // a special key: 00h and then this scan code
};

struct Key {
    KeyKind kind;
    uint8_t code;  // the byte, or the scan code of an extended key
};

}  // namespace pc
