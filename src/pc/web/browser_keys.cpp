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
};

// The keys the line takes while it is typed, and only then: outside it the browser has uses
// for them (F1 help, F3 find, F5 reload, Tab the next control).
constexpr NamedKey line_keys[] = {
    {"F1", {KeyKind::extended, 0x3B}}, {"F2", {KeyKind::extended, 0x3C}},
    {"F3", {KeyKind::extended, 0x3D}}, {"F4", {KeyKind::extended, 0x3E}},
    {"F5", {KeyKind::extended, 0x3F}}, {"Tab", {KeyKind::control, tab}},
};

template <std::size_t count>
Key find_key(const NamedKey (&keys)[count], const char* name) {
    for (const NamedKey& named : keys) {
        if (std::strcmp(name, named.name) == 0) return named.key;
    }
    return none;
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
    if (event.alt || event.ctrl) return none;
    if (event.character != 0) return character_key(event.character);
    const Key key = find_key(named_keys, event.name);
    if (key.kind != KeyKind::ignored || !event.in_line || event.shift) return key;
    return find_key(line_keys, event.name);
}

}  // namespace pc::web
