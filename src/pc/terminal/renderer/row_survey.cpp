#include "pc/terminal/renderer/row_survey.h"

#include <cstring>

namespace pc::terminal {

// Where the row's closing run of blanks in one attribute starts (screen_columns: none).
int16_t closing_blanks(const uint16_t* row) {
    const uint16_t last = row[screen_columns - 1];
    const uint8_t character = cell_character(last);
    // The PC shows NUL as a blank too.
    if (character != blank && character != 0x00) return screen_columns;
    int start = screen_columns;
    if constexpr (eight_at_once) {
        // Eight cells at a time while they are all that blank; a row is whole blocks of eight.
        static_assert(screen_columns % 8 == 0);
        for (; start > 0; start -= 8) {
            const uint32_t other = ~EightCells(row + start - 8).equal_to(last) & 0xFFFF;
            if (other != 0) return static_cast<int16_t>(start - 8 + cells_through_last_in(other));
        }
        return 0;
    }
    // Four cells at a time while they are all that blank.
    const uint64_t four = last * 0x0001000100010001u;
    for (uint64_t cells = 0; start >= 4; start -= 4) {
        std::memcpy(&cells, row + start - 4, sizeof cells);
        if (cells != four) break;
    }
    while (start > 0 && row[start - 1] == last) --start;
    return static_cast<int16_t>(start);
}

// Most frames change most rows: a row is marked changed at its first cells that differ, and only
// a row that shows already takes the end the front buffer has for it.
RowSurvey survey_rows(const Front& shown, const uint16_t* wanted, const RowMap& map) {
    RowSurvey rows;
    rows.changed = 0;
    std::memset(rows.end, 0xFF, sizeof rows.end);  // -1: not yet looked for
    for (int row = 0; row < map.rows; ++row) {
        if (same_cells(shown.cells + row_start(row), wanted + row_start(row), map.columns)) {
            rows.end[row] = shown.row_end[row];
        } else {
            rows.changed |= 1u << row;
        }
    }
    return rows;
}

}  // namespace pc::terminal
