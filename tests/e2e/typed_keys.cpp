#include "typed_keys.h"

#include <map>

#include "case_file.h"
#include "case_keys.h"
#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"

namespace e2e {

namespace {

// A typed character: ASCII as itself, tab as tab, anything else as its glyph.
std::string typed_character(unsigned char byte) {
    if ((byte >= pc::blank && byte < 0x7F) || byte == pc::tab)
        return std::string(1, static_cast<char>(byte));
    return cases::utf8(pc::cp437_glyph[byte]);
}

// A key as a terminal sends it.
std::string typed_key(const pc::Key& key) {
    switch (key.kind) {
        case pc::KeyKind::extended: return terminal_sequence(key.code);
        case pc::KeyKind::character: return typed_character(key.code);
        default: return std::string(1, static_cast<char>(key.code));
    }
}

}  // namespace

std::string terminal_sequence(unsigned char scan_code) {
    static const std::map<unsigned char, std::string> sequences = {
        {pc::scan_up, "\x1b[A"},
        {pc::scan_down, "\x1b[B"},
        {pc::scan_right, "\x1b[C"},
        {pc::scan_left, "\x1b[D"},
        {pc::scan_home, "\x1b[H"},
        {pc::scan_end, "\x1b[F"},
        {pc::scan_page_up, "\x1b[5~"},
        {pc::scan_page_down, "\x1b[6~"},
        {pc::scan_insert, "\x1b[2~"},
        {pc::scan_delete, "\x1b[3~"},
        {0x3B, "\x1bOP"},
        {0x3C, "\x1bOQ"},
        {0x3D, "\x1bOR"},
        {0x3E, "\x1bOS"},
        {0x3F, "\x1b[15~"},
        {0x40, "\x1b[17~"},
        {0x41, "\x1b[18~"},
        {0x42, "\x1b[19~"},
        {0x43, "\x1b[20~"},
        {0x44, "\x1b[21~"},
        {0x73, "\x1b[1;5D"},
        {0x74, "\x1b[1;5C"},
        {0x6C, "\x1b[15;3~"},
        {0x77, "\x1b[1;5H"},
        {0x75, "\x1b[1;5F"},
        {0x84, "\x1b[5;5~"},
        {0x76, "\x1b[6;5~"},
        {pc::scan_shift_tab, "\x1b[Z"},
    };
    const auto found = sequences.find(scan_code);
    return found == sequences.end() ? std::string() : found->second;
}

std::string terminal_input(const std::vector<pc::Key>& keys) {
    std::string typed;
    for (const pc::Key& key : keys) typed += typed_key(key);
    return typed;
}

std::string typed_input(const std::string& dos_keys) {
    return terminal_input(cases::typed_keys(dos_keys));
}

bool ends_lines_by_ctrl_z(const std::string& dos_keys) {
    for (const pc::Key& key : cases::typed_keys(dos_keys)) {
        if (key.kind == pc::KeyKind::control && key.code == pc::end_of_file) return true;
    }
    return false;
}

}  // namespace e2e
