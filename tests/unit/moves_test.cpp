// Moving the page: each script of keys on a small text, with page_top and top_line after each
// key.
#include <gtest/gtest.h>

#include "named_cases.h"
#include "trace.h"

namespace {

using trace::Step;

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    return text;
}

// Offset of the start of line n (from 1) in a text of numbered_lines.
std::ptrdiff_t line_offset(int n) {
    return static_cast<std::ptrdiff_t>(numbered_lines(n - 1).size());
}

struct Position {
    std::ptrdiff_t page_top;
    int16_t top_line;
};

struct MoveCase {
    const char* name;
    std::string document;
    std::vector<std::string> keys;
    std::vector<Position> after;  // after each key
};

using named_cases::PrintTo;

std::vector<MoveCase> move_cases() {
    const std::string thirty = numbered_lines(30);
    const std::ptrdiff_t thirty_end = static_cast<std::ptrdiff_t>(thirty.size());
    using namespace trace;
    return {
        {"EmptyText",
         "",
         {up, down, page_up, page_down, home, end},
         {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}},
        {"UpOnLineOneChangesNothing", thirty, {up}, {{0, 1}}},
        {"PageUpFromLineFiveStopsOnLineOne",
         thirty,
         {down, down, down, down, page_up},
         {{line_offset(2), 2},
          {line_offset(3), 3},
          {line_offset(4), 4},
          {line_offset(5), 5},
          {0, 1}}},
        {"ThirtyLinesPageDownTwiceThenUp",
         thirty,
         {page_down, page_down, page_up},
         {{line_offset(24), 24}, {thirty_end, 31}, {line_offset(8), 8}}},
        {"ThirtyLinesEndThenUp", thirty, {end, up}, {{thirty_end, 31}, {line_offset(30), 30}}},
        {"PageDownFromLineTenReachesTheEnd",
         thirty,
         {page_down, page_up, page_down},
         {{line_offset(24), 24}, {0, 1}, {line_offset(24), 24}}},
        {"LastLineWithoutLineEnd",
         "eins\r\nzwei\r\ndrei",
         {end, up, down, up, home},
         {{16, 3}, {12, 2}, {16, 2}, {12, 1}, {0, 1}}},
        {"LetterAndCarriageReturn", "a\r", {down, up}, {{2, 2}, {0, 1}}},
        {"OneByte", "a", {down, up}, {{1, 1}, {0, 0}}},
        {"CarriageReturnThenLetter", "ab\rxcd\r\nef", {down, down}, {{4, 2}, {8, 3}}},
        {"LineFeedAtTheStartBelongsToLineOne", "\nab\r\ncd", {down, up}, {{5, 2}, {0, 1}}},
        {"LineFeedsOnly",
         "a\nb\nc\n",
         {down, up, up, up, up},
         {{6, 1}, {4, 0}, {2, -1}, {0, -2}, {0, -2}}},
        {"LineFeedsOnlyEndCountsThem", "a\nb\nc\n", {end}, {{6, 4}}},
        {"CarriageReturnsOnlySkipTheByteAfterEach",
         "a\rb\rc\r",
         {down, down, up, end, home},
         {{3, 2}, {5, 3}, {0, 2}, {6, 2}, {0, 1}}},
        {"EmptyLinesCountLikeAnyOther",
         "\r\n\r\nx\r\n",
         {down, down, up, up},
         {{2, 2}, {4, 3}, {2, 2}, {0, 1}}},
        {"HomeFromAnywhere", thirty, {page_down, home}, {{line_offset(24), 24}, {0, 1}}},
    };
}

class Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Moves, FollowTheLineModel) {
    const MoveCase& c = GetParam();
    std::string input;
    for (const auto& key : c.keys) input += key;
    const auto steps = trace::run(c.document, input);
    ASSERT_EQ(steps.size(), c.after.size() + 1);
    EXPECT_EQ(steps[0].page_top, 0);
    EXPECT_EQ(steps[0].top_line, 1);
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(steps[i + 1].page_top, c.after[i].page_top) << "after key " << i + 1;
        EXPECT_EQ(steps[i + 1].top_line, c.after[i].top_line) << "after key " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Moves, testing::ValuesIn(move_cases()), named_cases::by_name);

// A move only changes where the page stands: between two key reads video memory is written by
// the redraw alone, each cell of the text rows and of the line number once.
struct Move {
    const char* name;
    std::string key;
};

class MovesDraw : public testing::TestWithParam<Move> {};

TEST_P(MovesDraw, NothingThemselves) {
    const std::string from_line_five = keys::times(4, trace::down);
    const auto writes = trace::cell_writes(numbered_lines(60), from_line_five + GetParam().key);
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_TRUE(trace::written_as(writes.back(), trace::redraw_writes()));
}

INSTANTIATE_TEST_SUITE_P(Keys, MovesDraw,
                         testing::Values(Move{"up", trace::up}, Move{"down", trace::down},
                                         Move{"page_up", trace::page_up},
                                         Move{"page_down", trace::page_down},
                                         Move{"home", trace::home}, Move{"end", trace::end}),
                         named_cases::by_name);

TEST(Moves, EndThenUpFromLastLineWithoutLineEndKeepsLowering) {
    // Each Up from text_end subtracts one though no line end is crossed.
    const auto steps = trace::run("eins\r\nzwei\r\ndrei", trace::end + trace::up + trace::down +
                                                              trace::up + trace::down + trace::up);
    EXPECT_EQ(steps.back().top_line, 0);
    EXPECT_EQ(steps.back().page_top, 12);
}

}  // namespace
