#pragma once
// Whether a DOS run showed what the reference shows: exit code, standard output, cursor and
// every cell's character and attribute.
#include <gtest/gtest.h>

#include "case_file.h"

namespace dos {

inline void expect_same(const cases::Case& expected, const cases::Case& seen) {
    EXPECT_EQ(seen.exit_code, expected.exit_code) << "-1 stands for any but 0, 1 and 130";
    EXPECT_EQ(seen.standard_output, expected.standard_output);
    EXPECT_EQ(seen.cursor_row, expected.cursor_row);
    EXPECT_EQ(seen.cursor_column, expected.cursor_column);
    ASSERT_EQ(seen.has_screen, expected.has_screen) << cases::format_expect(seen);
    for (std::size_t row = 0; row < pc::screen_rows; ++row) {
        EXPECT_EQ(seen.glyphs[row], expected.glyphs[row]) << "row " << row + 1;
        EXPECT_EQ(seen.attributes[row], expected.attributes[row]) << "row " << row + 1;
    }
}

}  // namespace dos
