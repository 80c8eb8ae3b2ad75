#pragma once
// The forward scan that the page, the moves and the search share: where the next byte of a kind
// stands. The C library's memchr looks at many bytes at once where the machine can.
#include <cstddef>
#include <cstdint>
#include <cstring>

// The first place from p on, before limit, that holds `byte`; limit when there is none.
inline const uint8_t* find_byte(const uint8_t* p, const uint8_t* limit, uint8_t byte) {
    const void* found = std::memchr(p, byte, static_cast<std::size_t>(limit - p));
    return found != nullptr ? static_cast<const uint8_t*>(found) : limit;
}
