#include "pc/web/browser_keys.h"

#include <cstring>

#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"

namespace pc::web {

namespace {

constexpr Key none{KeyKind::ignored, 0};

struct NamedKey {
    const char* name;
    Key key;
};

// The keys whose events carry a name, as the PC gives them without a modifier.
constexpr NamedKey named_keys[] = {
    {"ArrowUp", {KeyKind::extended, scan_up}},
    {"ArrowDown", {KeyKind::extended, scan_down}},
    {"ArrowLeft", {KeyKind::extended, scan_left}},
    {"ArrowRight", {KeyKind::extended, scan_right}},
    {"PageUp", {KeyKind::extended, scan_page_up}},
    {"PageDown", {KeyKind::extended, scan_page_down}},
    {"Home", {KeyKind::extended, scan_home}},
    {"End", {KeyKind::extended, scan_end}},
    {"Insert", {KeyKind::extended, scan_insert}},
    {"Delete", {KeyKind::extended, scan_delete}},
    {"Escape", {KeyKind::control, escape}},
    {"Enter", {KeyKind::control, carriage_return}},
    {"Backspace", {KeyKind::control, backspace}},
    {"Tab", {KeyKind::control, tab}},
};

Key named_key(const BrowserKey& event) {
    if (event.shift && std::strcmp(event.name, "Tab") == 0)
        return {KeyKind::extended, scan_shift_tab};
    for (const NamedKey& named : named_keys) {
        if (std::strcmp(event.name, named.name) == 0) return named.key;
    }
    return none;
}

// Ctrl and a letter give the letter's control code, as on the PC: Ctrl-C 03h, Ctrl-Z 1Ah.
Key control_key(char32_t character) {
    const bool letter =
        (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
    if (!letter) return none;
    return {KeyKind::control, static_cast<uint8_t>(character & ctrl_letter_bits)};
}

Key character_key(char32_t character) {
    const int16_t byte = cp437_byte(character);
    if (byte < 0) return none;
    return {KeyKind::character, static_cast<uint8_t>(byte)};
}

}  // namespace

Key pc_key(const BrowserKey& event) {
    if (event.meta) return none;
    // Ctrl and Alt together on a character are AltGr, which types it.
    if (event.character != 0 && event.ctrl && event.alt) return character_key(event.character);
    if (event.alt) return none;
    if (event.ctrl) return event.character != 0 ? control_key(event.character) : none;
    return event.character != 0 ? character_key(event.character) : named_key(event);
}

}  // namespace pc::web
