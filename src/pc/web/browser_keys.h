#pragma once
// What a browser's key event is on the PC's keyboard. Keys that have no PC key, and those the
// browser keeps for itself (with Alt or Meta, Ctrl with anything but a letter), are left to
// the browser.
#include <cstdint>

#include "pc/common/input/key.h"

namespace pc::web {

struct BrowserKey {
    const char* name;    // the event's key: a name such as "ArrowUp", or the character typed
    char32_t character;  // that character when the key is one, else 0
    bool ctrl, alt, shift, meta;
};

// The PC key, or KeyKind::ignored when the browser should have the event.
Key pc_key(const BrowserKey& event);

}  // namespace pc::web
