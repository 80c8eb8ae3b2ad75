// Which cells go to the console, and as what.
#include "pc/windows/changed_cells.h"
#include "named_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using pc::windows::CellRect;
using Video = std::array<uint16_t, pc::screen_cells>;

struct ChangeCase {
    const char* name;
    std::vector<std::array<int, 2>> changed;  // row and column (from 0) of each changed cell
    CellRect rect;
};

using named_cases::PrintTo;

class ChangedCells : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedCells, AreTheSmallestRectangleAroundEveryChange) {
    Video shown;
    shown.fill(pc::text_blank_cell);
    Video video = shown;
    for (const auto& [row, column] : GetParam().changed)
        video[static_cast<std::size_t>(row * pc::screen_columns + column)] = 0x7041;
    const CellRect rect = pc::windows::changed_cells(shown.data(), video.data());
    const CellRect& want = GetParam().rect;
    if (want.empty()) {
        EXPECT_TRUE(rect.empty());
        return;
    }
    EXPECT_EQ(rect.top, want.top);
    EXPECT_EQ(rect.left, want.left);
    EXPECT_EQ(rect.bottom, want.bottom);
    EXPECT_EQ(rect.right, want.right);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedCells,
    testing::Values(ChangeCase{"None", {}, {1, 0, 0, 0}},
                    ChangeCase{"OneCell", {{7, 12}}, {7, 12, 7, 12}},
                    ChangeCase{"TheLineNumberField", {{24, 8}, {24, 9}, {24, 12}}, {24, 8, 24, 12}},
                    ChangeCase{"SpreadOverRows", {{3, 70}, {5, 2}, {9, 40}}, {3, 2, 9, 70}},
                    ChangeCase{"TheCorners", {{0, 0}, {24, 79}}, {0, 0, 24, 79}}),
    named_cases::by_name);

TEST(ConsoleCells, HoldTheGlyphInUnicodeAndTheAttributeAsItIs) {
    Video video{};
    video[0] = pc::video_cell(pc::text_attribute, 0x84);    // ä
    video[1] = pc::video_cell(pc::status_attribute, 0x18);  // the status bar's up arrow
    video[pc::screen_columns] = 0x1F01;                     // a smiling face, white on blue
    video[pc::screen_columns + 1] = 0xCF00;  // 00h shows as a blank; blink and colours kept
    CHAR_INFO cells[4];
    pc::windows::console_cells(video.data(), {0, 0, 1, 1}, cells);
    EXPECT_EQ(cells[0].Char.UnicodeChar, L'\u00E4');
    EXPECT_EQ(cells[0].Attributes, pc::text_attribute);
    EXPECT_EQ(cells[1].Char.UnicodeChar, L'\u2191');
    EXPECT_EQ(cells[1].Attributes, pc::status_attribute);
    EXPECT_EQ(cells[2].Char.UnicodeChar, L'\u263A');
    EXPECT_EQ(cells[2].Attributes, 0x1F);
    EXPECT_EQ(cells[3].Char.UnicodeChar, L' ');
    EXPECT_EQ(cells[3].Attributes, 0xCF);
}

}  // namespace
