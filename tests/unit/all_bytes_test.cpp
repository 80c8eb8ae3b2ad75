// A document of every byte value once, in order: only CR ends a row and only tab moves to a
// stop; every other byte, control codes and 80h-FFh alike, is a cell of its own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "pc/memory/memory_machine.h"
#include "trace.h"

namespace {

using pc::memory::machine;

constexpr uint16_t text_cell(int character) {
    return pc::video_cell(pc::text_attribute, static_cast<uint8_t>(character));
}

using Page = std::array<uint16_t, pc::text_rows * pc::screen_columns>;

std::string every_byte() {
    std::string document;
    for (int b = 0; b < 256; ++b) document += static_cast<char>(b);
    return document;
}

// Row 1: 00h-08h in columns 1-9, the tab at column 10 blanks columns 10-16 up to the stop at
// 17, then 0Ah-0Ch; the CR at 0Dh ends the row and takes 0Eh with it. Row 2 starts at 0Fh and
// holds the next 80 bytes; the remaining ones up to FFh are dropped. Rows 3-24 are blank.
Page expected_page() {
    Page cells;
    cells.fill(pc::text_blank_cell);
    for (int b = 0x00; b < pc::tab; ++b) cells[static_cast<std::size_t>(b)] = text_cell(b);
    for (int b = pc::line_feed; b < pc::carriage_return; ++b)
        cells[static_cast<std::size_t>(16 + b - pc::line_feed)] = text_cell(b);
    const int row_2_first = pc::carriage_return + 2;
    for (int column = 0; column < pc::screen_columns; ++column) {
        cells[static_cast<std::size_t>(pc::screen_columns + column)] =
            text_cell(row_2_first + column);
    }
    return cells;
}

TEST(AllByteValues, ShowEachAsItsOwnCellButCrAndTab) {
    const auto pages = trace::record(every_byte(), "", [] {
        Page page;
        std::copy_n(machine.video.begin(), page.size(), page.begin());
        return page;
    });
    ASSERT_EQ(pages.size(), 1u);
    const auto expected = expected_page();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pages[0][i], expected[i])
            << "row " << i / pc::screen_columns + 1 << ", column " << i % pc::screen_columns + 1;
    }
}

// Down passes the one CR and the byte after it; Down again finds no CR and goes to the end;
// End counts the one LF; Up from the end follows that LF back into the middle of line 1.
TEST(AllByteValues, MovesFollowTheOneCrAndTheOneLf) {
    using namespace trace;
    const auto steps = trace::run(every_byte(), down + down + home + end + up);
    const std::vector<Step> expected = {
        {0, 1, -1, 0}, {15, 2, -1, 0},  {256, 2, -1, 0},
        {0, 1, -1, 0}, {256, 2, -1, 0}, {11, 1, -1, 0},
    };
    EXPECT_EQ(steps, expected);
}

}  // namespace
