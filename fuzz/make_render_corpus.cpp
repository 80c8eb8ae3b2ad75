// Writes the renderer's seed corpus: one file per succession of screens that starts the fuzzer
// at a hard spot of the renderer.
//   lorimand_make_render_corpus DIR
#include <string>
#include <vector>

#include "render_script.h"
#include "seed_files.h"

namespace {

using fuzz::step;
using std::string;

string bytes(std::initializer_list<int> values) {
    string out;
    for (const int value : values) out += static_cast<char>(value);
    return out;
}

string frame() {
    return step(fuzz::frame);
}

// The page moved by each of the deltas, a frame after each.
string pages(std::initializer_list<int> deltas) {
    string out = step(fuzz::page, bytes({0})) + frame();
    for (const int delta : deltas) out += step(fuzz::page, bytes({delta & 0xFF})) + frame();
    return out;
}

string typed(const string& text) {
    string out;
    for (const char c : text) out += step(fuzz::type_key, bytes({0, c & 0xFF})) + frame();
    return out;
}

string prompt(const string& text) {
    return step(fuzz::open_prompt) + frame() + typed(text) +
           step(fuzz::type_key, bytes({1, 0x08})) + frame() +
           step(fuzz::type_key, bytes({1, 0x0D})) + step(fuzz::close_prompt) +
           step(fuzz::page, bytes({0})) + frame();
}

// Every byte in a row of its own attribute, 16 rows of them.
string all_glyphs() {
    string out = frame();
    for (int row = 0; row < 16; ++row) {
        string characters;
        for (int column = 0; column < 16; ++column)
            characters += static_cast<char>(row * 16 + column);
        out += step(fuzz::cell_run, bytes({row, row * 5, row * 0x11 + 1, 16}) + characters);
    }
    return out + frame();
}

string exit_scroll() {
    return step(fuzz::exit_scroll) + frame();
}

string resize(int rows, int columns) {
    return step(fuzz::resize, bytes({rows, columns})) + frame();
}

using fuzz::Seed;

// A handful of successions, each through several terminal sizes, as the header and the resize
// step give them: 0 is the screen's, else 1 + byte % 48 rows and 1 + byte % 160 columns. Few
// enough frames each that none is lost to the target's limit.
std::vector<Seed> seeds() {
    // Back to the top at the end, so that the next size starts from the same page.
    const string moves = pages({1, 2, -1, 23, -23, 5, -12, 21, 100, -116});
    return {
        {"page_moves", fuzz::script(0, 0, 0,
                                    moves + resize(23, 0) + moves + resize(14, 59) + moves +
                                        resize(39, 119) + moves + resize(0, 3) + moves)},
        {"page_moves_no_line_controls", fuzz::script(23, 0, 1, moves)},
        {"wide_glyphs", fuzz::script(0, 0, 2,
                                     all_glyphs() + moves + prompt("K\x94ln") + resize(23, 0) +
                                         moves + resize(0, 101) + all_glyphs() + moves)},
        {"probe_narrow", fuzz::script(0, 0, 4,
                                      all_glyphs() + moves + step(fuzz::trash, bytes({0})) +
                                          frame() + resize(23, 100) + moves)},
        {"probe_wide", fuzz::script(0, 0, 6,
                                    all_glyphs() + moves + prompt("K\x94ln") +
                                        step(fuzz::trash, bytes({0})) + frame() + moves)},
        {"prompt",
         fuzz::script(0, 0, 0,
                      pages({3}) + prompt("Gezeiten") + resize(23, 0) + prompt("Zeile 4") +
                          resize(1, 0) + prompt("abc") + resize(48, 0) + prompt("ab"))},
        {"prompt_long_line", fuzz::script(0, 0, 0, pages({}) + prompt(string(90, 'x')))},
        {"glyphs",
         fuzz::script(0, 0, 0,
                      all_glyphs() + pages({1, -1}) +
                          step(fuzz::one_cell, bytes({0xCF, 0x07, 0xDB, 0x1F})) +
                          step(fuzz::one_cell, bytes({0x00, 0x00, 0x00, 0x70})) + frame())},
        {"trashed_and_exit",
         fuzz::script(0, 0, 0,
                      pages({2}) + step(fuzz::trash, bytes({4, 'a', 0xF0, 0xF9, 'b'})) + frame() +
                          pages({-1}) + exit_scroll())},
        {"exit_scroll_24_rows", fuzz::script(23, 0, 0, pages({4}) + exit_scroll() + exit_scroll())},
        {"before_first_screen",
         fuzz::script(0, 0, 0,
                      step(fuzz::place_cursor, bytes({24, 0})) + step(fuzz::cursor_only) +
                          step(fuzz::document, bytes({12, 'a', '\r', '\n', 'b', '\r', '\r', '\n',
                                                      '\t', '\r', '\n', 'c', 'd'})) +
                          pages({1}) + step(fuzz::place_cursor, bytes({30, 5})) + frame() +
                          step(fuzz::place_cursor, bytes({3, 200})) + frame() +
                          step(fuzz::place_cursor, bytes({24, 79})) + frame())},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return fuzz::write_seeds(argc, argv, seeds());
}
