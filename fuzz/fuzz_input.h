#pragma once
// How one fuzz input becomes a run of the viewer: a four-byte header, the document (given
// literally or as a pattern repeated to a length, so that a small input can make a large
// document), and the rest as standard input, keys and prompt lines as DOS gives them.
//
//   byte 0   bits 0-1: what the length query says: 0 the true size, 1 -1 (cannot tell),
//                      2 50000, 3 10 (the document grows or shrinks between query and read)
//            bit 2:    the document is the pattern repeated to the length
//            bit 3:    there is no document
//            bit 4:    the text buffer cannot be allocated
//   byte 1-2 the document's length, little-endian (0 to 65535)
//   byte 3   the pattern's length (used only with bit 2)
//   then     the document's bytes (or the pattern's), then the standard input
// A short input reads as if padded with zero bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fuzz {

struct Run {
    std::optional<std::string> document;
    std::optional<int32_t> reported_length;
    bool fail_allocation = false;
    std::string input;
};

enum Flags : uint8_t {
    length_true = 0,
    length_unknown = 1,
    length_50000 = 2,
    length_10 = 3,
    length_mask = 3,
    tiled = 4,
    no_document = 8,
    no_memory = 16,
};

inline Run decode(const uint8_t* data, std::size_t size) {
    uint8_t header[4] = {};
    for (std::size_t i = 0; i < 4 && i < size; ++i) header[i] = data[i];
    const std::size_t skip = size < 4 ? size : 4;
    std::string rest(reinterpret_cast<const char*>(data) + skip, size - skip);
    const std::size_t length = static_cast<std::size_t>(header[1] | header[2] << 8);

    Run run;
    std::string document;
    if (header[0] & tiled) {
        const std::string pattern = rest.substr(0, header[3]);
        rest.erase(0, pattern.size());
        while (!pattern.empty() && document.size() < length) document += pattern;
        document.resize(pattern.empty() ? 0 : length);
    } else {
        document = rest.substr(0, length);
        rest.erase(0, document.size());
    }
    switch (header[0] & length_mask) {
        case length_unknown: run.reported_length = -1; break;
        case length_50000: run.reported_length = 50000; break;
        case length_10: run.reported_length = 10; break;
        default: break;
    }
    if (!(header[0] & no_document)) run.document = document;
    run.fail_allocation = (header[0] & no_memory) != 0;
    run.input = rest;
    return run;
}

// The input that decodes to a literal document and a script, the length told truly.
inline std::string encode(const std::string& document, const std::string& script,
                          uint8_t flags = 0) {
    std::string out;
    out += static_cast<char>(flags);
    out += static_cast<char>(document.size() & 0xFF);
    out += static_cast<char>(document.size() >> 8 & 0xFF);
    out += '\0';
    return out + document + script;
}

// The input whose document is `pattern` repeated to `length` bytes.
inline std::string encode_tiled(const std::string& pattern, uint16_t length,
                                const std::string& script, uint8_t flags = 0) {
    std::string out;
    out += static_cast<char>(flags | tiled);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8 & 0xFF);
    out += static_cast<char>(pattern.size());
    return out + pattern + script;
}

}  // namespace fuzz
