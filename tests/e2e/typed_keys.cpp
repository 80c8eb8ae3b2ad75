#include "typed_keys.h"

#include <map>

#include "case_file.h"
#include "pc/cp437.h"
#include "pc/pc_facts.h"

namespace e2e {

namespace {

using pc::ctrl_c, pc::end_of_file, pc::escape;

bool is_separator(unsigned char byte) {
    return byte == pc::blank || (byte >= pc::tab && byte <= pc::carriage_return);
}

// A typed character: ASCII as itself, tab as tab, anything else as its glyph.
std::string typed_character(unsigned char byte) {
    if ((byte >= 0x20 && byte < 0x7F) || byte == '\t')
        return std::string(1, static_cast<char>(byte));
    return cases::utf8(pc::cp437_glyph[byte]);
}

// Follows read_word over the input: the rest of the last line, and whether lines have ended.
struct LineReader {
    const std::string& keys;
    std::size_t& at;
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

    // One line in DOS's text mode, and how it is typed.
    std::string type_line() {
        std::string line, typed;
        while (at < keys.size()) {
            const unsigned char byte = static_cast<unsigned char>(keys[at++]);
            if (byte == end_of_file) {
                ended = true;
                return typed + "\x1a";
            }
            if (byte == '\r' && at < keys.size() && keys[at] == '\n') continue;
            if (byte == '\n') break;
            line += static_cast<char>(byte);
            typed += typed_character(byte);
        }
        rest = line;
        return typed + "\r";
    }

    std::string read_word() {
        std::string typed;
        while (!take_word() && !ended && at < keys.size()) typed += type_line();
        return typed;
    }
};

}  // namespace

std::string terminal_sequence(unsigned char scan_code) {
    static const std::map<unsigned char, std::string> sequences = {
        {0x48, "\x1b[A"},    {0x50, "\x1b[B"},    {0x4D, "\x1b[C"},     {0x4B, "\x1b[D"},
        {0x47, "\x1b[H"},    {0x4F, "\x1b[F"},    {0x49, "\x1b[5~"},    {0x51, "\x1b[6~"},
        {0x52, "\x1b[2~"},   {0x53, "\x1b[3~"},   {0x3B, "\x1bOP"},     {0x3C, "\x1bOQ"},
        {0x3D, "\x1bOR"},    {0x3E, "\x1bOS"},    {0x3F, "\x1b[15~"},   {0x40, "\x1b[17~"},
        {0x41, "\x1b[18~"},  {0x42, "\x1b[19~"},  {0x43, "\x1b[20~"},   {0x44, "\x1b[21~"},
        {0x73, "\x1b[1;5D"}, {0x74, "\x1b[1;5C"}, {0x6C, "\x1b[15;3~"}, {0x77, "\x1b[1;5H"},
        {0x75, "\x1b[1;5F"}, {0x84, "\x1b[5;5~"}, {0x76, "\x1b[6;5~"},  {0x0F, "\x1b[Z"},
    };
    const auto found = sequences.find(scan_code);
    return found == sequences.end() ? std::string() : found->second;
}

std::string typed_input(const std::string& dos_keys) {
    std::size_t at = 0;
    LineReader lines{dos_keys, at, {}};
    std::string typed;
    while (at < dos_keys.size()) {
        const unsigned char key = static_cast<unsigned char>(dos_keys[at++]);
        if (key == escape) return typed + "\x1b";
        if (key == pc::extended_key) {
            if (at < dos_keys.size())
                typed += terminal_sequence(static_cast<unsigned char>(dos_keys[at++]));
        } else if (key == ctrl_c) {
            // From a file 03h is a key like any other; typed, it would end the program.
        } else {
            typed += typed_character(key);
            if (key == 's') typed += lines.read_word();
        }
    }
    return typed;
}

}  // namespace e2e
