// read_key: keys decoded from a terminal, or the bytes of a redirected standard input, which
// are the key codes themselves as DOS gives them from a file.
#include "pc/machine.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

uint8_t file_key_code() {
    while (pending_bytes() == 0 && !machine.input.ended) wait_for_input(-1);
    if (pending_bytes() == 0) return escape;
    const uint8_t code = pending_input()[0];
    consume_input(1);
    return code;
}

}  // namespace

bool next_terminal_key(Key& key) {
    long long incomplete_since = -1;
    for (;;) {
        const int elapsed =
            incomplete_since < 0 ? 0 : static_cast<int>(monotonic_ms() - incomplete_since);
        // At the end of the input nothing more can complete a sequence: decide now.
        const DecodedKey decoded = decode_key(
            pending_input(), static_cast<std::size_t>(pending_bytes()),
            machine.input.ended ? escape_timeout_ms : elapsed, machine.probes_unanswered > 0);
        key = decoded.key;
        if (key.kind != KeyKind::need_more) {
            consume_input(decoded.length);
            incomplete_since = -1;
            if (decoded.reported_column != 0) take_glyph_width_answer(decoded.reported_column);
            if (key.kind == KeyKind::ignored) continue;
            if (key.kind == KeyKind::control && key.code == ctrl_c) end_by_ctrl_c();
            // Raw mode gives Ctrl-Z as a byte: it stops the viewer as the terminal's own Ctrl-Z
            // stops a program, and never reaches the line editor, where DOS's Ctrl-Z would end
            // the input. A redirected 1Ah comes not this way and still ends it.
            if (key.kind == KeyKind::control && key.code == end_of_file) {
                stop_by_ctrl_z();
                continue;
            }
            return true;
        }
        if (machine.input.ended) return false;
        if (pending_bytes() == 0) {
            wait_for_input(-1);
            continue;
        }
        if (incomplete_since < 0) incomplete_since = monotonic_ms();
        wait_for_input(escape_timeout_ms - elapsed > 0 ? escape_timeout_ms - elapsed : 0);
    }
}

}  // namespace pc::terminal

namespace pc {

using terminal::machine;

uint8_t dos_read_key() {
    // The second half of an extended key is there at once, as the BIOS has it.
    if (uint8_t scan = 0; take_second_half(machine.key_reads, scan)) return scan;
    terminal::enter_raw_mode();  // before the first screen, so that typed keys are not echoed
    // The screen goes out before a key is read: in the wait for the key, or here when there is
    // nothing to wait for.
    if (terminal::pending_bytes() > 0 || machine.input.ended) terminal::present();
    if (!machine.keys_from_terminal) return terminal::file_key_code();
    // The end of the input is taken as ESC: the orderly exit.
    Key key{};
    return terminal::next_terminal_key(key) ? first_half(machine.key_reads, key) : escape;
}

}  // namespace pc
