#include "pc/windows/changed_cells.h"

#include <algorithm>

#include "pc/common/input/cp437.h"

namespace pc::windows {

CellRect changed_cells(const uint16_t* shown, const uint16_t* video) {
    CellRect rect{screen_rows, screen_columns, -1, -1};
    for (int16_t row = 0; row < screen_rows; ++row) {
        const uint16_t* from = shown + row_start(row);
        const uint16_t* to = video + row_start(row);
        const auto first = std::mismatch(from, from + screen_columns, to).first - from;
        if (first == screen_columns) continue;
        int16_t last = screen_columns - 1;
        while (from[last] == to[last]) --last;
        rect.top = std::min(rect.top, row);
        rect.bottom = row;
        rect.left = std::min(rect.left, static_cast<int16_t>(first));
        rect.right = std::max(rect.right, last);
    }
    return rect;
}

void console_cells(const uint16_t* video, CellRect rect, CHAR_INFO* out) {
    for (int row = rect.top; row <= rect.bottom; ++row) {
        for (int column = rect.left; column <= rect.right; ++column) {
            const uint16_t cell = video[row_start(row) + column];
            out->Char.UnicodeChar = static_cast<WCHAR>(cp437_glyph[cell_character(cell)]);
            out->Attributes = cell_attribute(cell);
            ++out;
        }
    }
}

}  // namespace pc::windows
