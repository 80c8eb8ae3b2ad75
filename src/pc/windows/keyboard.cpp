// read_key: key events from the console, or the bytes of a redirected standard input, which
// are the key codes themselves as DOS gives them from a file.
#include "pc/machine.h"
#include "pc/windows/calls.h"
#include "pc/windows/key_events.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

uint8_t file_key_code() {
    return file_byte_waiting() ? take_file_byte() : escape;
}

// The next key-down event's key; false when the console cannot be read.
bool read_key_event(Key& key, WORD& repeats) {
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (ReadConsoleInputW(machine.input, &record, 1, &count) == 0 || count == 0) return false;
        if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) continue;
        key = key_of(record.Event.KeyEvent);
        repeats = record.Event.KeyEvent.wRepeatCount;
        if (key.kind != KeyKind::ignored) return true;
    }
}

}  // namespace

bool next_console_key(Key& key) {
    enter_key_mode();
    present();
    if (machine.repeats_left > 0) {
        --machine.repeats_left;
        key = machine.repeated;
        return true;
    }
    WORD repeats = 1;
    if (!read_key_event(key, repeats)) return false;
    if (key.kind == KeyKind::control && key.code == ctrl_c) end_process(STATUS_CONTROL_C_EXIT);
    machine.repeated = key;
    machine.repeats_left = repeats > 1 ? static_cast<WORD>(repeats - 1) : 0;
    return true;
}

}  // namespace pc::windows

namespace pc {

using windows::machine;

uint8_t dos_read_key() {
    // The second half of an extended key is there at once, as the BIOS has it.
    if (uint8_t scan = 0; take_second_half(machine.key_reads, scan)) return scan;
    // Before the first screen, so that a Ctrl-C typed as soon as it shows is a key.
    windows::enter_key_mode();
    windows::present();
    if (!machine.keys_from_console) return windows::file_key_code();
    // A console that is gone ends the input, which is taken as ESC: the orderly exit.
    Key key{};
    return windows::next_console_key(key) ? first_half(machine.key_reads, key) : escape;
}

}  // namespace pc
