#include <cstddef>

#include "console/console.h"
#include "display/display.h"
#include "navigation/find_byte.h"
#include "viewer/view_state.h"

namespace {

using pc::carriage_return;
using pc::tab;
using pc::text_attribute;
constexpr uint16_t columns = pc::screen_columns;
constexpr uint16_t number_field_cells = 5;
constexpr int16_t number_field_column = 9;

// Where the tabs stand, looked for over a stretch of the text at a time rather than once a
// row: most texts have few tabs or none. No tab lies from the place last looked from up to
// `next`, which is a tab or, when there was none, `looked_to`.
struct Tabs {
    const uint8_t* next;
    const uint8_t* looked_to;
};

constexpr std::ptrdiff_t tab_stretch = 2048;  // some pages of ordinary lines

// The first tab from p on, before limit (at most a row beyond p), or limit.
const uint8_t* next_tab(Tabs& tabs, const uint8_t* p, const uint8_t* limit) {
    if (tabs.next < p || (tabs.next == tabs.looked_to && tabs.looked_to < limit)) {
        tabs.looked_to = view.text_end - p > tab_stretch ? p + tab_stretch : view.text_end;
        tabs.next = find_byte(p, tabs.looked_to, tab);
    }
    return tabs.next < limit ? tabs.next : limit;
}

// Writes one line from p on, cut at column 80, and returns where the next line starts. The line
// goes as runs of plain bytes, each with the blanks that follow it: up to a tab's stop, and at
// the end up to column 80.
const uint8_t* show_row(const uint8_t* p, Tabs& tabs) {
    const uint8_t* const end = view.text_end;
    const uint8_t* const line_end = find_byte(p, end, carriage_return);
    for (uint16_t column = 0; column < columns;) {
        const auto room = static_cast<uint16_t>(columns - column);
        const uint8_t* const shown_end = line_end - p > room ? p + room : line_end;
        const uint8_t* const stop = next_tab(tabs, p, shown_end);
        const auto run = static_cast<uint16_t>(stop - p);
        if (stop == shown_end) {  // the line's end, or column 80: what is left is dropped
            put_run(p, run, room, text_attribute);
            break;
        }
        const auto tab_stop = static_cast<uint16_t>((column + run) / 8 * 8 + 8);
        put_run(p, run, static_cast<uint16_t>(tab_stop - column), text_attribute);
        column = tab_stop;
        p = stop + 1;
    }
    if (line_end == end) return end;
    return end - line_end >= 2 ? line_end + 2 : end;  // past the CR and the byte after it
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
    uint16_t shown = 0;
    while (shown < number_field_cells && text[shown] != 0) ++shown;
    put_run(reinterpret_cast<const uint8_t*>(text), shown, number_field_cells,
            pc::status_attribute);
}

}  // namespace

void show_page(const uint8_t* start) {
    set_video_pos(cell_offset(1, 1));
    const uint8_t* p = start;
    Tabs tabs{nullptr, nullptr};
    for (uint16_t row = 0; row < pc::text_rows; ++row) p = show_row(p, tabs);
    show_line_number();
}
