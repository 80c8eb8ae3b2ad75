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
};

DecodedKey decode_key(const uint8_t* bytes, std::size_t count, int elapsed_ms);

}  // namespace pc::terminal
