#pragma once
// Every control sequence the renderer sends, named once, each with the terminfo capability it
// stands for. All are of the VT100 kind, which xterm and its kin, tmux, screen and the Linux
// console understand alike. Those that carry numbers are put together in frame_output.cpp from
// the introducer and their final bytes here.
#include <array>
#include <cstddef>

namespace pc::terminal::sequences {

constexpr char introducer[] = "\x1b[";  // CSI: what the numbered sequences start with

// The final bytes of the numbered sequences.
constexpr char cursor_position = 'H';   // cup: ESC [ row ; column H, counted from 1
constexpr char colours = 'm';           // setaf and setab: ESC [ foreground ; background m
constexpr char scroll_region = 'r';     // csr: ESC [ top ; bottom r, counted from 1
constexpr char erase_characters = 'X';  // ech: ESC [ count X, the cursor stays
constexpr char delete_lines = 'M';      // dl: ESC [ count M, the rows below move up
constexpr char insert_lines = 'L';      // il: ESC [ count L, the rows below move down

constexpr char home[] = "\x1b[H";                    // home: the cursor to row 1, column 1
constexpr char erase_screen[] = "\x1b[2J";           // ed 2, with home before it: clear
constexpr char erase_to_screen_start[] = "\x1b[1J";  // ed 1: up to the cursor, it included
constexpr char erase_to_line_end[] = "\x1b[K";       // el
constexpr char erase_line[] = "\x1b[2K";             // el 2: the whole row
constexpr char whole_scroll_region[] = "\x1b[r";  // csr of the whole screen, as a terminal starts
constexpr char reset_colours[] = "\x1b[0m";       // sgr0: the terminal's own colours
constexpr char hide_cursor[] = "\x1b[?25l";       // civis
constexpr char show_cursor[] = "\x1b[?25h";       // cnorm

// Sequences one after the other, as one string.
template <std::size_t... sizes>
constexpr std::array<char, (sizes + ...) - sizeof...(sizes) + 1> joined(
    const char (&... parts)[sizes]) {
    std::array<char, (sizes + ...) - sizeof...(sizes) + 1> all{};
    std::size_t at = 0;
    const auto append = [&all, &at](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i) all[at++] = part[i];
    };
    (append(parts, sizes), ...);
    return all;
}

// What every exit leaves, and a stop: the terminal's own colours and a visible cursor.
constexpr auto leaving = joined(reset_colours, show_cursor);

}  // namespace pc::terminal::sequences
