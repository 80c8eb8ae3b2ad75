// read_key: key events of the page, as the PC's keyboard gives them. The page asks, at each
// keydown, whether the event is a PC key; only those it hands over, the rest stay the
// browser's.
#include <emscripten/emscripten.h>

#include "pc/machine.h"
#include "pc/web/browser_keys.h"
#include "pc/web/calls.h"
#include "pc/web/page.h"
#include "pc/web/state.h"

namespace pc::web {

namespace {

int32_t pack_key(Key key) {
    return static_cast<int32_t>(static_cast<uint8_t>(key.kind) << 8 | key.code);
}

Key unpack_key(int32_t packed) {
    return {static_cast<KeyKind>(packed >> 8 & 0xFF), static_cast<uint8_t>(packed & 0xFF)};
}

}  // namespace

Key next_key() {
    // With keys already waiting the screen would be replaced before anyone could see it.
    if (page_keys_waiting() == 0) present();
    const Key key = unpack_key(page_next_key());
    ++machine.keys_taken;
    return key;
}

}  // namespace pc::web

using pc::web::machine;

// Asked by the page at every keydown, whose key name it keeps for page_key_name: the packed PC
// key, or -1 when the event is the browser's. The page knows whether the prompt's line is open.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t web_pc_key(int32_t character, bool ctrl, bool alt,
                                                   bool shift, bool meta, bool in_line) {
    pc::web::page_key_name(machine.key_name, sizeof machine.key_name);
    const pc::Key key = pc::web::pc_key(
        {machine.key_name, static_cast<char32_t>(character), ctrl, alt, shift, meta, in_line});
    return key.kind == pc::KeyKind::ignored ? -1 : pc::web::pack_key(key);
}

namespace pc {

uint8_t dos_read_key() {
    // The second half of an extended key is there at once, as the BIOS has it.
    if (uint8_t scan = 0; take_second_half(machine.key_reads, scan)) return scan;
    return first_half(machine.key_reads, web::next_key());
}

}  // namespace pc
