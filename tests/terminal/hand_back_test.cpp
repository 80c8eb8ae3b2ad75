#include "pc/terminal/renderer/hand_back.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace pc::terminal {
namespace {

// A frame cut after `taken` bytes: how far it must go on for the terminal to have whole glyphs
// and sequences.
struct Cut {
    const char* name;
    std::size_t taken;
    std::size_t mended_at;
};

void PrintTo(const Cut& c, std::ostream* out) {
    *out << c.name;
}

// "\x1b[25;2H" (7 bytes), "ü" (2), "│" (3), 'x', CR LF, "\x1b[?25h" (6).
const std::string frame = "\x1b[25;2H\xC3\xBC\xE2\x94\x82x\r\n\x1b[?25h";

class UnitEnd : public testing::TestWithParam<Cut> {};

TEST_P(UnitEnd, FinishesTheGlyphOrSequenceACutFalls) {
    EXPECT_EQ(unit_end(frame.data(), frame.size(), GetParam().taken), GetParam().mended_at);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, UnitEnd,
    testing::Values(Cut{"nothing_sent", 0, 0}, Cut{"after_the_escape", 1, 7},
                    Cut{"after_the_bracket", 2, 7}, Cut{"in_the_parameters", 5, 7},
                    Cut{"after_the_sequence", 7, 7}, Cut{"in_a_two_byte_glyph", 8, 9},
                    Cut{"after_its_first_byte_of_three", 10, 12},
                    Cut{"after_its_second_byte_of_three", 11, 12}, Cut{"after_a_letter", 13, 13},
                    Cut{"between_cr_and_lf", 14, 14}, Cut{"in_a_private_sequence", 18, 21},
                    Cut{"all_sent", 21, 21}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The escape sequences of the modes, which are not control sequences: ESC ( B (3 bytes),
// ESC > (2), then SI and a letter.
TEST(UnitEndOfModes, FinishesAnEscapeSequenceWithoutOverrunningTheNext) {
    const std::string modes = "\x1b(B\x1b>\x0fx";
    for (const auto& [taken, mended_at] :
         {std::pair<std::size_t, std::size_t>{1, 3}, {2, 3}, {3, 3}, {4, 5}, {5, 5}, {6, 6}})
        EXPECT_EQ(unit_end(modes.data(), modes.size(), taken), mended_at) << "cut at " << taken;
}

}  // namespace
}  // namespace pc::terminal
