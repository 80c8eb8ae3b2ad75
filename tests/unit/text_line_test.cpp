// A redirected standard input's lines in DOS's text mode, as every machine reads them.
#include "pc/common/input/text_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string input;
    uint16_t capacity;
    std::string line;  // what the reader gives; "<none>" for -1
    std::string left;  // the bytes it did not take
    bool ended;        // the input has ended for good
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Feeds the input a byte at a time, as a machine does, until the line is done or the input ends.
TextCase read(const TextCase& c) {
    uint8_t buffer[256];
    pc::TextLine line = pc::start_text_line(buffer, c.capacity);
    std::size_t at = 0;
    bool ended = true;
    int16_t count = -1;
    while (at < c.input.size()) {
        const pc::TextStep step = pc::add_text_byte(line, static_cast<uint8_t>(c.input[at++]));
        if (step == pc::TextStep::line_done) {
            count = line.count;
            ended = false;
            break;
        }
        if (step == pc::TextStep::input_ends) break;
    }
    if (ended) count = pc::finish_text_line(line);
    TextCase got = c;
    got.line = count < 0 ? "<none>" : std::string(buffer, buffer + count);
    got.left = c.input.substr(at);
    got.ended = ended;
    return got;
}

class TextLine : public testing::TestWithParam<TextCase> {};

TEST_P(TextLine, GivesTheLineAsDosTextModeDoes) {
    const TextCase& c = GetParam();
    const TextCase got = read(c);
    EXPECT_EQ(got.line, c.line);
    EXPECT_EQ(got.left, c.left);
    EXPECT_EQ(got.ended, c.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TextLine,
    testing::Values(TextCase{"CrLfComesAsLf", "wort\r\nrest", 128, "wort\n", "rest", false},
                    TextCase{"LfAloneEndsTheLine", "wort\nrest", 128, "wort\n", "rest", false},
                    TextCase{"LoneCrStaysInTheLine", "a\rb\r\n", 128, "a\rb\n", "", false},
                    TextCase{"CrBeforeCrKeepsTheFirst", "a\r\r\n", 128, "a\r\n", "", false},
                    TextCase{"CrAtTheEndOfTheInputStays", "a\r", 128, "a\r", "", true},
                    TextCase{"CtrlZEndsTheInputAfterTheLineSoFar",
                             "ab\x1a"
                             "cd",
                             128, "ab", "cd", true},
                    TextCase{"CrThenCtrlZKeepsTheCr", "a\r\x1a", 128, "a\r", "", true},
                    TextCase{"CtrlZAloneGivesNoLine",
                             "\x1a"
                             "abc\r\n",
                             128, "<none>", "abc\r\n", true},
                    TextCase{"NothingGivesNoLine", "", 128, "<none>", "", true},
                    TextCase{"OverlongLineIsConsumedWholeAndCut", "abcdef\r\nx", 4, "abcd", "x",
                             false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
