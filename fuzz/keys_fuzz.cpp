// One fuzz input is a stretch of terminal input: bytes that arrive in chunks with gaps in time,
// read into PC keys as the terminal machine's key reader does it, on a clock of its own, and
// typed into the search prompt's line editor. Checked: the reading comes to an end (once the
// ESC timeout has passed, whatever waits is decided), every key is one that its bytes spell,
// and the echo stays on its row, from its column on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "keys_input.h"
#include "pc/common/input/bios_keys.h"
#include "pc/common/input/cp437.h"
#include "pc/common/input/prompt_line.h"
#include "pc/terminal/key_decoder.h"

namespace {

using pc::Key;
using pc::KeyKind;
using pc::terminal::escape_timeout_ms;

constexpr std::size_t input_capacity = 4096;  // what the machine's input buffer holds
constexpr int gap_after_the_last_ms = 1000;   // then the input ends, as at a hang-up

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "lorimand_keys_fuzz: %s\n", what);
    std::abort();
}

// The code point of `n` bytes of UTF-8, or -1 when they are none (or overlong, or a surrogate).
long code_point(const uint8_t* b, std::size_t n) {
    const int length = b[0] < 0x80                    ? 1
                       : b[0] >= 0xC2 && b[0] <= 0xDF ? 2
                       : b[0] >= 0xE0 && b[0] <= 0xEF ? 3
                       : b[0] >= 0xF0 && b[0] <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || static_cast<std::size_t>(length) != n) return -1;
    long point = length == 1 ? b[0] : b[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((b[i] & 0xC0) != 0x80) return -1;
        point = point << 6 | (b[i] & 0x3F);
    }
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return -1;
    return point;
}

bool spells_character(uint8_t code, const uint8_t* b, std::size_t n) {
    if (n == 1) return b[0] >= 0x20 && b[0] < 0x7F && b[0] == code;
    const long point = code_point(b, n);
    return point >= 0x80 && pc::cp437_glyph[code] == static_cast<char32_t>(point);
}

// The bytes after an ESC that start a sequence or a terminal's string, never an Alt key.
bool introducer(uint8_t b) {
    return b == '[' || b == 'O' || b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X';
}

// ESC stands alone before another ESC and before the control keys that have no Alt code.
bool alone_before(uint8_t b) {
    return b == pc::escape ||
           (b < 0x20 && b != pc::backspace && b != pc::tab && b != pc::carriage_return);
}

// A lone ESC is the ESC key only when nothing can follow it any more: its wait is over, or the
// byte after it starts no sequence and no key with Alt. The keypad's Enter is Enter.
bool spells_control(uint8_t code, const uint8_t* b, std::size_t n, std::size_t waiting,
                    bool waited) {
    if (n == 3 && b[0] == pc::escape && b[1] == 'O' && b[2] == 'M')
        return code == pc::carriage_return;
    if (n != 1) return false;
    if (b[0] == pc::escape)
        return code == pc::escape && (waiting > 1 ? alone_before(b[1]) : waited);
    if (b[0] == 0x7F) return code == pc::backspace;  // what terminals send for Backspace
    return b[0] < 0x20 && b[0] == code;
}

// ESC, '[' or 'O', parameter bytes, one final byte; or the Linux console's ESC [ [ and a letter.
struct Sequence {
    bool complete;
    int number;  // the first parameter, 0 when there is none
    uint8_t final_byte;
};

Sequence sequence_of(const uint8_t* b, std::size_t n) {
    Sequence s{false, 0, 0};
    if (n < 3 || b[0] != pc::escape || (b[1] != '[' && b[1] != 'O')) return s;
    if (b[1] == '[' && b[2] == '[') {
        s.complete = n == 4 && b[3] >= 'A' && b[3] <= 'E';
        return s;
    }
    bool first = true;
    for (std::size_t i = 2; i + 1 < n; ++i) {
        if (b[i] < 0x30 || b[i] > 0x3F) return s;
        if (b[i] == ';') first = false;
        // Past four digits a number names no key: it stops growing there.
        if (first && b[i] >= '0' && b[i] <= '9' && s.number < 10000)
            s.number = s.number * 10 + (b[i] - '0');
    }
    s.final_byte = b[n - 1];
    s.complete = s.final_byte >= 0x40 && s.final_byte <= 0x7E;
    return s;
}

bool tilde_key(const Sequence& s, int a, int b) {
    const bool tilde =
        s.final_byte == '~' || s.final_byte == '$' || s.final_byte == '^' || s.final_byte == '@';
    return tilde && (s.number == a || s.number == b);
}

// Every special key comes from a whole sequence, but Ctrl-@, which also comes from the NUL byte
// alone; the keys the viewer acts on, unmodified or with Shift, from the sequences of those keys.
bool spells_extended(uint8_t scan, const uint8_t* b, std::size_t n) {
    if (n == 1 && b[0] == pc::extended_key) return scan == pc::scan_ctrl_at;
    // A key with Alt: ESC and a typewriter key that has a code with Alt.
    if (n == 2 && b[0] == pc::escape) {
        const uint8_t key = b[1] == 0x7F ? pc::backspace : b[1];
        return !introducer(key) && scan != 0 && pc::alt_scan_code(key) == scan;
    }
    const Sequence s = sequence_of(b, n);
    if (!s.complete) return false;
    switch (scan) {
        case pc::scan_up: return s.final_byte == 'A';
        case pc::scan_down: return s.final_byte == 'B';
        case pc::scan_home: return s.final_byte == 'H' || tilde_key(s, 1, 7);
        case pc::scan_end: return s.final_byte == 'F' || tilde_key(s, 4, 8);
        case pc::scan_page_up: return tilde_key(s, 5, 5);
        case pc::scan_page_down: return tilde_key(s, 6, 6);
        default: return true;
    }
}

// A terminal's string: BEL only as its last byte, ESC only in the ST that ends it, or last
// where the string's time ran out.
bool spells_string(const uint8_t* b, std::size_t n) {
    for (std::size_t i = 2; i < n; ++i) {
        if (b[i] == 0x07 && i != n - 1) return false;
        if (b[i] == pc::escape && i != n - 1 && !(i == n - 2 && b[n - 1] == '\\')) return false;
    }
    return true;
}

// ESC and a key that has no code with Alt: a printable character, or a UTF-8 one (whole, or
// its lead alone where it broke off).
bool spells_alt_without_code(const uint8_t* b, std::size_t n) {
    if (n == 2 && b[1] >= 0x20 && b[1] < 0x7F) return pc::alt_scan_code(b[1]) == 0;
    if (b[1] < 0x80 || n > 5) return false;
    for (std::size_t i = 2; i < n; ++i) {
        if ((b[i] & 0xC0) != 0x80) return false;
    }
    return true;
}

// Bytes that give no key are a sequence or a terminal's string dropped whole, a key with Alt that
// the PC has no code for, or the start of a UTF-8 character the PC has no byte for, or that is
// broken off: never the start of the next key.
bool spells_nothing(const uint8_t* b, std::size_t n) {
    if (b[0] != pc::escape) {
        for (std::size_t i = 1; i < n; ++i) {
            if ((b[i] & 0xC0) != 0x80) return false;
        }
        return b[0] >= 0x80 && n <= 4;
    }
    if (n < 2) return false;
    if (introducer(b[1]) && b[1] != '[' && b[1] != 'O') return spells_string(b, n);
    if (!introducer(b[1])) return spells_alt_without_code(b, n);
    if (b[1] == '[' && n >= 3 && b[2] == 'M') return n <= 6;  // an X10 mouse report
    if (b[1] == '[' && n >= 3 && b[2] == '[') return n == 3 || (n == 4 && b[3] >= 0x40);
    // Parameters and intermediates, and a final byte only at the end.
    for (std::size_t i = 2; i + 1 < n; ++i) {
        if (b[i] < 0x20 || b[i] > 0x3F) return false;
    }
    return n == 2 || (b[n - 1] >= 0x20 && b[n - 1] <= 0x7E);
}

void check_spelling(Key key, const std::string& pending, std::size_t n, bool waited) {
    const auto* b = reinterpret_cast<const uint8_t*>(pending.data());
    bool spelled = false;
    switch (key.kind) {
        case KeyKind::character: spelled = spells_character(key.code, b, n); break;
        case KeyKind::control:
            spelled = spells_control(key.code, b, n, pending.size(), waited);
            break;
        case KeyKind::extended: spelled = spells_extended(key.code, b, n); break;
        case KeyKind::ignored: spelled = spells_nothing(b, n); break;
        case KeyKind::need_more: break;
    }
    require(spelled, "a key that its bytes do not spell");
}

// The search prompt: its line editor, drawn into a screen after every key.
struct Prompt {
    pc::PromptLine line;
    pc::LineTemplate last;
    uint16_t capacity;
    bool ended;
    uint16_t screen[pc::screen_cells];
};

uint16_t marked(int cell) {
    return static_cast<uint16_t>(0x5A00 + cell % 251);
}

// The echo field shows the line's last bytes (a tab as a blank) from the origin on, then
// blanks; no cell outside it changes, and on the status row none at all.
void check_echo(const Prompt& prompt, pc::Position cursor) {
    const pc::PromptLine& line = prompt.line;
    const int row = line.origin.row;
    const int from = row * pc::screen_columns + line.origin.column;
    const int to = line.echo ? (row + 1) * pc::screen_columns : from;
    for (int cell = 0; cell < pc::screen_cells; ++cell) {
        if (cell < from || cell >= to)
            require(prompt.screen[cell] == marked(cell), "echo outside its field");
    }
    if (!line.echo) return require(cursor == line.origin, "cursor moved without an echo");
    require(row == pc::text_rows - 1, "echo outside row 24");
    require(cursor.row == row && cursor.column >= line.origin.column &&
                cursor.column < pc::screen_columns,
            "cursor outside the echo field");
    // The echo's cells from the cursor back: the line's bytes from its end, a 1Ah as ^Z.
    uint16_t expected[pc::screen_columns];
    int cell = cursor.column - line.origin.column;
    for (int i = line.length; cell > 0 && i > 0; --i) {
        const uint8_t byte = line.bytes[i - 1];
        if (byte == pc::end_of_file) {
            expected[--cell] = pc::video_cell(pc::text_attribute, 'Z');
            if (cell > 0) expected[--cell] = pc::video_cell(pc::text_attribute, '^');
        } else {
            expected[--cell] =
                pc::video_cell(pc::text_attribute, byte == pc::tab ? pc::blank : byte);
        }
    }
    require(cell == 0, "the echo is shorter than the line's end");
    for (int i = 0; i < pc::screen_columns - line.origin.column; ++i) {
        const uint16_t want =
            i < cursor.column - line.origin.column ? expected[i] : pc::text_blank_cell;
        require(prompt.screen[from + i] == want, "the echo is not the line's end");
    }
}

void type(Prompt& prompt, Key key) {
    if (prompt.ended || key.kind == KeyKind::ignored) return;
    if (pc::edit_line(prompt.line, key) == pc::EditResult::entered) {
        uint8_t buffer[256];
        const int16_t count = pc::take_line(prompt.line, buffer, prompt.ended);
        if (prompt.ended) {
            require(count < prompt.line.length + 1, "a line with Ctrl-Z taken whole");
        } else {
            require(count == prompt.line.length + 1 && buffer[count - 1] == pc::line_feed,
                    "an entered line without its LF");
        }
        require(count <= prompt.capacity, "an entered line longer than the reader's buffer");
        prompt.line = pc::start_line(prompt.line.origin, prompt.capacity, prompt.last);
    }
    const pc::Position cursor =
        pc::draw_line(prompt.line, prompt.screen + prompt.line.origin.row * pc::screen_columns);
    check_echo(prompt, cursor);
}

// Terminal input on a clock: what has arrived and waits, and what is still to come.
struct Input {
    const std::vector<fuzz::Arrival>& arrivals;
    std::size_t next;
    std::size_t taken;  // bytes of the next arrival already delivered
    long next_at;       // when it arrives
    std::string pending;

    bool ended() const { return next == arrivals.size(); }

    // As the machine reads: as much as its buffer has room for; the rest stays to come.
    void deliver() {
        const std::string& bytes = arrivals[next].bytes;
        const std::size_t room = input_capacity - pending.size();
        const std::size_t count = bytes.size() - taken < room ? bytes.size() - taken : room;
        pending += bytes.substr(taken, count);
        taken += count;
        if (taken < bytes.size()) return;
        taken = 0;
        if (++next < arrivals.size()) next_at += arrivals[next].gap_ms;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::KeyRun run = fuzz::decode_keys(data, size);
    run.arrivals.push_back({gap_after_the_last_ms, ""});  // the end of the input
    Input input{run.arrivals, 0, 0, run.arrivals[0].gap_ms, {}};
    Prompt prompt{};
    prompt.capacity = run.capacity;
    const pc::Position origin{static_cast<int16_t>(run.on_status_row ? 24 : 23),
                              static_cast<int16_t>(run.column)};
    prompt.line = pc::start_line(origin, run.capacity, prompt.last);
    for (int cell = 0; cell < pc::screen_cells; ++cell) prompt.screen[cell] = marked(cell);

    std::size_t bytes = 0;
    for (const fuzz::Arrival& a : run.arrivals) bytes += a.bytes.size();
    // Each step takes a key, takes in an arrival, or waits out a timeout, which the next step
    // then decides: more steps than that is a reader that never ends.
    const std::size_t step_limit = 3 * bytes + 2 * run.arrivals.size() + 4;
    long now = 0;
    long incomplete_since = -1;
    for (std::size_t steps = 0;; ++steps) {
        require(steps <= step_limit, "the key reader does not come to an end");
        const bool waited =
            input.ended() || (incomplete_since >= 0 && now - incomplete_since >= escape_timeout_ms);
        const int elapsed = input.ended()          ? escape_timeout_ms
                            : incomplete_since < 0 ? 0
                                                   : static_cast<int>(now - incomplete_since);
        const auto* pending = reinterpret_cast<const uint8_t*>(input.pending.data());
        const auto decoded = pc::terminal::decode_key(pending, input.pending.size(), elapsed);
        if (decoded.key.kind != KeyKind::need_more) {
            require(decoded.length >= 1 && decoded.length <= input.pending.size(),
                    "a key of no bytes, or of more than there are");
            check_spelling(decoded.key, input.pending, decoded.length, waited);
            type(prompt, decoded.key);
            input.pending.erase(0, decoded.length);
            incomplete_since = -1;
            continue;
        }
        require(!waited || input.pending.empty(), "still waiting once the ESC timeout has passed");
        if (input.ended()) break;
        const bool room = input.pending.size() < input_capacity;
        if (input.pending.empty() || (room && input.next_at <= now)) {
            now = input.next_at > now ? input.next_at : now;
            input.deliver();
            continue;
        }
        if (incomplete_since < 0) incomplete_since = now;
        const long timeout_at = incomplete_since + escape_timeout_ms;
        if (room && input.next_at <= timeout_at) {
            now = input.next_at;
            input.deliver();
        } else {
            now = timeout_at;
        }
    }
    return 0;
}
