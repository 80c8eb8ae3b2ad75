// Console key events as PC keys, by virtual key code and character.
#include "pc/windows/key_events.h"

#include <gtest/gtest.h>

#include <string>

#include "named_cases.h"
#include "pc/pc_facts.h"

namespace {

using pc::KeyKind;

struct EventCase {
    const char* name;
    WORD virtual_key;
    WCHAR character;
    DWORD control_keys;
    KeyKind kind;
    uint8_t code;
};

using named_cases::PrintTo;

class KeyOf : public testing::TestWithParam<EventCase> {};

TEST_P(KeyOf, GivesThePcKey) {
    const EventCase& c = GetParam();
    KEY_EVENT_RECORD event{};
    event.bKeyDown = TRUE;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = c.virtual_key;
    event.uChar.UnicodeChar = c.character;
    event.dwControlKeyState = c.control_keys;
    const pc::Key key = pc::windows::key_of(event);
    EXPECT_EQ(key.kind, c.kind);
    if (c.kind != KeyKind::ignored) {
        EXPECT_EQ(key.code, c.code);
    }
}

constexpr KeyKind ext = KeyKind::extended;
constexpr KeyKind ctl = KeyKind::control;
constexpr KeyKind chr = KeyKind::character;
constexpr KeyKind none = KeyKind::ignored;

INSTANTIATE_TEST_SUITE_P(
    CursorBlock, KeyOf,
    // wine gives them without the enhanced-key flag, as the keypad's are without NumLock.
    testing::Values(EventCase{"Up", VK_UP, 0, 0, ext, pc::scan_up},
                    EventCase{"Down", VK_DOWN, 0, 0, ext, pc::scan_down},
                    EventCase{"PageUp", VK_PRIOR, 0, 0, ext, pc::scan_page_up},
                    EventCase{"PageDown", VK_NEXT, 0, 0, ext, pc::scan_page_down},
                    EventCase{"Home", VK_HOME, 0, 0, ext, pc::scan_home},
                    EventCase{"End", VK_END, 0, 0, ext, pc::scan_end},
                    EventCase{"EnhancedDown", VK_DOWN, 0, ENHANCED_KEY, ext, pc::scan_down},
                    EventCase{"Delete", VK_DELETE, 0, ENHANCED_KEY, ext, pc::scan_delete}),
    named_cases::by_name);

INSTANTIATE_TEST_SUITE_P(
    Modifiers, KeyOf,
    // The BIOS's codes: none of these is a move, and 73h and 6Ch start no search.
    testing::Values(EventCase{"CtrlLeft", VK_LEFT, 0, LEFT_CTRL_PRESSED, ext, 0x73},
                    EventCase{"CtrlHome", VK_HOME, 0, RIGHT_CTRL_PRESSED, ext, 0x77},
                    EventCase{"CtrlPageDown", VK_NEXT, 0, LEFT_CTRL_PRESSED, ext, 0x76},
                    EventCase{"AltF5", VK_F5, 0, LEFT_ALT_PRESSED, ext, 0x6C},
                    EventCase{"ShiftF1", VK_F1, 0, SHIFT_PRESSED, ext, 0x54},
                    EventCase{"ShiftUpIsUp", VK_UP, 0, SHIFT_PRESSED, ext, pc::scan_up},
                    EventCase{"F12", VK_F12, 0, 0, ext, 0x86},
                    EventCase{"ShiftTab", VK_TAB, L'\t', SHIFT_PRESSED, ext, pc::scan_shift_tab}),
    named_cases::by_name);

INSTANTIATE_TEST_SUITE_P(
    Controls, KeyOf,
    testing::Values(EventCase{"EscapeWithoutCharacter", VK_ESCAPE, 0, 0, ctl, pc::escape},
                    EventCase{"EscapeWithCharacter", VK_ESCAPE, 0x1B, 0, ctl, pc::escape},
                    EventCase{"Enter", VK_RETURN, L'\r', 0, ctl, pc::carriage_return},
                    EventCase{"EnterWithoutCharacter", VK_RETURN, 0, 0, ctl, pc::carriage_return},
                    EventCase{"Backspace", VK_BACK, L'\b', 0, ctl, pc::backspace},
                    EventCase{"Tab", VK_TAB, L'\t', 0, ctl, pc::tab},
                    EventCase{"CtrlZ", 'Z', 0x1A, LEFT_CTRL_PRESSED, ctl, pc::end_of_file},
                    EventCase{"CtrlC", 'C', 0x03, LEFT_CTRL_PRESSED, ctl, pc::ctrl_c}),
    named_cases::by_name);

INSTANTIATE_TEST_SUITE_P(
    Characters, KeyOf,
    testing::Values(EventCase{"LowerS", 'S', L's', 0, chr, 0x73},
                    EventCase{"UpperL", 'L', L'L', SHIFT_PRESSED, chr, 0x4C},
                    EventCase{"UmlautA", VK_OEM_7, L'\u00E4', 0, chr, 0x84},
                    EventCase{"SharpS", VK_OEM_4, L'\u00DF', 0, chr, 0xE1},
                    EventCase{"KeypadDigitWithNumLock", VK_NUMPAD8, L'8', NUMLOCK_ON, chr, '8'},
                    EventCase{"AltGrAt", 'Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, chr,
                              '@'},
                    EventCase{"EuroSignHasNoPcByte", 'E', L'\u20AC', 0, none, 0},
                    EventCase{"ShiftAlone", VK_SHIFT, 0, SHIFT_PRESSED, none, 0}),
    named_cases::by_name);

}  // namespace
