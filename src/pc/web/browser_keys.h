#pragma once
// What a browser's key event is on the PC's keyboard. The page takes only the keys the viewer
// has a use for and those no browser binds; every key with Ctrl, Alt or Meta (reload, find,
// copy, the address bar ...), Shift-Tab and the function keys stay the browser's. While the
// search prompt's line is open, the line's editing keys are its own: F1 to F5 and Tab.
#include <cstdint>

#include "pc/common/input/key.h"

namespace pc::web {

struct BrowserKey {
    const char* name;    // the event's key: a name such as "ArrowUp", or the character typed
    char32_t character;  // that character when the key is one, else 0
    bool ctrl, alt, shift, meta;
    bool in_line;  // the prompt's line is being typed
};

// The PC key, or KeyKind::ignored when the browser should have the event.
Key pc_key(const BrowserKey& event);

}  // namespace pc::web
