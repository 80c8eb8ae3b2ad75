#include "pc/windows/key_events.h"

#include "pc/common/input/bios_keys.h"
#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"

namespace pc::windows {

namespace {

// The row of the special-key table for a virtual key code, -1 for none.
int special_key_of(WORD virtual_key) {
    switch (virtual_key) {
        case VK_HOME: return special_key::home;
        case VK_UP: return special_key::up;
        case VK_PRIOR: return special_key::page_up;
        case VK_LEFT: return special_key::left;
        case VK_RIGHT: return special_key::right;
        case VK_END: return special_key::end;
        case VK_DOWN: return special_key::down;
        case VK_NEXT: return special_key::page_down;
        case VK_INSERT: return special_key::insert;
        case VK_DELETE: return special_key::del;
        default: break;
    }
    if (virtual_key >= VK_F1 && virtual_key <= VK_F12) return special_key::f1 + virtual_key - VK_F1;
    return -1;
}

// Keys that wine sends without their character (ESC among them): their PC control byte, 0 for
// none.
uint8_t control_of(WORD virtual_key) {
    switch (virtual_key) {
        case VK_ESCAPE: return escape;
        case VK_RETURN: return carriage_return;
        case VK_BACK: return backspace;
        case VK_TAB: return tab;
        default: return 0;
    }
}

}  // namespace

Key key_of(const KEY_EVENT_RECORD& event) {
    const DWORD state = event.dwControlKeyState;
    const bool shift = (state & SHIFT_PRESSED) != 0;
    const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    const int special = special_key_of(event.wVirtualKeyCode);
    if (special >= 0) return {KeyKind::extended, special_scan_code(special, shift, ctrl, alt)};
    if (event.wVirtualKeyCode == VK_TAB && shift) return {KeyKind::extended, scan_shift_tab};
    const WCHAR character = event.uChar.UnicodeChar;
    if (character == 0) {
        const uint8_t control = control_of(event.wVirtualKeyCode);
        return {control != 0 ? KeyKind::control : KeyKind::ignored, control};
    }
    if (character < blank) return {KeyKind::control, static_cast<uint8_t>(character)};
    const int16_t byte = cp437_byte(character);
    if (byte < 0) return {KeyKind::ignored, 0};
    return {KeyKind::character, static_cast<uint8_t>(byte)};
}

}  // namespace pc::windows
