#include "pc/terminal/screen/front_changes.h"

#include <cstring>

namespace pc::terminal {

bool covered_by_screen(TerminalSize terminal) {
    return terminal.rows <= screen_rows && terminal.columns <= screen_columns;
}

void clear_front(Front& front, const uint16_t* wanted, bool covered) {
    for (int index = 0; index < screen_cells; ++index)
        front.cells[index] = covered ? text_blank_cell : static_cast<uint16_t>(~wanted[index]);
    for (int16_t& end : front.row_end) end = covered ? 0 : screen_columns;
}

void shift_front(Front& front, RowShift shift, const uint16_t* wanted, bool line_ends_there) {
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
    for (int row = fresh; row < fresh + distance; ++row) {
        for (std::ptrdiff_t index = row_start(row); index < row_start(row + 1); ++index)
            front.cells[index] =
                line_ends_there ? text_blank_cell : static_cast<uint16_t>(~wanted[index]);
        front.row_end[row] = line_ends_there ? 0 : screen_columns;
    }
}

}  // namespace pc::terminal
