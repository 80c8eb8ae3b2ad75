#pragma once
// Standard input's bytes as they arrive and before they are decoded, shared by the key reads
// and the prompt's line reads.
#include <cstdint>

namespace pc::terminal {

struct PendingBytes {
    static constexpr int capacity = 4096;
    uint8_t bytes[capacity];
    int begin;
    int end;
    bool ended;  // its end, a hang-up or an error: nothing more will come
};

}  // namespace pc::terminal
