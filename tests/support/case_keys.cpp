#include "case_keys.h"

#include "case_file.h"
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
            // DOS's console keeps a Ctrl-Z in the line until Enter.
            if (byte == pc::end_of_file) {
                ended = true;
                typed.push_back(control(pc::end_of_file));
                typed.push_back(control(pc::carriage_return));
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

std::vector<pc::Key> console_keys(const std::string& codes) {
    std::vector<pc::Key> typed;
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const unsigned char code = static_cast<unsigned char>(codes[at]);
        if (code == pc::extended_key && at + 1 < codes.size()) {
            typed.push_back({pc::KeyKind::extended, static_cast<uint8_t>(codes[++at])});
        } else if (code < pc::blank) {
            typed.push_back(control(code));
        } else {
            typed.push_back(character(code));
        }
    }
    return typed;
}

std::vector<pc::Key> keys_of(const Case& c) {
    return c.typed ? console_keys(c.keys) : typed_keys(c.keys);
}

}  // namespace cases
