// Writes the seed corpus of the key fuzz target: one file per hard spot of the key reader and
// the prompt's line editor.
//   lorimand_make_key_corpus DIR
#include <cstdio>
#include <string>
#include <vector>

#include "keys_input.h"
#include "seed_files.h"

namespace {

using fuzz::Arrival;
using fuzz::encode_keys;
using std::string;

using fuzz::Seed;

std::vector<Seed> seeds() {
    const string up = "\x1b[A", page_down = "\x1b[6~", home_ss3 = "\x1bOH";
    return {
        {"cursor_keys_at_once",
         encode_keys({{0, up + "\x1b[B" + page_down + "\x1b[5~" + home_ss3 + "\x1b[F"}})},
        {"modified_keys", encode_keys({{0, "\x1b[1;5A\x1b[5;5~\x1b[5^\x1bO5H\x1b[1;2P\x1b[Z"}})},
        {"function_keys", encode_keys({{0, "\x1bOP\x1b[[A\x1b[15~\x1b[24~\x1b[21;5~"}})},
        {"escape_alone_then_late_bracket", encode_keys({{0, "\x1b"}, {60, "[A"}})},
        {"escape_bracket_split_in_time", encode_keys({{0, "\x1b"}, {20, "["}, {20, "A"}})},
        {"sequence_cut_by_the_timeout", encode_keys({{0, "\x1b[1;"}, {80, "5Ax"}})},
        {"unknown_sequences", encode_keys({{0, "\x1b[99~x\x1b[?1049hy\x1b[2 qz\x1b[[Zw\x1bOzv"}})},
        {"control_byte_breaks_a_sequence", encode_keys({{0, "\x1b[1\rab"}})},
        {"long_parameters", encode_keys({{0, "\x1b[" + string(60, '1') + "A"}})},
        {"utf8_characters",
         encode_keys({{0, "K\xC3\xBCste \xC3\x9F\xE2\x98\xBA\xE2\x95\x90\xC2\xA0"}})},
        {"utf8_split_in_time",
         encode_keys({{0, "\xE2\x98"}, {30, "\xBA"}, {70, "\xC3"}, {5, "\xA4"}})},
        {"utf8_broken",
         encode_keys({{0, "\xC3(\x80\xFF\xE0\x80\xAF\xED\xA0\x80\xF0\x9F\x98\x80"}})},
        {"typing_and_editing", encode_keys({{0,
                                             "Zeilx\x7f"
                                             "e\tZwei\x1b"
                                             "Drei\r"}})},
        {"line_longer_than_the_field",
         encode_keys({{0, string(100, 'w') + "\r" + string(130, 'v') + "\r"}})},
        {"echo_at_the_last_column", encode_keys({{0, "abc\r"}}, 79)},
        {"echo_on_the_status_row", encode_keys({{0, "abc\r"}}, 12 | fuzz::status_row_flag)},
        {"small_reader", encode_keys({{0, "abcdef\r"}}, 12, 4)},
        {"ctrl_z_ends_the_lines", encode_keys({{0,
                                                "ab\x1a"
                                                "cd\r"}})},
        {"ctrl_c_and_enter_variants", encode_keys({{0, "\x03\r\n\x0a"}})},
        {"alt_keys", encode_keys({{0, "\x1bs\x1bL\x1b\x7f\x1b\r\x1b!\x1b\xC3\xA4\x1b\x03x"}})},
        {"terminal_answers", encode_keys({{0, "\x1b]11;rgb:0000/0000/0000\x1b\\a\x1bP>|xterm\x07b"},
                                          {10, "\x1b]11;rgb"},
                                          {80, "\x1b_G\x1b[Ac"}})},
        {"mouse_and_keypad_enter",
         encode_keys({{0, "\x1b[M !!\x1b[<0;5;5Mab\x1bOM"}, {20, "\x1b[M"}})},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return fuzz::write_seeds(argc, argv, seeds());
}
