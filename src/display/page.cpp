#include "console/console.h"
#include "display/display.h"
#include "viewer/view_state.h"

namespace {

using pc::blank;
using pc::carriage_return;
using pc::tab;
using pc::text_attribute;
constexpr uint16_t columns = pc::screen_columns;
constexpr int16_t number_field_cells = 5;
constexpr int16_t number_field_column = 9;

// Writes one line from p on, cut at column 80, and returns where the next line starts. The row's
// cells go to their places from the row's first cell; the write position then moves on past the
// row's 80 cells at once, which keeps it out of the per-cell work.
const uint8_t* show_row(const uint8_t* p) {
    const uint16_t row_start = view.video_pos.offset;
    const uint8_t* const end = view.text_end;
    uint16_t column = 0;  // from 0 here: the cell's place in the row
    while (p < end && *p != carriage_return) {
        if (*p == tab) {
            const uint16_t stop = static_cast<uint16_t>((column / 8 + 1) * 8);
            for (; column < stop && column < columns; ++column) {
                put_cell_at(row_start, column, blank, text_attribute);
            }
        } else if (column < columns) {
            put_cell_at(row_start, column++, *p, text_attribute);
        }
        ++p;
    }
    if (p < end) p = (end - p >= 2) ? p + 2 : end;  // the CR and the byte after it
    for (; column < columns; ++column) put_cell_at(row_start, column, blank, text_attribute);
    move_video_pos(columns);
    return p;
}

// The decimal text of a signed 16-bit number: at most a minus sign and five digits.
void format_number(int16_t number, char* text) {
    int32_t magnitude = number < 0 ? -int32_t{number} : number;
    char digits[6];
    int16_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) *text++ = '-';
    while (count > 0) *text++ = digits[--count];
    *text = 0;
}

void show_line_number() {
    move_video_pos(number_field_column - 1);
    char text[7];
    format_number(view.top_line, text);
    int16_t written = 0;
    for (; written < number_field_cells && text[written] != 0; ++written) {
        put_cell(static_cast<uint8_t>(text[written]), pc::status_attribute);
    }
    for (; written < number_field_cells; ++written) put_cell(blank, pc::status_attribute);
}

}  // namespace

void show_page(const uint8_t* start) {
    set_video_pos(cell_offset(1, 1));
    const uint8_t* p = start;
    for (uint16_t row = 0; row < pc::text_rows; ++row) p = show_row(p);
    show_line_number();
}
