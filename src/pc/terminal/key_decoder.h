#pragma once
// What the terminal's bytes mean as PC keys. A pure function of the bytes waiting and the time
// since the decoder first found them incomplete, so that it can be tested without a terminal.
#include <cstddef>
#include <cstdint>

namespace pc::terminal {

// A lone ESC is the ESC key only when nothing follows within this time; keys that arrive
// faster, as a terminal sends the bytes of one key, belong together.
constexpr int escape_timeout_ms = 50;

enum class KeyKind : uint8_t {
    need_more,  // the bytes may be the start of a key: wait for more, or for the timeout
    ignored,    // bytes that give no key: an unknown sequence, a character with no PC byte
    character,  // a typed character: its code page 437 byte
    control,    // a control key as the PC gives it: CR, backspace (08h), ESC, Ctrl-C ...
    extended,   // a special key: 00h and then this scan code
};

struct Key {
    KeyKind kind;
    uint8_t code;    // the byte, or the scan code of an extended key
    uint8_t length;  // bytes consumed; 0 for need_more
};

Key decode_key(const uint8_t* bytes, std::size_t count, int elapsed_ms);

}  // namespace pc::terminal
