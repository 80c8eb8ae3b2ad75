#include "output_vocabulary.h"

#include <cstdio>
#include <regex>

namespace e2e {

namespace {

std::string describe(const std::string& output, std::size_t at, const char* what) {
    char where[64];
    std::snprintf(where, sizeof where, "%s at byte %zu: ", what, at);
    std::string shown;
    for (std::size_t i = at; i < output.size() && i < at + 16; ++i) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(output[i]));
        shown += hex;
    }
    return where + shown;
}

// The sequences after ESC [ that the viewer uses, with their parameters.
bool known_sequence(const std::string& body) {
    static const std::regex allowed(
        "(\\d+(;\\d+)?)?H|\\d*G"                 // cursor position, column in the row
        "|2J|1J"                                 // clear, erase to the start of the screen
        "|K|2K|\\d+X"                            // erase to the line's end, whole line, characters
        "|0m|(3[0-7]|9[0-7]);(4[0-7]|10[0-7])m"  // colours: reset, or foreground and background
        "|\\d+;\\d+r|r"                          // scroll region, and its end
        "|\\d*[LM]|@"                            // insert and delete lines
        "|\\?25[hl]"                             // cursor shown, hidden
        "|\\?6l|4l|\\?7[hl]|\\?1l"               // origin, insert, autowrap, cursor keys
        "|\\?1000;1002;1003l"                    // mouse reports off
        "|6n");                                  // the cursor position asked, in the probe
    return std::regex_match(body, allowed);
}

std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string first_foreign_output(const std::string& output) {
    std::size_t i = 0;
    while (i < output.size()) {
        const unsigned char b = static_cast<unsigned char>(output[i]);
        if (b == 0x1B &&
            (output.compare(i, 3, "\x1b(B") == 0 || output.compare(i, 3, "\x1b)B") == 0)) {
            i += 3;  // ASCII in G0, in G1
        } else if (b == 0x1B && output.compare(i, 2, "\x1b>") == 0) {
            i += 2;  // the keypad's normal mode
        } else if (b == 0x1B) {
            if (i + 1 >= output.size() || output[i + 1] != '[')
                return describe(output, i, "escape without CSI");
            std::size_t end = i + 2;
            while (end < output.size() && (output[end] < 0x40 || output[end] > 0x7E)) ++end;
            if (end >= output.size()) return describe(output, i, "unfinished sequence");
            if (!known_sequence(output.substr(i + 2, end + 1 - (i + 2))))
                return describe(output, i, "unknown sequence");
            i = end + 1;
        } else if (b == 0x0F) {
            ++i;  // SI: G0 in use
        } else if (b == '\r' ||
                   (b == '\n' && i > 0 && (output[i - 1] == '\r' || output[i - 1] == '\n'))) {
            ++i;  // to the start of the row, and rows down from there
        } else if (b < 0x20 || b == 0x7F) {
            return describe(output, i, "control byte");
        } else if (b < 0x80) {
            ++i;
        } else {
            const std::size_t length = utf8_length(b);
            if (length == 0 || i + length > output.size()) return describe(output, i, "not UTF-8");
            unsigned code_point = b & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const unsigned char c = static_cast<unsigned char>(output[i + k]);
                if ((c & 0xC0) != 0x80) return describe(output, i, "not UTF-8");
                code_point = code_point << 6 | (c & 0x3F);
            }
            // U+0080-U+009F are the C1 controls, which some terminals act on even in UTF-8.
            if (code_point < 0xA0) return describe(output, i, "C1 control");
            i += length;
        }
    }
    return {};
}

}  // namespace e2e
