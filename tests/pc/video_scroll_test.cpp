// The video BIOS's scroll as the terminal and console machines do it on their video memory.
#include "pc/common/video/video_scroll.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "named_cases.h"
#include "pc/pc_facts.h"

namespace {

using Video = std::array<uint16_t, pc::screen_cells>;

// Each cell holds its row (from 0) as its character, in attribute 1Fh.
Video numbered_rows() {
    Video video{};
    for (int row = 0; row < pc::screen_rows; ++row)
        for (int column = 0; column < pc::screen_columns; ++column)
            video[static_cast<std::size_t>(row * pc::screen_columns + column)] =
                static_cast<uint16_t>(0x1F00 | row);
    return video;
}

struct ScrollCase {
    const char* name;
    uint8_t lines, top, left, bottom, right;
    // Probes: cell (row, column) and what it must hold afterwards.
    std::vector<std::array<int, 3>> probes;
};

using named_cases::PrintTo;

constexpr int blank_cell = 0x4E20;  // the fill, attribute 4Eh

class VideoScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(VideoScroll, MovesTheWindowUpAndBlanksWhatComesFree) {
    const ScrollCase& c = GetParam();
    Video video = numbered_rows();
    pc::scroll_video_up(video.data(), c.lines, 0x4E, c.top, c.left, c.bottom, c.right);
    for (const auto& [row, column, cell] : c.probes) {
        EXPECT_EQ(video[static_cast<std::size_t>(row * pc::screen_columns + column)], cell)
            << "row " << row << " column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, VideoScroll,
    testing::Values(
        ScrollCase{"WholeScreenOneLine",
                   1,
                   0,
                   0,
                   pc::screen_rows - 1,
                   pc::screen_columns - 1,
                   {{0, 0, 0x1F01}, {23, 79, 0x1F18}, {24, 0, blank_cell}, {24, 79, blank_cell}}},
        ScrollCase{"ZeroLinesBlanksTheWindow",
                   0,
                   2,
                   3,
                   4,
                   5,
                   {{2, 3, blank_cell}, {4, 5, blank_cell}, {2, 2, 0x1F02}, {5, 3, 0x1F05}}},
        ScrollCase{"MoreLinesThanTheWindowBlanksIt",
                   9,
                   10,
                   0,
                   12,
                   79,
                   {{10, 0, blank_cell}, {12, 79, blank_cell}, {13, 0, 0x1F0D}}},
        ScrollCase{"OnlyInsideTheWindow",
                   2,
                   5,
                   10,
                   9,
                   20,
                   {{5, 10, 0x1F07},
                    {7, 20, 0x1F09},
                    {8, 15, blank_cell},
                    {5, 9, 0x1F05},
                    {5, 21, 0x1F05},
                    {10, 10, 0x1F0A}}},
        ScrollCase{"BeyondTheScreenIsCut",
                   1,
                   23,
                   78,
                   200,
                   200,
                   {{23, 78, 0x1F18}, {23, 79, 0x1F18}, {24, 78, blank_cell}, {23, 77, 0x1F17}}}),
    named_cases::by_name);

}  // namespace
