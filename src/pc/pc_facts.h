#pragma once
// The PC's facts, named once for the core, every machine and the tests: the text screen's
// geometry and colours, the control bytes of its keyboard and files, and the scan codes of the
// keys the viewer knows.
#include <cstddef>
#include <cstdint>

namespace pc {

// The colour text screen: 25 rows of 80 cells at B800h, two bytes a cell.
constexpr uint16_t video_segment = 0xB800;
constexpr uint32_t video_segment_cells = 0x8000;  // its 64 kB, two bytes a cell
constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
constexpr int screen_cells = screen_rows * screen_columns;
constexpr int status_row = screen_rows;     // the bottom row, counted from 1
constexpr int text_rows = screen_rows - 1;  // the rows above it
constexpr uint16_t row_bytes = screen_columns * 2;
constexpr uint16_t video_bytes = screen_rows * row_bytes;

// Where a row (from 0) starts in a row-major array of cells.
constexpr std::ptrdiff_t row_start(int row) {
    return static_cast<std::ptrdiff_t>(row) * screen_columns;
}

// Attributes: the colours of a cell, in its high byte.
constexpr uint8_t text_attribute = 0x07;    // light grey on black
constexpr uint8_t status_attribute = 0x70;  // black on light grey

// A cell of video memory: the character in its low byte, its attribute in the high byte.
constexpr uint16_t video_cell(uint8_t attribute, uint8_t character) {
    return static_cast<uint16_t>(attribute << 8 | character);
}
constexpr uint8_t cell_character(uint16_t cell) {
    return static_cast<uint8_t>(cell & 0xFF);
}
constexpr uint8_t cell_attribute(uint16_t cell) {
    return static_cast<uint8_t>(cell >> 8);
}

constexpr uint8_t blank = 0x20;
constexpr uint16_t text_blank_cell = video_cell(text_attribute, blank);
constexpr uint16_t status_blank_cell = video_cell(status_attribute, blank);

// Control bytes, as keys and as bytes of a text.
constexpr uint8_t extended_key = 0x00;  // a special key: its scan code follows
constexpr uint8_t ctrl_c = 0x03;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t tab = 0x09;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t end_of_file = 0x1A;  // Ctrl-Z: DOS's end of a text
constexpr uint8_t escape = 0x1B;
// Ctrl and a letter give the letter's code cut to its low five bits: Ctrl-C 03h, Ctrl-Z 1Ah.
constexpr uint8_t ctrl_letter_bits = 0x1F;

// Scan codes of the keys that come as 00h and a second code.
constexpr uint8_t scan_ctrl_at = 0x03;  // Ctrl-@, which the PC gives as 00h 03h
constexpr uint8_t scan_shift_tab = 0x0F;
constexpr uint8_t scan_home = 0x47;
constexpr uint8_t scan_up = 0x48;
constexpr uint8_t scan_page_up = 0x49;
constexpr uint8_t scan_left = 0x4B;
constexpr uint8_t scan_right = 0x4D;
constexpr uint8_t scan_end = 0x4F;
constexpr uint8_t scan_down = 0x50;
constexpr uint8_t scan_page_down = 0x51;
constexpr uint8_t scan_insert = 0x52;
constexpr uint8_t scan_delete = 0x53;
// The function keys the prompt's line editing uses, as DOS's line input does.
constexpr uint8_t scan_f1 = 0x3B;
constexpr uint8_t scan_f2 = 0x3C;
constexpr uint8_t scan_f3 = 0x3D;
constexpr uint8_t scan_f4 = 0x3E;
constexpr uint8_t scan_f5 = 0x3F;
constexpr uint8_t scan_f6 = 0x40;

// A place on the screen, counted from 0 as the BIOS counts.
struct Position {
    int16_t row;
    int16_t column;
    bool operator==(const Position&) const = default;
};

// DOS ends a program on Ctrl-C; the machines report that end as a shell reports a program
// ended by SIGINT.
constexpr uint8_t interrupted_exit_code = 130;

// The handle DOS gives the first file a program opens: 0 to 4 are its standard devices.
constexpr int16_t first_file_handle = 5;

// DOS's console line holds 127 typed bytes; the CR that ends it is not counted.
constexpr uint8_t longest_console_line = 127;

}  // namespace pc
