// Words from standard input, a line at a time, as the search prompt takes them.
#include <gtest/gtest.h>

#include "console/console.h"
#include "named_cases.h"
#include "pc/memory/memory_machine.h"

namespace {

using pc::memory::machine;

struct WordCase {
    const char* name;
    std::string input;
    std::vector<std::string> words;  // one read_word each
    int line_reads;                  // lines fetched for them
    std::string left_for_keys;       // what the key reads still find
};

using named_cases::PrintTo;

std::vector<WordCase> word_cases() {
    const std::string hundred(100, 'w');
    return {
        {"OneWordConsumesItsLine", "Zeile\r\nl", {"Zeile"}, 1, "l"},
        {"SecondWordOfALineNeedsNoNewLine", "Zeile eins\r\nl", {"Zeile", "eins"}, 1, "l"},
        {"LineWithoutAWordDoesNotEndTheReading", " \t \r\nwort\r\n", {"wort"}, 2, ""},
        {"SeparatorsAreTabToCarriageReturnAndBlank",
         "a\tb\vc\fd e\rf\r\n",
         {"a", "b", "c", "d", "e", "f"},
         1,
         ""},
        {"EndOfInputGivesTheEmptyWord", "", {"", ""}, 1, ""},
        {"CtrlZEndsTheInputForGood", "\x1alater\r\n", {"", ""}, 1, "later\r\n"},
        {"CtrlZAfterAWord", "wort\x1a", {"wort", ""}, 2, ""},
        {"LongWordKeepsItsFirstSeventyNineBytes",
         hundred + " kurz\r\n",
         {std::string(79, 'w'), "kurz"},
         1,
         ""},
        {"HighBytesAreWordBytes",
         "Stra\xe1"
         "e \x84\x94\x81\r\n",
         {"Stra\xe1"
          "e",
          "\x84\x94\x81"},
         1,
         ""},
        {"LastLineWithoutLineEnd", "wort", {"wort", ""}, 2, ""},
        {"LineFeedAloneEndsALine", "eins\nzwei\n", {"eins", "zwei"}, 2, ""},
    };
}

class ReadWord : public testing::TestWithParam<WordCase> {};

TEST_P(ReadWord, TakesWordsLineByLine) {
    const WordCase& c = GetParam();
    pc::memory::reset();
    machine.input = c.input;
    for (const auto& expected : c.words) {
        char buffer[80];
        read_word(buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), expected);
    }
    EXPECT_EQ(machine.line_reads, c.line_reads);
    EXPECT_EQ(machine.input.substr(machine.input_pos), c.left_for_keys);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReadWord, testing::ValuesIn(word_cases()), named_cases::by_name);

TEST(ReadWord, StoresAtMostCapacityLessOne) {
    pc::memory::reset();
    machine.input = "abcdef\r\n";
    char buffer[4] = {'x', 'x', 'x', 'x'};
    read_word(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "abc");
}

}  // namespace
