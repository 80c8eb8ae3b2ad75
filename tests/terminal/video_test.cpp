// The terminal machine's video memory: runs of characters and of one cell, which go sixteen
// cells at a time and cover their last sixteen twice.
#include <gtest/gtest.h>

#include <string>

#include "pc/machine.h"
#include "pc/terminal/terminal_state.h"

namespace pc::terminal {
namespace {

constexpr uint16_t untouched = 0xEEEE;
constexpr std::size_t segment_cells = sizeof term.video / sizeof term.video[0];

struct RunCase {
    const char* name;
    std::size_t first_cell;
    uint16_t count;
    std::size_t written;  // the cells the run may give, cut at the end of the segment
};

void PrintTo(const RunCase& r, std::ostream* out) {
    *out << r.name;
}

std::vector<RunCase> runs() {
    return {
        {"Empty", 10, 0, 0},
        {"OneCell", 10, 1, 1},
        {"OneShortOfABlock", 10, 15, 15},
        {"OneBlock", 10, 16, 16},
        {"OneCellMoreThanABlock", 10, 17, 17},
        {"TwoBlocksLessOne", 3, 31, 31},
        {"TwoBlocksAndOne", 3, 33, 33},
        {"AWholeRow", 80, 80, 80},
        {"TheWholeScreen", 0, 2000, 2000},
        {"PastTheSegmentsEndIsCut", segment_cells - 5, 40, 5},
    };
}

void clear_video() {
    for (uint16_t& cell : term.video) cell = untouched;
}

uint16_t offset_of(const RunCase& r) {
    return static_cast<uint16_t>(r.first_cell * 2);
}

// The cells before and after what the run wrote are as they were.
void expect_only(const RunCase& r, const auto& cell_at) {
    for (std::size_t i = 0; i < segment_cells; ++i) {
        const bool inside = i >= r.first_cell && i < r.first_cell + r.written;
        ASSERT_EQ(term.video[i], inside ? cell_at(i - r.first_cell) : untouched) << "cell " << i;
    }
}

class VideoRun : public testing::TestWithParam<RunCase> {};

TEST_P(VideoRun, WritesEachCharacterOnceInItsPlace) {
    const RunCase& r = GetParam();
    std::string characters;
    for (std::size_t i = 0; i < r.count; ++i) characters += static_cast<char>('A' + i % 26);
    clear_video();
    poke_video_run(offset_of(r), reinterpret_cast<const uint8_t*>(characters.data()), r.count,
                   0x1E);
    expect_only(r, [&](std::size_t i) {
        return static_cast<uint16_t>(0x1E00 | static_cast<uint8_t>(characters[i]));
    });
}

TEST_P(VideoRun, FillsWithOneCell) {
    const RunCase& r = GetParam();
    clear_video();
    fill_video(offset_of(r), 0x7020, r.count);
    expect_only(r, [](std::size_t) { return uint16_t{0x7020}; });
}

INSTANTIATE_TEST_SUITE_P(Lengths, VideoRun, testing::ValuesIn(runs()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pc::terminal
