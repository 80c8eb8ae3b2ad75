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
constexpr char cursor_column = 'G';     // hpa: ESC [ column G, in the cursor's row
constexpr char colours = 'm';           // setaf and setab: ESC [ foreground ; background m
constexpr char scroll_region = 'r';     // csr: ESC [ top ; bottom r, counted from 1
constexpr char erase_characters = 'X';  // ech: ESC [ count X, the cursor stays
constexpr char delete_lines = 'M';      // dl: ESC [ count M, the rows below move up
constexpr char insert_lines = 'L';      // il: ESC [ count L, the rows below move down

constexpr char home[] = "\x1b[H";                    // home: the cursor to row 1, column 1
constexpr char erase_screen[] = "\x1b[2J";           // ed 2, with home before it: clear
constexpr char erase_to_screen_start[] = "\x1b[1J";  // ed 1: up to the cursor, it included
constexpr char erase_to_line_end[] = "\x1b[K";       // el
constexpr char insert_blank[] = "\x1b[@";         // ich1: the cells from the cursor on move right
constexpr char erase_line[] = "\x1b[2K";          // el 2: the whole row
constexpr char whole_scroll_region[] = "\x1b[r";  // csr of the whole screen, as a terminal starts
constexpr char reset_colours[] = "\x1b[0m";       // sgr0: the terminal's own colours
constexpr char hide_cursor[] = "\x1b[?25l";       // civis
constexpr char show_cursor[] = "\x1b[?25h";       // cnorm

// The probe of how wide the terminal draws a glyph of ambiguous width: ═ (CDh, U+2550, the
// prompt's rule) at the terminal's home, then the request of the cursor's position (u7:
// ESC [ 6 n), which the terminal answers with ESC [ 1 ; 2 R where the glyph took one cell and
// ESC [ 1 ; 3 R where it took two. The clear after it erases the glyph.
constexpr char glyph_width_probe[] = "\x1b[H\xe2\x95\x90\x1b[6n";
constexpr int probe_column_if_wide = 3;  // from 1, as the answer counts

// The modes of the terminal that the frames rely on, which another program may have left
// otherwise: a killed one leaves a scroll region, insert mode, the DEC line-drawing set or mouse
// reports on. The scroll region and origin mode decide where a cursor position lands, insert
// mode whether a glyph replaces the cell, the character sets which glyph a byte shows.
constexpr char origin_mode_off[] = "\x1b[?6l";  // positions count from the screen's top
constexpr char insert_mode_off[] = "\x1b[4l";   // rmir: a glyph replaces what stands there
constexpr char autowrap_off[] = "\x1b[?7l";     // rmam: nothing goes past the last column
constexpr char autowrap_on[] = "\x1b[?7h";      // smam, as terminals start
constexpr char g0_ascii[] = "\x1b(B";           // ASCII in G0 and in G1
constexpr char g1_ascii[] = "\x1b)B";
constexpr char shift_in[] = "\x0f";                    // SI: G0 in use
constexpr char keypad_normal[] = "\x1b>";              // rmkx, with the cursor keys' mode
constexpr char cursor_keys_normal[] = "\x1b[?1l";      // the keys as the key decoder reads them
constexpr char mouse_off[] = "\x1b[?1000;1002;1003l";  // no reports of clicks or motion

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

// Set with every clear, before the first frame and after a stop or a resize. Autowrap goes off:
// a terminal that draws the glyphs of East Asian "ambiguous" width two cells wide would
// otherwise wrap a row that holds any of them at full length, and on the last row scroll the
// whole screen up; without it such a row only loses its last cells, and every row stays where
// it is. The other modes are set as terminals start.
constexpr auto frame_modes =
    joined(whole_scroll_region, origin_mode_off, insert_mode_off, autowrap_off, g0_ascii, g1_ascii,
           shift_in, keypad_normal, cursor_keys_normal, mouse_off);

// What every exit leaves, and a stop: autowrap on as terminals start, the terminal's own
// colours and a visible cursor. The other modes are left as the clear set them, which is how
// terminals start.
constexpr auto leaving = joined(autowrap_on, reset_colours, show_cursor);

}  // namespace pc::terminal::sequences
