#pragma once
#include <cstdint>

// Standard input as the C library buffers it: the line being taken apart into words. A line
// is fetched only when a word is wanted and the one before is used up, so whatever follows it
// in the input stays there for the key reads.
struct StdinLine {
    static constexpr uint16_t capacity = 128;  // DOS's console line: 127 bytes and its end
    uint8_t bytes[capacity];
    int16_t length;
    int16_t next;
    bool ended;
};

extern StdinLine stdin_line;
