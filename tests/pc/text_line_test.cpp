// A redirected standard input's lines in DOS's text mode, as every machine reads them.
#include "pc/common/input/text_line.h"

#include <gtest/gtest.h>

#include <string>

#include "named_cases.h"
#include "pc/common/input/typed_line.h"
#include "pc/memory/memory_machine.h"

namespace {

// Serves both ways: a case holds what is expected, and read returns a copy with the last three
// fields replaced by what happened.
struct TextCase {
    const char* name;
    std::string input;
    uint16_t capacity;
    std::string line;  // what the reader gives; "<none>" for -1
    std::string left;  // the bytes it did not take
    bool ended;        // the input has ended for good
};

using named_cases::PrintTo;

// The machine's one line reader over the in-memory machine's standard input.
TextCase read(const TextCase& c) {
    // The machine and pc::line_input are global, so an input ended by one case would otherwise
    // give the next one no line.
    pc::memory::reset();
    pc::memory::machine.input = c.input;
    uint8_t buffer[256];
    const int16_t count = pc::read_text_line(buffer, c.capacity);
    TextCase got = c;
    got.line = count < 0 ? "<none>" : std::string(buffer, buffer + count);
    // input_pos counts the bytes taken, so the rest of the input is what a later read would still
    // find.
    got.left = c.input.substr(pc::memory::machine.input_pos);
    got.ended = pc::line_input.ended;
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

TEST(TextLineInput, OnceEndedGivesNoLineAndReadsNoByte) {
    pc::memory::reset();
    // Split in two because a 'b' right after \x1a would be read as another digit of the escape.
    pc::memory::machine.input =
        "a\x1a"
        "b\r\n";
    uint8_t buffer[16];
    // The 1Ah is taken along with the "a" but not counted, which puts input_pos at 2; the second
    // call must not move it.
    EXPECT_EQ(pc::read_text_line(buffer, sizeof buffer), 1);
    EXPECT_EQ(pc::read_text_line(buffer, sizeof buffer), -1);
    EXPECT_EQ(pc::memory::machine.input_pos, 2U) << "the bytes after the 1Ah stay keys";
}

// A CR is dropped only right before an LF, so "a", CR, CR, LF keeps the first CR. The input counts
// as ended when a read meets its end or a 1Ah, not when a line's LF happens to be the last byte.
// With a capacity of 4, "abcdef" is cut to "abcd" with no LF, yet the whole line is taken and the
// next read starts at "x".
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
    named_cases::by_name);

}  // namespace
