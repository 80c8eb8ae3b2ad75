#include "console_input.h"

#include "pc/common/input/bios_keys.h"
#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"

namespace windows_tests {

namespace {

// The special-key table's rows as virtual keys.
constexpr WORD special_virtual_keys[pc::special_key::count] = {
    VK_HOME,   VK_UP,     VK_PRIOR, VK_LEFT, VK_RIGHT, VK_END, VK_DOWN, VK_NEXT,
    VK_INSERT, VK_DELETE, VK_F1,    VK_F2,   VK_F3,    VK_F4,  VK_F5,   VK_F6,
    VK_F7,     VK_F8,     VK_F9,    VK_F10,  VK_F11,   VK_F12,
};
constexpr DWORD modifier_keys[4] = {0, SHIFT_PRESSED, LEFT_CTRL_PRESSED, LEFT_ALT_PRESSED};

std::vector<INPUT_RECORD> extended(uint8_t scan_code) {
    if (scan_code == pc::scan_shift_tab) return key_press(VK_TAB, L'\t', SHIFT_PRESSED);
    for (int key = 0; key < pc::special_key::count; ++key) {
        for (int modifier = 0; modifier < 4; ++modifier) {
            if (pc::special_scan_codes[key][modifier] == scan_code)
                return key_press(special_virtual_keys[key], 0, modifier_keys[modifier]);
        }
    }
    return {};
}

std::vector<INPUT_RECORD> control(uint8_t code) {
    switch (code) {
        case pc::escape: return key_press(VK_ESCAPE, 0);
        case pc::carriage_return: return key_press(VK_RETURN, L'\r');
        case pc::backspace: return key_press(VK_BACK, L'\b');
        case pc::tab: return key_press(VK_TAB, L'\t');
        default: break;
    }
    // Ctrl and the letter of that place in the alphabet: Ctrl-Z is 1Ah.
    const WORD letter = static_cast<WORD>('A' + code - 1);
    return key_press(letter, static_cast<WCHAR>(code), LEFT_CTRL_PRESSED);
}

}  // namespace

std::vector<INPUT_RECORD> key_press(WORD virtual_key, WCHAR character, DWORD control_keys) {
    INPUT_RECORD down{};
    down.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = down.Event.KeyEvent;
    key.bKeyDown = TRUE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtual_key;
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = control_keys;
    INPUT_RECORD up = down;
    up.Event.KeyEvent.bKeyDown = FALSE;
    return {down, up};
}

std::vector<INPUT_RECORD> console_events(const pc::Key& key) {
    switch (key.kind) {
        case pc::KeyKind::extended: return extended(key.code);
        case pc::KeyKind::control: return control(key.code);
        case pc::KeyKind::character:
            if (key.code == pc::tab) return control(pc::tab);
            // A character typed by no key of its own, as an input method gives it.
            return key_press(VK_PACKET, static_cast<WCHAR>(pc::cp437_glyph[key.code]));
        default: return {};
    }
}

std::vector<INPUT_RECORD> console_events(const std::vector<pc::Key>& keys) {
    std::vector<INPUT_RECORD> events;
    for (const pc::Key& key : keys) {
        const std::vector<INPUT_RECORD> press = console_events(key);
        events.insert(events.end(), press.begin(), press.end());
    }
    return events;
}

}  // namespace windows_tests
