#pragma once
// The keys that come as 00h and a scan code, and their codes as the PC BIOS gives them with
// each modifier: what every machine's keyboard turns its own key events into.
#include <cstddef>
#include <cstdint>

namespace pc {

namespace special_key {
// Rows of the table below.
enum : uint8_t { home, up, page_up, left, right, end, down, page_down, insert, del, f1 };
constexpr int count = f1 + 12;
}  // namespace special_key

// Scan codes by key and by the modifier that wins (none, Shift, Ctrl, Alt). Shift leaves the
// cursor block's keys as they are.
// clang-format off
inline constexpr uint8_t special_scan_codes[special_key::count][4] = {
    {0x47, 0x47, 0x77, 0x97}, {0x48, 0x48, 0x8D, 0x98}, {0x49, 0x49, 0x84, 0x99},
    {0x4B, 0x4B, 0x73, 0x9B}, {0x4D, 0x4D, 0x74, 0x9D}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x50, 0x50, 0x91, 0xA0}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3}, {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69},
    {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C},
    {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B},
    {0x86, 0x88, 0x8A, 0x8C},
};
// clang-format on

// Ctrl wins over Alt and Alt over Shift, as the BIOS has one code per key.
constexpr uint8_t special_scan_code(int key, bool shift, bool ctrl, bool alt) {
    const int column = ctrl ? 2 : alt ? 3 : shift ? 1 : 0;
    return special_scan_codes[key][column];
}

// The scan codes of the typewriter keys as the BIOS gives them with Alt (00h and this code), by
// the character the key types without it; 0 where the PC has none. Shift makes no difference
// to them, and the keys are those of the keyboard the BIOS knows, the US one.
constexpr uint8_t alt_scan_code(uint8_t character) {
    constexpr char letters[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    constexpr uint8_t first_letter_scan = 0x10;  // Q, the first letter of the top row
    if (character >= 'A' && character <= 'Z') character = static_cast<uint8_t>(character + 0x20);
    for (std::size_t i = 0; i < sizeof letters - 1; ++i) {
        if (letters[i] != 0 && static_cast<uint8_t>(letters[i]) == character)
            return static_cast<uint8_t>(first_letter_scan + i);
    }
    if (character >= '1' && character <= '9') return static_cast<uint8_t>(0x78 + character - '1');
    switch (character) {
        case '0': return 0x81;
        case '-': return 0x82;
        case '=': return 0x83;
        case '[': return 0x1A;
        case ']': return 0x1B;
        case ';': return 0x27;
        case '\'': return 0x28;
        case '`': return 0x29;
        case '\\': return 0x2B;
        case ',': return 0x33;
        case '.': return 0x34;
        case '/': return 0x35;
        case 0x08: return 0x0E;  // Backspace
        case 0x09: return 0xA5;  // Tab
        case 0x0D: return 0x1C;  // Enter
        case 0x1B: return 0x01;  // ESC
        default: return 0;
    }
}

}  // namespace pc
