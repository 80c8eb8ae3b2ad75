#include "pc/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/pc_facts.h"

namespace pc::web {
namespace {

struct Event {
    const char* test_name;
    const char* key;  // the event's key
    char32_t character;
    bool ctrl, alt, shift, meta;
    KeyKind kind;
    uint8_t code;
    bool in_line = false;  // the prompt's line is open
};

void PrintTo(const Event& e, std::ostream* out) {
    *out << e.test_name;
}

class BrowserKeyIs : public testing::TestWithParam<Event> {};

TEST_P(BrowserKeyIs, ThePcKey) {
    const Event& e = GetParam();
    const Key key = pc_key({e.key, e.character, e.ctrl, e.alt, e.shift, e.meta, e.in_line});
    EXPECT_EQ(static_cast<int>(key.kind), static_cast<int>(e.kind));
    if (e.kind != KeyKind::ignored) {
        EXPECT_EQ(key.code, e.code);
    }
}

constexpr KeyKind none = KeyKind::ignored, chr = KeyKind::character, ctl = KeyKind::control,
                  ext = KeyKind::extended;

std::string name_of(const testing::TestParamInfo<Event>& info) {
    return info.param.test_name;
}

INSTANTIATE_TEST_SUITE_P(
    Named, BrowserKeyIs,
    testing::Values(
        Event{"up", "ArrowUp", 0, false, false, false, false, ext, pc::scan_up},
        Event{"down", "ArrowDown", 0, false, false, false, false, ext, pc::scan_down},
        Event{"left", "ArrowLeft", 0, false, false, false, false, ext, pc::scan_left},
        Event{"right", "ArrowRight", 0, false, false, false, false, ext, pc::scan_right},
        Event{"page_up", "PageUp", 0, false, false, false, false, ext, pc::scan_page_up},
        Event{"page_down", "PageDown", 0, false, false, false, false, ext, pc::scan_page_down},
        Event{"home", "Home", 0, false, false, false, false, ext, pc::scan_home},
        Event{"end", "End", 0, false, false, false, false, ext, pc::scan_end},
        Event{"insert", "Insert", 0, false, false, false, false, ext, pc::scan_insert},
        Event{"delete", "Delete", 0, false, false, false, false, ext, pc::scan_delete},
        Event{"escape", "Escape", 0, false, false, false, false, ctl, pc::escape},
        Event{"enter", "Enter", 0, false, false, false, false, ctl, pc::carriage_return},
        Event{"backspace", "Backspace", 0, false, false, false, false, ctl, pc::backspace},
        Event{"tab_moves_the_browsers_focus", "Tab", 0, false, false, false, false, none, 0},
        Event{"shift_tab_too", "Tab", 0, false, false, true, false, none, 0},
        Event{"shift_down_is_down", "ArrowDown", 0, false, false, true, false, ext, pc::scan_down},
        Event{"f1_is_the_browsers_help", "F1", 0, false, false, false, false, none, 0},
        Event{"f3_is_the_browsers_find", "F3", 0, false, false, false, false, none, 0},
        Event{"f5_is_the_browsers_reload", "F5", 0, false, false, false, false, none, 0},
        Event{"dead_key", "Dead", 0, false, false, false, false, none, 0},
        Event{"name_prefix", "Arrow", 0, false, false, false, false, none, 0},
        Event{"name_in_other_case", "escape", 0, false, false, false, false, none, 0},
        Event{"empty_name", "", 0, false, false, false, false, none, 0}),
    name_of);

INSTANTIATE_TEST_SUITE_P(
    Characters, BrowserKeyIs,
    testing::Values(
        Event{"letter", "s", U's', false, false, false, false, chr, 0x73},
        Event{"capital", "S", U'S', false, false, true, false, chr, 0x53},
        Event{"space", " ", U' ', false, false, false, false, chr, pc::blank},
        Event{"a_umlaut", "\u00e4", U'\u00e4', false, false, false, false, chr, 0x84},
        Event{"sharp_s", "\u00df", U'\u00df', false, false, false, false, chr, 0xE1},
        Event{"glyph_of_a_control_byte", "\u263a", U'\u263a', false, false, false, false, chr,
              0x01},
        Event{"euro_has_no_pc_byte", "\u20ac", U'\u20ac', false, false, false, false, none, 0},
        Event{"altgr_types_its_character", "@", U'@', true, true, false, false, chr, 0x40}),
    name_of);

INSTANTIATE_TEST_SUITE_P(
    Modifiers, BrowserKeyIs,
    testing::Values(
        // Copy, find, reload, the address bar, print, save, select all, undo: the browser's.
        Event{"ctrl_c", "c", U'c', true, false, false, false, none, 0},
        Event{"ctrl_f", "f", U'f', true, false, false, false, none, 0},
        Event{"ctrl_r", "r", U'r', true, false, false, false, none, 0},
        Event{"ctrl_l", "l", U'l', true, false, false, false, none, 0},
        Event{"ctrl_p", "p", U'p', true, false, false, false, none, 0},
        Event{"ctrl_s", "s", U's', true, false, false, false, none, 0},
        Event{"ctrl_a", "a", U'a', true, false, false, false, none, 0},
        Event{"ctrl_z", "z", U'z', true, false, false, false, none, 0},
        Event{"ctrl_shift_z", "Z", U'Z', true, false, true, false, none, 0},
        Event{"ctrl_digit_is_the_browsers", "1", U'1', true, false, false, false, none, 0},
        Event{"ctrl_umlaut_is_the_browsers", "\u00e4", U'\u00e4', true, false, false, false, none,
              0},
        Event{"ctrl_arrow_is_the_browsers", "ArrowLeft", 0, true, false, false, false, none, 0},
        Event{"alt_letter_is_the_browsers", "s", U's', false, true, false, false, none, 0},
        Event{"alt_arrow_is_the_browsers", "ArrowLeft", 0, false, true, false, false, none, 0},
        Event{"meta_letter_is_the_browsers", "s", U's', false, false, false, true, none, 0},
        Event{"meta_escape_is_the_browsers", "Escape", 0, false, false, false, true, none, 0}),
    name_of);

// While the prompt's line is open it takes its editing keys too, and nothing more.
INSTANTIATE_TEST_SUITE_P(
    InTheLine, BrowserKeyIs,
    testing::Values(
        Event{"f1", "F1", 0, false, false, false, false, ext, 0x3B, true},
        Event{"f2", "F2", 0, false, false, false, false, ext, 0x3C, true},
        Event{"f3", "F3", 0, false, false, false, false, ext, 0x3D, true},
        Event{"f4", "F4", 0, false, false, false, false, ext, 0x3E, true},
        Event{"f5", "F5", 0, false, false, false, false, ext, 0x3F, true},
        Event{"tab", "Tab", 0, false, false, false, false, ctl, pc::tab, true},
        Event{"insert", "Insert", 0, false, false, false, false, ext, pc::scan_insert, true},
        Event{"delete", "Delete", 0, false, false, false, false, ext, pc::scan_delete, true},
        Event{"left", "ArrowLeft", 0, false, false, false, false, ext, pc::scan_left, true},
        Event{"right", "ArrowRight", 0, false, false, false, false, ext, pc::scan_right, true},
        Event{"up", "ArrowUp", 0, false, false, false, false, ext, pc::scan_up, true},
        Event{"a_umlaut", "\u00e4", U'\u00e4', false, false, false, false, chr, 0x84, true},
        Event{"f6_is_the_browsers", "F6", 0, false, false, false, false, none, 0, true},
        Event{"shift_f3_is_the_browsers", "F3", 0, false, false, true, false, none, 0, true},
        Event{"shift_tab_is_the_browsers", "Tab", 0, false, false, true, false, none, 0, true},
        Event{"ctrl_f5_is_the_browsers", "F5", 0, true, false, false, false, none, 0, true},
        Event{"ctrl_z_is_the_browsers", "z", U'z', true, false, false, false, none, 0, true}),
    name_of);

}  // namespace
}  // namespace pc::web
