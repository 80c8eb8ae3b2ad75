#pragma once
// An extended key as the PC's keyboard gives it: two reads, 00h and then its scan code, which is
// there at once. Every machine that decodes whole keys splits them so.
#include <cstdint>

#include "pc/common/input/key.h"
#include "pc/pc_facts.h"

namespace pc {

struct KeyReads {
    uint8_t scan;  // the second half of the last extended key
    bool scan_waiting;
};

// The scan code that the last read's 00h announced, if there is one.
inline bool take_second_half(KeyReads& reads, uint8_t& code) {
    if (!reads.scan_waiting) return false;
    reads.scan_waiting = false;
    code = reads.scan;
    return true;
}

// The code the first read gives for `key`; an extended key's scan code waits for the next.
inline uint8_t first_half(KeyReads& reads, Key key) {
    if (key.kind != KeyKind::extended) return key.code;
    reads.scan = key.code;
    reads.scan_waiting = true;
    return extended_key;
}

}  // namespace pc
