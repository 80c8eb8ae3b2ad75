#pragma once
// How one input of the key fuzz target becomes terminal input: where the prompt's echo starts,
// the line reader's capacity, and the bytes as they arrive, in chunks with gaps in time.
//
//   byte 0   the echo's column (bits 0-6, taken modulo 80); bit 7: on the status row instead
//            of the prompt's row, where nothing may be echoed
//   byte 1   the capacity of the reader's buffer (the viewer's is 128); 0 is taken as 1, as
//            no reader has a buffer without room for the line's LF
//   then     chunks: the gap in milliseconds before the chunk arrives, the chunk's length
//            (taken modulo 33), its bytes; a chunk of none is a wake-up without input, as a
//            signal gives one
// A short input reads as if padded with zero bytes; a chunk cut short by the end is shorter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Arrival {
    int gap_ms;
    std::string bytes;
};

struct KeyRun {
    int column;
    bool on_status_row;
    uint16_t capacity;
    std::vector<Arrival> arrivals;
};

constexpr uint8_t status_row_flag = 0x80;

inline KeyRun decode_keys(const uint8_t* data, std::size_t size) {
    KeyRun run{};
    const uint8_t origin = size > 0 ? data[0] : 0;
    run.column = (origin & 0x7F) % 80;
    run.on_status_row = (origin & status_row_flag) != 0;
    run.capacity = size > 1 && data[1] > 0 ? data[1] : 1;
    for (std::size_t at = 2; at < size;) {
        Arrival arrival;
        arrival.gap_ms = data[at++];
        const std::size_t length = at < size ? data[at++] % 33 : 0;
        for (std::size_t i = 0; i < length && at < size; ++i)
            arrival.bytes += static_cast<char>(data[at++]);
        run.arrivals.push_back(arrival);
    }
    return run;
}

// The input that gives these chunks with the echo at column 12 of the prompt's row (the
// viewer's place for it) and the viewer's capacity.
inline std::string encode_keys(const std::vector<Arrival>& arrivals, uint8_t origin = 12,
                               uint8_t capacity = 128) {
    std::string out;
    out += static_cast<char>(origin);
    out += static_cast<char>(capacity);
    for (const Arrival& a : arrivals) {
        for (std::size_t at = 0; at < a.bytes.size(); at += 32) {
            const std::string chunk = a.bytes.substr(at, 32);
            out += static_cast<char>(at == 0 ? a.gap_ms : 0);
            out += static_cast<char>(chunk.size());
            out += chunk;
        }
        if (a.bytes.empty()) out += {static_cast<char>(a.gap_ms), '\0'};
    }
    return out;
}

}  // namespace fuzz
