#include "screen_check.h"

#include <gtest/gtest.h>

namespace windows_tests {

void expect_screen(const ConsoleRun& run, const cases::Case& expected) {
    EXPECT_EQ(run.cursor.Y + 1, expected.cursor_row);
    EXPECT_EQ(run.cursor.X + 1, expected.cursor_column);
    for (std::size_t row = 0; row < pc::screen_rows; ++row) {
        const uint16_t* cells = run.cells.data() + row * pc::screen_columns;
        EXPECT_EQ(cases::glyph_row(cells), expected.glyphs[row]) << "row " << row + 1;
        EXPECT_EQ(cases::attribute_row(cells), expected.attributes[row]) << "row " << row + 1;
    }
}

int touched_cells(const ConsoleRun& run, int first_row) {
    int touched = 0;
    for (std::size_t i = static_cast<std::size_t>((first_row - 1) * pc::screen_columns);
         i < run.cells.size(); ++i)
        touched += run.cells[i] != pc::text_blank_cell ? 1 : 0;
    return touched;
}

}  // namespace windows_tests
