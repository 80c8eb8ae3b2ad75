#include "pc/terminal/key_decoder.h"

#include "pc/common/input/bios_keys.h"
#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"

namespace pc::terminal {

namespace {

constexpr uint8_t nul_byte = 0x00;
constexpr uint8_t bell = 0x07;
constexpr uint8_t delete_byte = 0x7F;

// The longest sequence the decoder waits for; anything longer is garbage to be dropped.
constexpr std::size_t longest_sequence = 32;
// A terminal's answer may be long (a capability, the clipboard): as long as the input holds.
constexpr std::size_t longest_string = 4096;

// ESC and the bytes after it that start what no key sends: the X10 mouse report (ESC [ M and
// three bytes), and the strings of a terminal's answers, OSC, DCS, APC, PM and SOS.
constexpr uint8_t x10_mouse_final = 'M';
constexpr std::size_t x10_mouse_length = 6;
constexpr uint8_t string_terminator_final = '\\';  // ESC \ is ST
constexpr bool starts_string(uint8_t introducer) {
    return introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^' ||
           introducer == 'X';
}

using namespace special_key;

constexpr DecodedKey ignored(std::size_t length) {
    return {{KeyKind::ignored, 0}, static_cast<uint16_t>(length), 0};
}
constexpr DecodedKey need_more{{KeyKind::need_more, 0}, 0, 0};
constexpr DecodedKey escape_alone{{KeyKind::control, escape}, 1, 0};
constexpr uint8_t cursor_report_final = 'R';

// The xterm modifier parameter is 1 plus a bit set (Shift 1, Alt 2, Ctrl 4); Ctrl wins over
// Alt and Alt over Shift, as the BIOS has one code per key.
DecodedKey special(int key, int modifier, std::size_t length) {
    const int bits = modifier > 1 ? modifier - 1 : 0;
    const uint8_t code = special_scan_code(key, (bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0);
    return {{KeyKind::extended, code}, static_cast<uint16_t>(length), 0};
}

// A control sequence after its introducer: parameter bytes 30h-3Fh, intermediate bytes
// 20h-2Fh, one final byte 40h-7Eh.
struct Sequence {
    int parameters[2];  // the first two numbers, 0 when absent
    bool plain;         // digits and ';' only, no private marker, no intermediate
    uint8_t final_byte;
    std::size_t length;  // from the ESC, with the final byte; 0 while incomplete
    bool broken;         // a byte that belongs in no sequence came first: it is not eaten
};

Sequence read_sequence(const uint8_t* bytes, std::size_t count, std::size_t start) {
    Sequence s{{0, 0}, true, 0, 0, false};
    int index = 0;
    bool intermediate = false;
    for (std::size_t i = start; i < count; ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0x40 && b <= 0x7E) {
            s.final_byte = b;
            s.length = i + 1;
            return s;
        }
        if (b >= 0x30 && b <= 0x3F && !intermediate) {
            if (b >= '0' && b <= '9') {
                if (index < 2 && s.parameters[index] < 1000)
                    s.parameters[index] = s.parameters[index] * 10 + (b - '0');
            } else if (b == ';') {
                ++index;
            } else {
                s.plain = false;
            }
        } else if (b >= 0x20 && b <= 0x2F) {
            intermediate = true;
            s.plain = false;
        } else {
            s.broken = true;
            s.length = i;
            return s;
        }
    }
    return s;
}

int tilde_key(int number) {
    switch (number) {
        case 1:
        case 7: return home;
        case 2: return insert;
        case 3: return del;
        case 4:
        case 8: return end;
        case 5: return page_up;
        case 6: return page_down;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return f1 + number - 11;
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return f1 + 5 + number - 17;
        case 23:
        case 24: return f1 + 10 + number - 23;
        default: return -1;
    }
}

int letter_key(uint8_t letter) {
    switch (letter) {
        case 'A': return up;
        case 'B': return down;
        case 'C': return right;
        case 'D': return left;
        case 'H': return home;
        case 'F': return end;
        case 'P':
        case 'Q':
        case 'R':
        case 'S': return f1 + letter - 'P';
        default: return -1;
    }
}

// rxvt marks modifiers by the final byte instead of a parameter.
int tilde_modifier(uint8_t final_byte, int parameter) {
    switch (final_byte) {
        case '^': return 5;
        case '$': return 2;
        case '@': return 6;
        default: return parameter;
    }
}

DecodedKey csi_key(const Sequence& s, bool report_awaited) {
    if (!s.plain) return ignored(s.length);
    const uint8_t f = s.final_byte;
    if (report_awaited && f == cursor_report_final && s.parameters[1] > 0) {
        DecodedKey report = ignored(s.length);
        report.reported_column = static_cast<uint16_t>(s.parameters[1]);
        return report;
    }
    if (f == '~' || f == '^' || f == '$' || f == '@') {
        const int key = tilde_key(s.parameters[0]);
        if (key >= 0) return special(key, tilde_modifier(f, s.parameters[1]), s.length);
    } else if (f == 'Z') {
        return {{KeyKind::extended, scan_shift_tab}, static_cast<uint16_t>(s.length), 0};
    } else {
        const int key = letter_key(f);
        if (key >= 0 && s.parameters[0] <= 1) return special(key, s.parameters[1], s.length);
    }
    return ignored(s.length);
}

// ESC O and a letter: cursor keys in application mode, F1-F4, Home and End, and the keypad's
// Enter in application mode.
DecodedKey ss3_key(const Sequence& s) {
    if (s.final_byte == 'M' && s.plain && s.length == 3)
        return {{KeyKind::control, carriage_return}, 3, 0};
    const int key = letter_key(s.final_byte);
    if (key < 0 || !s.plain) return ignored(s.length);
    return special(key, s.parameters[0] > 1 ? s.parameters[0] : s.parameters[1], s.length);
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
DecodedKey linux_function_key(const uint8_t* bytes, std::size_t count) {
    if (count < 4) return need_more;
    const uint8_t f = bytes[3];
    if (f >= 'A' && f <= 'E') return special(f1 + f - 'A', 1, 4);
    return f >= 0x40 && f <= 0x7E ? ignored(4) : ignored(3);
}

// A string the terminal sends as an answer (a colour, a capability, the title) goes whole, up
// to its end: BEL or ST. An ESC that starts anything else ends it there, as it would a string
// the terminal reads, and is decoded afresh.
DecodedKey terminal_string(const uint8_t* bytes, std::size_t count, bool timed_out) {
    for (std::size_t i = 2; i < count; ++i) {
        if (bytes[i] == bell) return ignored(i + 1);
        if (bytes[i] != escape || i + 1 == count) continue;
        return ignored(bytes[i + 1] == string_terminator_final ? i + 2 : i);
    }
    return timed_out || count >= longest_string ? ignored(count) : need_more;
}

// A key pressed with Alt comes as ESC and the key: the PC gives the typewriter keys with Alt as
// 00h and a scan code, and nothing for those that have none. ESC before a control key other than
// Backspace, Tab and Enter (Ctrl-C above all) is ESC alone, and the control key its own key.
DecodedKey alt_key(const uint8_t* bytes, std::size_t count, bool timed_out) {
    const DecodedKey key = decode_key(bytes + 1, count - 1, timed_out ? escape_timeout_ms : 0);
    const uint16_t length = static_cast<uint16_t>(key.length + 1);
    switch (key.key.kind) {
        case KeyKind::need_more: return need_more;
        case KeyKind::ignored: return ignored(length);
        case KeyKind::control:
            if (key.key.code != backspace && key.key.code != tab && key.key.code != carriage_return)
                return escape_alone;
            break;
        case KeyKind::character:
            if (key.key.code >= 0x80) return ignored(length);
            break;
        case KeyKind::extended: return escape_alone;
    }
    const uint8_t scan = alt_scan_code(key.key.code);
    if (scan == 0) return ignored(length);
    return {{KeyKind::extended, scan}, length, 0};
}

DecodedKey decode_escape(const uint8_t* bytes, std::size_t count, bool timed_out,
                         bool report_awaited) {
    if (count == 1) return timed_out ? escape_alone : need_more;
    const uint8_t introducer = bytes[1];
    // ESC ESC: the first one alone, whatever the second starts.
    if (introducer == escape) return escape_alone;
    if (starts_string(introducer)) return terminal_string(bytes, count, timed_out);
    if (introducer != '[' && introducer != 'O') return alt_key(bytes, count, timed_out);
    DecodedKey key = need_more;
    if (introducer == '[' && count >= 3 && bytes[2] == '[') {
        key = linux_function_key(bytes, count);
    } else if (introducer == '[' && count >= 3 && bytes[2] == x10_mouse_final) {
        if (count >= x10_mouse_length) return ignored(x10_mouse_length);
    } else {
        const Sequence s = read_sequence(bytes, count, 2);
        if (s.broken) return ignored(s.length);
        if (s.length != 0) key = introducer == '[' ? csi_key(s, report_awaited) : ss3_key(s);
    }
    // What is still incomplete after the timeout, or too long to be a key, is dropped whole.
    if (key.key.kind == KeyKind::need_more && (timed_out || count >= longest_sequence))
        return ignored(count);
    return key;
}

std::size_t utf8_length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool continuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// A character typed in UTF-8 becomes its code page 437 byte; one without such a byte, and bytes
// that are no UTF-8, give nothing.
DecodedKey decode_utf8(const uint8_t* bytes, std::size_t count, bool timed_out) {
    const std::size_t length = utf8_length(bytes[0]);
    if (length == 0) return ignored(1);
    char32_t code_point = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= count) return timed_out ? ignored(i) : need_more;
        if (!continuation(bytes[i])) return ignored(i);
        code_point = code_point << 6 | (bytes[i] & 0x3F);
    }
    const bool overlong =
        (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    const int16_t byte =
        overlong || surrogate || code_point > 0x10FFFF ? int16_t{-1} : cp437_byte(code_point);
    if (byte < 0) return ignored(length);
    return {{KeyKind::character, static_cast<uint8_t>(byte)}, static_cast<uint16_t>(length), 0};
}

}  // namespace

DecodedKey decode_key(const uint8_t* bytes, std::size_t count, int elapsed_ms,
                      bool report_awaited) {
    if (count == 0) return need_more;
    const bool timed_out = elapsed_ms >= escape_timeout_ms;
    const uint8_t first = bytes[0];
    if (first == escape) return decode_escape(bytes, count, timed_out, report_awaited);
    // Ctrl-@ and Ctrl-Space send NUL, which the PC gives as 00h and scan code 03h; a bare 00h
    // would make the key after it a scan code.
    if (first == nul_byte) return {{KeyKind::extended, scan_ctrl_at}, 1, 0};
    // The PC's Backspace key gives 08h; terminals send 7Fh for it.
    if (first == delete_byte) return {{KeyKind::control, backspace}, 1, 0};
    if (first < blank) return {{KeyKind::control, first}, 1, 0};
    if (first < 0x80) return {{KeyKind::character, first}, 1, 0};
    return decode_utf8(bytes, count, timed_out);
}

}  // namespace pc::terminal
