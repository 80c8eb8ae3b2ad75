#pragma once
// What a console key event means as a PC key: a pure function of the event, so that it can be
// tested without a console.
#include <windows.h>

#include "pc/common/input/key.h"

namespace pc::windows {

// The key a key-down event stands for. Special keys go by their virtual key code (wine gives
// the cursor block without the enhanced-key flag, like the keypad's), typed characters by their
// Unicode character as their code page 437 byte; a key with neither, such as Shift alone or a
// character the PC lacks, is ignored.
Key key_of(const KEY_EVENT_RECORD& event);

}  // namespace pc::windows
