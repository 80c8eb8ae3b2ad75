#include "case_keys.h"

#include "pc/pc_facts.h"

namespace cases {

namespace {

constexpr unsigned char search_key = 's';

bool is_separator(unsigned char byte) {
    return byte == pc::blank || (byte >= pc::tab && byte <= pc::carriage_return);
}

pc::Key character(unsigned char byte) {
    return {pc::KeyKind::character, byte};
}

pc::Key control(unsigned char byte) {
    return {pc::KeyKind::control, byte};
}

// Follows read_word over the input: the rest of the last line, and whether lines have ended.
struct LineReader {
    const std::string& keys;
    std::size_t& at;
    std::vector<pc::Key>& typed;
    std::string rest;
    bool ended = false;

    // Takes the next word from what is left of the line; false when the line holds none.
    bool take_word() {
        std::size_t i = 0;
        while (i < rest.size() && is_separator(static_cast<unsigned char>(rest[i]))) ++i;
        if (i == rest.size()) {
            rest.clear();
            return false;
        }
        while (i < rest.size() && !is_separator(static_cast<unsigned char>(rest[i]))) ++i;
        rest.erase(0, i);
        return true;
    }

    // One line in DOS's text mode, typed.
    void type_line() {
        std::string line;
        while (at < keys.size()) {
            const unsigned char byte = static_cast<unsigned char>(keys[at++]);
            if (byte == pc::end_of_file) {
                ended = true;
                typed.push_back(control(pc::end_of_file));
                return;
            }
            if (byte == pc::carriage_return && at < keys.size() && keys[at] == pc::line_feed)
                continue;
            if (byte == pc::line_feed) break;
            line += static_cast<char>(byte);
            typed.push_back(character(byte));
        }
        rest = line;
        typed.push_back(control(pc::carriage_return));
    }

    void read_word() {
        while (!take_word() && !ended && at < keys.size()) type_line();
    }
};

}  // namespace

std::vector<pc::Key> typed_keys(const std::string& dos_keys) {
    std::vector<pc::Key> typed;
    std::size_t at = 0;
    LineReader lines{dos_keys, at, typed, {}};
    while (at < dos_keys.size()) {
        const unsigned char key = static_cast<unsigned char>(dos_keys[at++]);
        if (key == pc::escape) {
            typed.push_back(control(pc::escape));
            break;
        }
        if (key == pc::extended_key) {
            if (at < dos_keys.size())
                typed.push_back({pc::KeyKind::extended, static_cast<uint8_t>(dos_keys[at++])});
        } else if (key != pc::ctrl_c) {
            typed.push_back(character(key));
            if (key == search_key) lines.read_word();
        }
    }
    return typed;
}

}  // namespace cases
