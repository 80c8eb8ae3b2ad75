#include "pc/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/pc_facts.h"

namespace pc::terminal {
namespace {

struct Decoding {
    const char* name;
    std::string bytes;
    int elapsed_ms;
    KeyKind kind;
    uint8_t code;
    uint16_t length;
};

void PrintTo(const Decoding& d, std::ostream* out) {
    *out << d.name;
}

class DecodeKey : public testing::TestWithParam<Decoding> {};

TEST_P(DecodeKey, GivesThePcKeyAndTheBytesItTook) {
    const Decoding& d = GetParam();
    const DecodedKey decoded =
        decode_key(reinterpret_cast<const uint8_t*>(d.bytes.data()), d.bytes.size(), d.elapsed_ms);
    EXPECT_EQ(static_cast<int>(decoded.key.kind), static_cast<int>(d.kind));
    if (d.kind == KeyKind::character || d.kind == KeyKind::control || d.kind == KeyKind::extended) {
        EXPECT_EQ(decoded.key.code, d.code);
    }
    EXPECT_EQ(decoded.length, d.length);
}

constexpr KeyKind more = KeyKind::need_more, none = KeyKind::ignored, chr = KeyKind::character,
                  ctl = KeyKind::control, ext = KeyKind::extended;

INSTANTIATE_TEST_SUITE_P(
    Escape, DecodeKey,
    testing::Values(Decoding{"lone_escape_at_49ms_waits", "\x1b", 49, more, 0, 0},
                    Decoding{"lone_escape_at_50ms_is_esc", "\x1b", 50, ctl, 0x1B, 1},
                    Decoding{"lone_escape_at_51ms_is_esc", "\x1b", 51, ctl, 0x1B, 1},
                    Decoding{"csi_start_at_49ms_waits", "\x1b[", 49, more, 0, 0},
                    Decoding{"csi_start_at_51ms_is_dropped", "\x1b[", 51, none, 0, 2},
                    Decoding{"csi_half_at_51ms_is_dropped", "\x1b[1;5", 51, none, 0, 5},
                    Decoding{"ss3_start_at_49ms_waits", "\x1bO", 49, more, 0, 0},
                    Decoding{"escape_then_escape_is_esc_alone", "\x1b\x1b[A", 0, ctl, 0x1B, 1},
                    // Ctrl-C and Ctrl-Z keep their meaning right after an ESC.
                    Decoding{"escape_then_ctrl_c_is_esc_alone", "\x1b\x03", 0, ctl, 0x1B, 1},
                    Decoding{"escape_then_ctrl_z_is_esc_alone", "\x1b\x1a", 0, ctl, 0x1B, 1},
                    Decoding{"escape_then_nul_is_esc_alone", std::string("\x1b\0", 2), 0, ctl, 0x1B,
                             1},
                    Decoding{"empty_waits", "", 1000, more, 0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ESC and a key within the ESC's wait: that key with Alt, which the PC gives as 00h and the
// key's scan code, or gives not at all.
INSTANTIATE_TEST_SUITE_P(
    Alt, DecodeKey,
    testing::Values(Decoding{"alt_s", "\x1bsx", 0, ext, 0x1F, 2},
                    Decoding{"alt_l", "\x1bl", 0, ext, 0x26, 2},
                    Decoding{"alt_q", "\x1bq", 0, ext, 0x10, 2},
                    Decoding{"alt_m", "\x1bm", 0, ext, 0x32, 2},
                    Decoding{"alt_shift_s_is_alt_s", "\x1bS", 0, ext, 0x1F, 2},
                    Decoding{"alt_1",
                             "\x1b"
                             "1",
                             0, ext, 0x78, 2},
                    Decoding{"alt_0",
                             "\x1b"
                             "0",
                             0, ext, 0x81, 2},
                    Decoding{"alt_equals", "\x1b=", 0, ext, 0x83, 2},
                    Decoding{"alt_backslash", "\x1b\\", 0, ext, 0x2B, 2},
                    Decoding{"alt_backspace", "\x1b\x7f", 0, ext, 0x0E, 2},
                    Decoding{"alt_ctrl_h_backspace", "\x1b\x08", 0, ext, 0x0E, 2},
                    Decoding{"alt_enter", "\x1b\r", 0, ext, 0x1C, 2},
                    Decoding{"alt_tab", "\x1b\t", 0, ext, 0xA5, 2},
                    Decoding{"alt_space_has_no_code", "\x1b x", 0, none, 0, 2},
                    Decoding{"alt_exclamation_has_no_code", "\x1b!", 0, none, 0, 2},
                    Decoding{"alt_umlaut_has_no_code", "\x1b\xC3\xA4x", 0, none, 0, 3},
                    Decoding{"alt_half_umlaut_waits", "\x1b\xC3", 49, more, 0, 0},
                    Decoding{"alt_half_umlaut_is_dropped_late", "\x1b\xC3", 51, none, 0, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A terminal's answers and mouse reports are no keys: they go whole, and what follows stays.
INSTANTIATE_TEST_SUITE_P(
    Answers, DecodeKey,
    testing::Values(Decoding{"osc_colour_st", "\x1b]11;rgb:0000/0000/0000\x1b\\x", 0, none, 0, 25},
                    Decoding{"osc_colour_bel", "\x1b]11;rgb:0000/0000/0000\ax", 0, none, 0, 24},
                    Decoding{"osc_half_waits", "\x1b]11;rgb:00", 49, more, 0, 0},
                    Decoding{"osc_half_with_esc_waits", "\x1b]11;rgb:00\x1b", 49, more, 0, 0},
                    Decoding{"osc_half_is_dropped_late", "\x1b]11;rgb:00", 51, none, 0, 11},
                    Decoding{"osc_cut_by_a_sequence", "\x1b]11;rgb\x1b[A", 0, none, 0, 8},
                    Decoding{"osc_long", "\x1b]52;c;" + std::string(600, 'Q') + "\a", 0, none, 0,
                             608},
                    Decoding{"dcs_st", "\x1bP1+r544e=787465726d\x1b\\x", 0, none, 0, 22},
                    Decoding{"dcs_bel", "\x1bP>|xterm(379)\ax", 0, none, 0, 15},
                    Decoding{"apc_st", "\x1b_Gi=1;OK\x1b\\x", 0, none, 0, 11},
                    Decoding{"pm_st", "\x1b^privacy\x1b\\x", 0, none, 0, 11},
                    Decoding{"sos_st", "\x1bXstring\x1b\\x", 0, none, 0, 10},
                    Decoding{"alt_shift_p_alone_is_dropped_late", "\x1bP", 51, none, 0, 2},
                    Decoding{"x10_mouse", "\x1b[M !!x", 0, none, 0, 6},
                    Decoding{"x10_mouse_high_bytes", "\x1b[M#\xff\x1bx", 0, none, 0, 6},
                    Decoding{"x10_mouse_half_waits", "\x1b[M !", 49, more, 0, 0},
                    Decoding{"x10_mouse_half_is_dropped_late", "\x1b[M !", 51, none, 0, 5},
                    Decoding{"sgr_mouse_press", "\x1b[<0;12;5Mx", 0, none, 0, 10},
                    Decoding{"sgr_mouse_release", "\x1b[<0;12;5mx", 0, none, 0, 10},
                    Decoding{"urxvt_mouse", "\x1b[32;12;5Mx", 0, none, 0, 10},
                    Decoding{"cursor_report", "\x1b[24;80Rx", 0, none, 0, 8},
                    Decoding{"device_attributes", "\x1b[?64;1;2cx", 0, none, 0, 10}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CursorBlock, DecodeKey,
    testing::Values(Decoding{"up_csi", "\x1b[A", 0, ext, scan_up, 3},
                    Decoding{"up_ss3", "\x1bOA", 0, ext, scan_up, 3},
                    Decoding{"down_csi", "\x1b[B", 0, ext, scan_down, 3},
                    Decoding{"down_ss3", "\x1bOB", 0, ext, scan_down, 3},
                    Decoding{"right", "\x1b[C", 0, ext, scan_right, 3},
                    Decoding{"left", "\x1b[D", 0, ext, scan_left, 3},
                    Decoding{"page_up", "\x1b[5~", 0, ext, scan_page_up, 4},
                    Decoding{"page_down", "\x1b[6~", 0, ext, scan_page_down, 4},
                    Decoding{"home_1", "\x1b[1~", 0, ext, scan_home, 4},
                    Decoding{"home_7", "\x1b[7~", 0, ext, scan_home, 4},
                    Decoding{"home_h", "\x1b[H", 0, ext, scan_home, 3},
                    Decoding{"home_ss3", "\x1bOH", 0, ext, scan_home, 3},
                    Decoding{"end_4", "\x1b[4~", 0, ext, scan_end, 4},
                    Decoding{"end_8", "\x1b[8~", 0, ext, scan_end, 4},
                    Decoding{"end_f", "\x1b[F", 0, ext, scan_end, 3},
                    Decoding{"end_ss3", "\x1bOF", 0, ext, scan_end, 3},
                    Decoding{"insert", "\x1b[2~", 0, ext, scan_insert, 4},
                    Decoding{"delete", "\x1b[3~", 0, ext, scan_delete, 4},
                    Decoding{"shift_up_is_up", "\x1b[1;2A", 0, ext, scan_up, 6},
                    Decoding{"ctrl_left", "\x1b[1;5D", 0, ext, 0x73, 6},
                    Decoding{"ctrl_right", "\x1b[1;5C", 0, ext, 0x74, 6},
                    Decoding{"alt_down", "\x1b[1;3B", 0, ext, 0xA0, 6},
                    Decoding{"ctrl_page_up_xterm", "\x1b[5;5~", 0, ext, 0x84, 6},
                    Decoding{"ctrl_page_up_rxvt", "\x1b[5^", 0, ext, 0x84, 4},
                    Decoding{"ctrl_home_ss3_modifier", "\x1bO5H", 0, ext, 0x77, 4},
                    Decoding{"shift_tab", "\x1b[Z", 0, ext, scan_shift_tab, 3},
                    Decoding{"keypad_enter_application", "\x1bOMx", 0, ctl, 0x0D, 3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(FunctionKeys, DecodeKey,
                         testing::Values(Decoding{"f1_ss3", "\x1bOP", 0, ext, 0x3B, 3},
                                         Decoding{"f2_ss3", "\x1bOQ", 0, ext, 0x3C, 3},
                                         Decoding{"f3_ss3", "\x1bOR", 0, ext, 0x3D, 3},
                                         Decoding{"f4_ss3", "\x1bOS", 0, ext, 0x3E, 3},
                                         Decoding{"f1_linux", "\x1b[[A", 0, ext, 0x3B, 4},
                                         Decoding{"f5_linux", "\x1b[[E", 0, ext, 0x3F, 4},
                                         Decoding{"f1_vt", "\x1b[11~", 0, ext, 0x3B, 5},
                                         Decoding{"f5", "\x1b[15~", 0, ext, 0x3F, 5},
                                         Decoding{"f6", "\x1b[17~", 0, ext, 0x40, 5},
                                         Decoding{"f10", "\x1b[21~", 0, ext, 0x44, 5},
                                         Decoding{"f11", "\x1b[23~", 0, ext, 0x85, 5},
                                         Decoding{"f12", "\x1b[24~", 0, ext, 0x86, 5},
                                         Decoding{"alt_f5", "\x1b[15;3~", 0, ext, 0x6C, 7},
                                         Decoding{"shift_f1_xterm", "\x1b[1;2P", 0, ext, 0x54, 6},
                                         Decoding{"ctrl_f10", "\x1b[21;5~", 0, ext, 0x67, 7}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Unknown sequences go whole, to their final byte, and nothing after it goes with them.
INSTANTIATE_TEST_SUITE_P(
    Unknown, DecodeKey,
    testing::Values(Decoding{"unknown_tilde_number", "\x1b[99~x", 0, none, 0, 5},
                    Decoding{"private_mode", "\x1b[?1049hx", 0, none, 0, 8},
                    Decoding{"intermediate", "\x1b[2 qx", 0, none, 0, 5},
                    Decoding{"final_s", "\x1b[1sl", 0, none, 0, 4},
                    Decoding{"many_parameters", "\x1b[1;2;3;4;5mx", 0, none, 0, 12},
                    Decoding{"subparameters", "\x1b[1:2Ax", 0, none, 0, 6},
                    Decoding{"linux_unknown", "\x1b[[Zx", 0, none, 0, 4},
                    Decoding{"ss3_unknown", "\x1bOzx", 0, none, 0, 3},
                    Decoding{"broken_by_a_control_byte", "\x1b[1\r", 0, none, 0, 3},
                    Decoding{"too_long_to_wait_for", "\x1b[" + std::string(40, '1'), 0, none, 0,
                             42}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Characters, DecodeKey,
    testing::Values(Decoding{"ascii", "sx", 0, chr, 's', 1}, Decoding{"space", " ", 0, chr, ' ', 1},
                    Decoding{"enter", "\r", 0, ctl, 0x0D, 1},
                    Decoding{"delete_is_backspace", "\x7f", 0, ctl, 0x08, 1},
                    Decoding{"ctrl_c", "\x03", 0, ctl, 0x03, 1},
                    // Ctrl-@ and Ctrl-Space send NUL: the PC gives Ctrl-@ as 00h 03h.
                    Decoding{"nul_is_ctrl_at", std::string("\0P", 2), 0, ext, scan_ctrl_at, 1},
                    Decoding{"ctrl_z", "\x1a", 0, ctl, 0x1A, 1},
                    Decoding{"a_umlaut", "\xC3\xA4", 0, chr, 0x84, 2},
                    Decoding{"sharp_s", "\xC3\x9F", 0, chr, 0xE1, 2},
                    Decoding{"no_break_space", "\xC2\xA0", 0, chr, 0xFF, 2},
                    Decoding{"smiley_glyph", "\xE2\x98\xBA", 0, chr, 0x01, 3},
                    Decoding{"house_glyph", "\xE2\x8C\x82", 0, chr, 0x7F, 3},
                    Decoding{"double_line", "\xE2\x95\x90", 0, chr, 0xCD, 3},
                    Decoding{"euro_has_no_byte", "\xE2\x82\xAC", 0, none, 0, 3},
                    Decoding{"emoji_has_no_byte", "\xF0\x9F\x98\x80", 0, none, 0, 4},
                    Decoding{"c1_as_utf8_has_no_byte", "\xC2\x9B", 0, none, 0, 2},
                    Decoding{"half_a_character_waits", "\xC3", 49, more, 0, 0},
                    Decoding{"half_a_character_is_dropped_late", "\xC3", 51, none, 0, 1},
                    Decoding{"lead_without_continuation", "\xC3(", 0, none, 0, 1},
                    Decoding{"stray_continuation", "\x80", 0, none, 0, 1},
                    Decoding{"not_utf8_at_all", "\xFF", 0, none, 0, 1},
                    Decoding{"overlong", "\xE0\x80\xAF", 0, none, 0, 3},
                    Decoding{"surrogate", "\xED\xA0\x80", 0, none, 0, 3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A cursor position report, ESC [ row ; column R, is the answer to the probe of the glyphs' width
// only while that answer is awaited; otherwise ESC [ 1 ; 2 R is Shift+F3 as xterm sends it, and
// a report of another row no key. A key that comes first stays a key.
struct Report {
    const char* name;
    std::string bytes;
    bool awaited;
    KeyKind kind;
    uint8_t code;
    uint16_t length;
    uint16_t column;  // the column reported, 0 for none
};

void PrintTo(const Report& r, std::ostream* out) {
    *out << r.name;
}

class DecodeReport : public testing::TestWithParam<Report> {};

TEST_P(DecodeReport, IsTheProbesAnswerOnlyWhileItIsAwaited) {
    const Report& r = GetParam();
    const DecodedKey decoded =
        decode_key(reinterpret_cast<const uint8_t*>(r.bytes.data()), r.bytes.size(), 0, r.awaited);
    EXPECT_EQ(static_cast<int>(decoded.key.kind), static_cast<int>(r.kind));
    if (r.kind == KeyKind::extended || r.kind == KeyKind::character) {
        EXPECT_EQ(decoded.key.code, r.code);
    }
    EXPECT_EQ(decoded.length, r.length);
    EXPECT_EQ(decoded.reported_column, r.column);
}

INSTANTIATE_TEST_SUITE_P(
    CursorReports, DecodeReport,
    testing::Values(Report{"one_cell_awaited", "\x1b[1;2R", true, none, 0, 6, 2},
                    Report{"two_cells_awaited", "\x1b[1;3R", true, none, 0, 6, 3},
                    Report{"another_row_awaited", "\x1b[12;41R", true, none, 0, 8, 41},
                    Report{"shift_f3_when_not_awaited", "\x1b[1;2R", false, ext, 0x56, 6, 0},
                    Report{"alt_f3_when_not_awaited", "\x1b[1;3R", false, ext, 0x6A, 6, 0},
                    Report{"another_row_is_no_key", "\x1b[12;41R", false, none, 0, 8, 0},
                    Report{"f3_without_modifier_awaited_is_f3", "\x1b[R", true, ext, 0x3D, 3, 0},
                    Report{"half_a_report_waits", "\x1b[1;", true, more, 0, 0, 0},
                    Report{"a_key_before_it_first", "x\x1b[1;3R", true, chr, 'x', 1, 0},
                    Report{"up_while_awaited_is_up", "\x1b[A", true, ext, 0x48, 3, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pc::terminal
