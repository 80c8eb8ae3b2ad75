// Writes the seed corpus: one file per hard spot of loading, drawing, moving and searching.
//   lorimand_make_corpus DIR
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "keys.h"
#include "seed_files.h"

namespace {

using keys::down, keys::end, keys::home, keys::page_down, keys::page_up, keys::times, keys::up;
using std::string;

const string esc = keys::escape;

string search(const string& line) {
    return "s" + line + "\r\n";
}

const string every_move = down + up + page_down + page_up + end + up + home + down + down;

using fuzz::Seed;

std::vector<Seed> loading() {
    using fuzz::encode;
    using fuzz::encode_tiled;
    return {
        {"missing_document", encode("", esc, fuzz::no_document)},
        {"no_memory", encode("abc\r\n", esc, fuzz::no_memory)},
        {"too_long", encode_tiled("x", 50001, esc)},
        {"exactly_50000", encode_tiled("0123456789\r\n", 50000, end + up + esc)},
        {"grows_length_unknown",
         encode_tiled("abc\r\n", 60000, end + up + esc, fuzz::length_unknown)},
        {"grows_length_50000", encode_tiled("abc\r\n", 60000, end + esc, fuzz::length_50000)},
        {"length_10_of_100", encode_tiled("line\r\n", 100, end + up + esc, fuzz::length_10)},
        {"empty_text", encode("", every_move + search("x") + "l" + search("\x1A") + "l" + esc)},
        {"only_1a", encode("\x1A", every_move + search("\x1A") + "ll" + esc)},
        {"1a_1a", encode("ab\x1A\x1A", end + up + search("\x1A") + "l" + esc)},
        {"1a_inside", encode("ab\x1A"
                             "cd\r\nef",
                             down + search("c") + esc)},
    };
}

std::vector<Seed> line_ends() {
    using fuzz::encode;
    using fuzz::encode_tiled;
    return {
        {"lone_cr_at_end", encode("abc\r", down + up + end + up + search("c") + "ll" + esc)},
        {"cr_then_letter", encode("ab\rXcd\r\nef", down + down + up + search("X") + "l" + esc)},
        {"cr_cr_lf", encode("ab\r\r\ncd\r\n", down + up + end + up + esc)},
        {"lf_at_start",
         encode("\nline2\r\nline3", down + up + end + up + up + search("line3") + esc)},
        {"lf_only", encode("a\nb\nc\n", down + times(4, up) + end + times(3, up) + esc)},
        {"cr_only", encode("a\rb\rc\r", times(3, down) + up + end + search("b") + "l" + esc)},
        {"one_byte", encode("a", down + up + down + up + esc)},
        {"letter_cr", encode("a\r", down + up + esc)},
        {"three_lines_no_end", encode("one\r\ntwo\r\nthree", end + up + down + up + home + esc)},
        {"lf_50000", encode_tiled("\n", 50000, end + times(500, up) + esc)},
        {"crlf_25000", encode_tiled("\r\n", 50000, end + home + times(100, page_down) + esc)},
        {"cr_50000", encode_tiled("\r", 50000, end + page_down + up + search("x") + esc)},
        {"no_cr_50000",
         encode_tiled("abcdefgh\n", 50000, down + end + up + search("hab") + "l" + esc)},
    };
}

std::vector<Seed> drawing() {
    using fuzz::encode;
    string all_bytes;
    for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
    return {
        {"all_256_bytes", encode(all_bytes, down + up + end + up + esc)},
        {"tab_column_1_9", encode("\tx\ty\r\n", esc)},
        {"tab_column_73", encode(string(72, 'a') + "\tb\r\n", esc)},
        {"tab_column_79", encode(string(78, 'a') + "\tb\r\n", esc)},
        {"tab_column_80", encode(string(79, 'a') + "\tb\r\n", esc)},
        {"tab_after_80", encode(string(80, 'a') + "\tb\r\n", esc)},
        {"line_80", encode(string(80, 'a') + "\r\n" + string(81, 'b') + "\r\nc", down + esc)},
        {"long_lines", encode(string(300, 'a') + "\r\n" + string(1000, '\t') + "\r\n", down + esc)},
    };
}

std::vector<Seed> searching() {
    using fuzz::encode;
    using fuzz::encode_tiled;
    const string two_lines = "Zeile eins\r\nzweite Zeile\r\n";
    return {
        {"search_repeat_wrap",
         encode(two_lines, search("Zeile") + "lll" + search("zeile") + "l" + esc)},
        {"search_once", encode("abc\r\nfind\r\n", search("find") + "lll" + esc)},
        {"search_overlap", encode("aaaa\r\n", search("aa") + "lllll" + esc)},
        {"search_at_last_byte",
         encode("ab\r\ncd", search("cd") + "l" + end + search("d") + "l" + esc)},
        {"search_empty_term", encode("\r\nab\r\n", search("\x1A") + "llll" + "s" + "llll" + esc)},
        {"search_long_term",
         encode_tiled("a", 2000,
                      search(string(79, 'a')) + "l" + search(string(78, 'a') + "b") + esc)},
        {"search_overlong_word", encode("abc\r\n", search(string(100, 'a')) + "l" + esc)},
        {"search_longer_than_text", encode("ab", search("abc") + esc)},
        {"search_two_words", encode("x\r\ny\r\n", search("y x") + "s" + "l" + esc)},
        {"search_blank_lines", encode("a\r\nb\r\n", "s\r\n\r\n  b\r\n" + esc)},
        {"search_1a_in_line", encode("ab\r\ncd\r\n", search("c\x1A"
                                                            "d") +
                                                         "s" + "l" + "s" + esc)},
        {"search_after_moves",
         encode("x\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nx\r\n",
                search("x") + times(5, down) + "l" + times(5, up) + "l" + esc)},
        {"search_from_empty_line",
         encode("\r\nab\r\n\r\nab\r\n", down + down + search("ab") + "l" + esc)},
        {"search_end_no_match", encode("ab\r\ncd\r\n", end + search("zz") + "l" + esc)},
        {"search_control_bytes", encode("a\x01"
                                        "b\x80\r\n",
                                        search("\x01"
                                               "b\x80") +
                                            "l" + esc)},
        {"search_end_tiled", encode_tiled("word\r\n", 50000, end + search("wor") + "ll" + esc)},
        {"keys_not_commands", encode("a\r\nb\r\n", string("SL\0s\0l\0\x01\r l", 11) + esc)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Seed> seeds = loading();
    for (auto* group : {line_ends, drawing, searching}) {
        for (Seed& seed : group()) seeds.push_back(seed);
    }
    return fuzz::write_seeds(argc, argv, seeds);
}
