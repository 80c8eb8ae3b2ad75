#pragma once
// What the terminal's bytes mean as PC keys. A pure function of the bytes waiting and the time
// since the decoder first found them incomplete, so that it can be tested without a terminal.
#include <cstddef>
#include <cstdint>

#include "pc/common/input/key.h"

namespace pc::terminal {

// A lone ESC is the ESC key only when nothing follows within this time; keys that arrive
// faster, as a terminal sends the bytes of one key, belong together.
constexpr int escape_timeout_ms = 50;

// need_more: the bytes may be the start of a key; wait for more, or for the timeout.
struct DecodedKey {
    Key key;
    uint16_t length;  // bytes consumed; 0 for need_more
    // The column (from 1) of a cursor position report, ESC [ row ; column R, taken as the
    // answer to the probe of how wide the terminal draws a glyph (the key is then `ignored`);
    // 0 for anything else.
    uint16_t reported_column;
};

// `report_awaited`: the probe has been sent and not answered, so that a cursor position report
// is taken as its answer. Otherwise ESC [ 1 ; 2 R is Shift+F3, as xterm sends it.
DecodedKey decode_key(const uint8_t* bytes, std::size_t count, int elapsed_ms,
                      bool report_awaited = false);

}  // namespace pc::terminal
