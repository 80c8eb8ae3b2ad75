#include "pc/terminal/renderer/front_changes.h"

#include <cstring>

namespace pc::terminal {

Front fresh_front() {
    Front front{};
    front.attribute = -1;
    front.cursor = unknown_position;
    return front;
}

void forget_front(Front& front) {
    front.cursor_hidden = false;
    front.trashed = true;
}

namespace {

// Cells that differ from `wanted` in every one: what a terminal shows in its own colours. The
// two fills are loops of their own, so that each is one plain loop for the vectoriser.
void fill_unlike(uint16_t* cells, const uint16_t* wanted, std::ptrdiff_t count) {
    for (std::ptrdiff_t index = 0; index < count; ++index)
        cells[index] = static_cast<uint16_t>(~wanted[index]);
}

void fill_blank(uint16_t* cells, std::ptrdiff_t count) {
    for (std::ptrdiff_t index = 0; index < count; ++index) cells[index] = text_blank_cell;
}

}  // namespace

void clear_front(Front& front, const uint16_t* wanted, const RowMap& map) {
    const bool covered = map.covered;
    if (covered)
        fill_blank(front.cells, screen_cells);
    else
        fill_unlike(front.cells, wanted, screen_cells);
    for (int16_t& end : front.row_end) end = covered ? 0 : screen_columns;
}

void shift_front(Front& front, RowShift shift, const uint16_t* wanted, const RowMap& map) {
    const bool line_ends_there = map.line_ends_there;
    const int height = shift.bottom - shift.top + 1;
    const int distance = shift.by > 0 ? shift.by : -shift.by;
    const int kept = height - distance;
    const int from = shift.by > 0 ? shift.top + shift.by : shift.top;
    const int to = shift.by > 0 ? shift.top : shift.top + distance;
    const auto rows = [](int count) { return static_cast<std::size_t>(count); };
    std::memmove(front.cells + row_start(to), front.cells + row_start(from),
                 rows(kept * screen_columns) * sizeof(uint16_t));
    std::memmove(front.row_end + to, front.row_end + from, rows(kept) * sizeof(int16_t));
    const int fresh = shift.by > 0 ? shift.top + kept : shift.top;
    // Row by row: a row's known width lets the vectoriser do without a loop's remainder.
    for (int row = fresh; row < fresh + distance; ++row) {
        const std::ptrdiff_t start = row_start(row);
        if (line_ends_there)
            fill_blank(front.cells + start, screen_columns);
        else
            fill_unlike(front.cells + start, wanted + start, screen_columns);
        front.row_end[row] = line_ends_there ? 0 : screen_columns;
    }
}

}  // namespace pc::terminal
