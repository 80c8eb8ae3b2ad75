// The page and the status bar as cells of video memory.
#include <gtest/gtest.h>

#include "display/display.h"
#include "named_cases.h"
#include "pc/machine.h"
#include "pc/memory/memory_machine.h"
#include "trace.h"
#include "viewer/view_state.h"

namespace {

using pc::memory::machine;

// Draws the page of `text` from its first byte, with `top_line`, on a fresh machine.
void draw(const std::string& text, int16_t top_line = 1) {
    static std::string kept;
    pc::memory::reset();
    kept = text;
    view.text_begin = reinterpret_cast<const uint8_t*>(kept.data());
    view.text_end = view.text_begin + kept.size();
    view.page_top = view.text_begin;
    view.top_line = top_line;
    show_page(view.page_top);
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

struct RowCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows;  // the first rows, each padded to 80 by the test
};

using named_cases::PrintTo;

std::vector<RowCase> row_cases() {
    const std::string eighty(pc::screen_columns, 'a');
    return {
        {"EmptyText", "", {"", ""}},
        {"LineOfEightyFillsTheRow", eighty + "\r\nb\r\n", {eighty, "b"}},
        {"EightyFirstCharacterDropped", eighty + "c\r\nb\r\n", {eighty, "b"}},
        {"TabInColumnOne", "\tx", {blanks(8) + "x"}},
        {"TabInColumnNine", "12345678\tx", {"12345678" + blanks(8) + "x"}},
        {"TabInColumnSeventyThree",
         std::string(72, 'a') + "\tx",
         {std::string(72, 'a') + blanks(8)}},
        {"TabInColumnSeventyNine",
         std::string(78, 'a') + "\tx",
         {std::string(78, 'a') + blanks(2)}},
        {"TabInColumnEighty", std::string(79, 'a') + "\tx", {std::string(79, 'a') + " "}},
        {"TabAfterAFullRowWritesNothing", eighty + "\tx\r\nb", {eighty, "b"}},
        {"TabsInARow", "a\t\tb\tc", {"a" + blanks(15) + "b" + blanks(7) + "c"}},
        {"RunAfterATabIsCutAtColumnEighty",
         "\t" + eighty + "\r\nb",
         {blanks(8) + std::string(72, 'a'), "b"}},
        {"LoneLineFeedIsACharacter", "a\nb\r\nc", {"a\nb", "c"}},
        {"LineFeedsOnlyMakeOneLine", "a\nb\nc\n", {"a\nb\nc\n", ""}},
        {"CarriageReturnEatsTheByteAfterIt", "ab\rxcd\r\n", {"ab", "cd"}},
        {"CarriageReturnCarriageReturnLineFeed", "ab\r\r\ncd", {"ab", "\ncd"}},
        {"CarriageReturnAsLastByte", "ab\r", {"ab", ""}},
        {"ControlAndHighBytesAreCharacters",
         std::string("\x00\x1a\x1b\x80\xff", 5),
         {std::string("\x00\x1a\x1b\x80\xff", 5)}},
        {"LastLineWithoutLineEnd", "a\r\nb", {"a", "b", ""}},
        // Tabs are looked for some pages ahead at a time: a tab just past what was looked at,
        // and one a long line further on, are still found.
        {"TabJustPastTheTabsLookedFor",
         std::string(2040, 'a') + "\r\nabcdefg\tX",
         {std::string(80, 'a'), "abcdefg X"}},
        {"TabAfterALongLine",
         std::string(5000, 'a') + "\r\n\tX\r\n",
         {std::string(80, 'a'), blanks(8) + "X"}},
    };
}

class PageRows : public testing::TestWithParam<RowCase> {};

TEST_P(PageRows, ShowTheLineModel) {
    const RowCase& c = GetParam();
    draw(c.text);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        std::string expected = c.rows[r] + blanks(pc::screen_columns - c.rows[r].size());
        EXPECT_EQ(machine.row_text(static_cast<int>(r + 1)), expected) << "row " << r + 1;
    }
    for (int row = 1; row <= pc::text_rows; ++row) {
        for (int column = 1; column <= pc::screen_columns; ++column) {
            ASSERT_EQ(pc::cell_attribute(machine.cell(row, column)), pc::text_attribute)
                << row << "," << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PageRows, testing::ValuesIn(row_cases()), named_cases::by_name);

TEST(Page, RowsAfterTheTextAreBlankAndEveryCellIsWritten) {
    draw("eins\r\nzwei\r\n");
    for (int row = 3; row <= pc::text_rows; ++row)
        EXPECT_EQ(machine.row_text(row), blanks(pc::screen_columns));
    EXPECT_TRUE(trace::written_as(machine.cell_writes, trace::redraw_writes()));
}

TEST(Page, StartAtTheEndShowsBlankRows) {
    draw("eins\r\n");
    view.page_top = view.text_end;
    show_page(view.page_top);
    EXPECT_EQ(machine.row_text(1), blanks(pc::screen_columns));
}

struct NumberCase {
    int16_t top_line;
    const char* field;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.top_line;
}

class LineNumberField : public testing::TestWithParam<NumberCase> {};

TEST_P(LineNumberField, CoversColumnsNineToThirteen) {
    draw("x", GetParam().top_line);
    std::string field;
    for (int column = 9; column <= 13; ++column) {
        const uint16_t cell = machine.cell(pc::status_row, column);
        EXPECT_EQ(pc::cell_attribute(cell), pc::status_attribute);
        field += static_cast<char>(pc::cell_character(cell));
    }
    EXPECT_EQ(field, GetParam().field);
    EXPECT_EQ(machine.cell(pc::status_row, 8), 0);  // only the field is written on row 25
    EXPECT_EQ(machine.cell(pc::status_row, 14), 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, LineNumberField,
                         testing::Values(NumberCase{1, "1    "}, NumberCase{12345, "12345"},
                                         NumberCase{0, "0    "}, NumberCase{-7, "-7   "},
                                         NumberCase{-12345, "-1234"}, NumberCase{32767, "32767"},
                                         NumberCase{-32768, "-3276"}, NumberCase{-9999, "-9999"}));

// On the PC a cell written past the screen lands in other memory; the in-memory machine stops
// the run there, for single cells and runs alike.
TEST(VideoMemory, AWriteOutsideTheScreenStopsTheRun) {
    const uint8_t characters[2] = {'a', 'b'};
    EXPECT_DEATH(pc::poke_video(4000, 0x0720), "");
    EXPECT_DEATH(pc::poke_video(3, 0x0720), "");
    EXPECT_DEATH(pc::poke_video_run(3998, characters, 2, 2, 0x07), "");
    EXPECT_DEATH(pc::poke_video_run(3998, characters, 0, 2, 0x07), "");
    EXPECT_DEATH(pc::poke_video_run(1, characters, 1, 1, 0x07), "");
    pc::memory::reset();
    pc::poke_video_run(3994, characters, 2, 3, 0x07);
    pc::poke_video_run(4000, characters, 0, 0, 0x07);
    EXPECT_EQ(machine.cell(25, 78), 0x0761);
    EXPECT_EQ(machine.cell(25, 79), 0x0762);
    EXPECT_EQ(machine.cell(25, 80), 0x0720);
}

TEST(StatusBar, RowTwentyFiveInReverse) {
    pc::memory::reset();
    show_status_bar();
    EXPECT_EQ(
        machine.row_text(pc::status_row),
        " Zeile: 1      Filename: LORIMAND.TXT             \x18 \x19 PGUP PGDOWN HOME END  ESC ");
    for (int column = 1; column <= pc::screen_columns; ++column)
        EXPECT_EQ(pc::cell_attribute(machine.cell(pc::status_row, column)), pc::status_attribute);
    for (int row = 1; row <= pc::text_rows; ++row)
        EXPECT_EQ(machine.row_text(row), std::string(pc::screen_columns, '\0'));
}

}  // namespace
