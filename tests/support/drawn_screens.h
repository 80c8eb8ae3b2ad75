#pragma once
// The core's screens drawn straight into video memory's cells, as the command loop and the
// search leave them, for the programs that drive the terminal renderer without the core: its
// fuzz target and the frame hash.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/pc_facts.h"

namespace drawn {

// A row (from 0): the text's first 80 bytes as glyphs, then blanks, all in one attribute.
inline void write_row(uint16_t* video, int row, const std::string& text, uint8_t attribute) {
    uint16_t* cells = video + pc::row_start(row);
    for (int column = 0; column < pc::screen_columns; ++column) {
        const auto at = static_cast<std::size_t>(column);
        const uint8_t character = at < text.size() ? static_cast<uint8_t>(text[at]) : pc::blank;
        cells[column] = pc::video_cell(attribute, character);
    }
}

// The page from line `top` (from 0) and the status bar with its line number, which runs in a
// 16-bit count as the core's does.
inline void show_page(uint16_t* video, const std::vector<std::string>& lines, int top) {
    for (int row = 0; row < pc::text_rows; ++row) {
        const int index = top + row;
        const bool inside = index >= 0 && index < static_cast<int>(lines.size());
        write_row(video, row, inside ? lines[static_cast<std::size_t>(index)] : "",
                  pc::text_attribute);
    }
    const std::string number = std::to_string(static_cast<int16_t>(top + 1)).substr(0, 5);
    write_row(video, pc::text_rows,
              " Zeile: " + number + std::string(7 - number.size(), ' ') +
                  "Filename: LORIMAND.TXT             \x18 \x19 PGUP PGDOWN HOME END  ESC ",
              pc::status_attribute);
}

// The rule and the prompt on rows 23 and 24, as the search draws them; gives where the echo
// of the typed line starts.
inline pc::Position draw_prompt(uint16_t* video) {
    write_row(video, pc::text_rows - 2, std::string(pc::screen_columns, static_cast<char>(0xCD)),
              pc::text_attribute);
    write_row(video, pc::text_rows - 1, "Suche nach:", pc::text_attribute);
    return {pc::text_rows - 1, 12};
}

}  // namespace drawn
