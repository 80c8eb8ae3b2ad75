#pragma once
// PC keys as the console's input events, as a keyboard gives them: a key-down and a key-up
// event each.
#include <windows.h>

#include <vector>

#include "pc/common/input/key.h"

namespace windows_tests {

// Special keys by their virtual key code and modifiers; ESC without a character, as wine gives
// it; Enter, Backspace and Ctrl-letters with their control character; typed characters by their
// code page 437 glyph. An extended key no keyboard has gives nothing.
std::vector<INPUT_RECORD> console_events(const pc::Key& key);

std::vector<INPUT_RECORD> console_events(const std::vector<pc::Key>& keys);

// A key-down event and its key-up.
std::vector<INPUT_RECORD> key_press(WORD virtual_key, WCHAR character, DWORD control_keys = 0);

}  // namespace windows_tests
