// Video memory as the machines keep it: runs of characters and the blanks after them, which go
// sixteen cells at a time, their last block overlapping cells already written, in 128-bit
// vectors and, where the processor has them, in 256-bit ones.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "named_cases.h"
#include "pc/common/video/video_run.h"

namespace pc {
namespace {

constexpr uint16_t untouched = 0xEEEE;
constexpr std::size_t segment_cells = video_segment_cells;

// The whole segment, and what follows it, which a run must never reach.
struct Segment {
    uint16_t cells[segment_cells];
    Position after;
};
Segment segment;

struct RunCase {
    const char* name;
    std::size_t first_cell;
    uint16_t count;       // characters
    uint16_t cells;       // characters and blanks
    std::size_t written;  // the cells the run may give, cut at the end of the segment
};

using named_cases::PrintTo;

std::vector<RunCase> runs() {
    return {
        {"Nothing", 10, 0, 0, 0},
        {"OneCharacter", 10, 1, 1, 1},
        {"OneBlank", 10, 0, 1, 1},
        {"ThreeCharacters", 10, 3, 3, 3},
        {"FourCharacters", 10, 4, 9, 9},
        {"SevenCharacters", 10, 7, 7, 7},
        {"HalfABlock", 10, 8, 20, 20},
        {"NineCharacters", 10, 9, 9, 9},
        {"OneShortOfABlock", 10, 15, 15, 15},
        {"OneBlock", 10, 16, 16, 16},
        {"OneMoreThanABlock", 10, 17, 17, 17},
        {"ShortRunShortBlanks", 10, 3, 12, 12},
        {"ShortRunLongBlanks", 10, 3, 80, 80},
        {"LongRunShortBlanks", 3, 33, 40, 40},
        {"LongRunLongBlanks", 0, 45, 80, 80},
        {"BlanksOnly", 5, 0, 80, 80},
        {"TwoBlocksLessOneOfBlanks", 5, 0, 31, 31},
        {"TheWholeScreen", 0, 2000, 2000, 2000},
        {"PastTheSegmentsEndIsCut", segment_cells - 5, 3, 40, 5},
        {"CharactersPastTheSegmentsEndAreCut", segment_cells - 5, 40, 40, 5},
    };
}

class VideoRun : public testing::TestWithParam<std::tuple<RunCase, RunWidth>> {};

// The characters in their cells, then blanks, and no cell before or after the run touched.
TEST_P(VideoRun, WritesTheCharactersThenBlanksAndNothingElse) {
    const auto& [r, width] = GetParam();
    if (width > widest_run_width()) GTEST_SKIP() << "this processor has no 256-bit vectors";
    std::string characters;
    for (std::size_t i = 0; i < r.count; ++i) characters += static_cast<char>('A' + i % 26);
    for (uint16_t& cell : segment.cells) cell = untouched;
    segment.after = {7, 7};
    write_video_run(segment.cells, static_cast<uint16_t>(r.first_cell * 2),
                    reinterpret_cast<const uint8_t*>(characters.data()), r.count, r.cells, 0x1E,
                    width);
    for (std::size_t i = 0; i < segment_cells; ++i) {
        const std::size_t at = i - r.first_cell;
        const bool inside = i >= r.first_cell && at < r.written;
        const uint8_t character = at < r.count ? static_cast<uint8_t>(characters[at]) : ' ';
        ASSERT_EQ(segment.cells[i], inside ? 0x1E00 | character : untouched) << "cell " << i;
    }
    EXPECT_EQ(segment.after, (Position{7, 7}));
}

std::string case_name(const testing::TestParamInfo<VideoRun::ParamType>& info) {
    const RunWidth width = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) +
           (width == RunWidth::wide ? "Wide" : "Narrow");
}

INSTANTIATE_TEST_SUITE_P(Lengths, VideoRun,
                         testing::Combine(testing::ValuesIn(runs()),
                                          testing::Values(RunWidth::narrow, RunWidth::wide)),
                         case_name);

}  // namespace
}  // namespace pc
