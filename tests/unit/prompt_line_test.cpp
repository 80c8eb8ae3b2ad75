#include "pc/common/input/prompt_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pc {
namespace {

Key character(uint8_t code) {
    return {KeyKind::character, code};
}
Key control(uint8_t code) {
    return {KeyKind::control, code};
}

// What stood on the screen before the line was drawn.
constexpr uint16_t other_cell = video_cell(status_attribute, 'A');

class LineEditing : public testing::Test {
  protected:
    std::string typed() const { return std::string(line.bytes, line.bytes + line.length); }
    void type(const std::string& text) {
        for (unsigned char c : text) EXPECT_EQ(edit_line(line, character(c)), EditResult::editing);
    }
    std::string row_24() const {
        std::string text;
        for (int column = 0; column < screen_columns; ++column)
            text += static_cast<char>(cell_character(cell(23, column)));
        return text;
    }

    uint16_t* row(int from_0) { return video.data() + from_0 * screen_columns; }
    uint16_t cell(int row, int column) const { return video[row * screen_columns + column]; }

    PromptLine line = start_line({23, 12}, 128);
    std::array<uint16_t, screen_cells> video{};
};

TEST_F(LineEditing, BackspaceRemovesTheLastAndEscapeEmptiesTheLine) {
    type("Zeilx");
    edit_line(line, control(backspace));
    EXPECT_EQ(typed(), "Zeil");
    edit_line(line, control(escape));
    EXPECT_EQ(typed(), "");
    edit_line(line, control(backspace));  // nothing left to remove
    type("ab");
    EXPECT_EQ(edit_line(line, control(carriage_return)), EditResult::entered);
    EXPECT_EQ(typed(), "ab");
}

TEST_F(LineEditing, OtherKeysDoNothingButTabIsPartOfTheLine) {
    type("a");
    edit_line(line, control(tab));
    edit_line(line, control(0x01));
    edit_line(line, {KeyKind::extended, scan_left});
    EXPECT_EQ(typed(), "a\t");
    EXPECT_EQ(edit_line(line, control(end_of_file)), EditResult::ended);
}

TEST_F(LineEditing, HoldsAt127BytesAndAtMostWhatTheBufferTakes) {
    type(std::string(130, 'x'));
    EXPECT_EQ(line.length, longest_console_line);
    PromptLine small = start_line({23, 12}, 10);
    for (int i = 0; i < 20; ++i) edit_line(small, character('y'));
    EXPECT_EQ(small.length, 9) << "one byte of the capacity is the LF";
}

TEST_F(LineEditing, EchoesAtTheCursorInTheTextColoursAndBlanksTheRestOfTheField) {
    video.fill(other_cell);
    type("ab\tc");
    EXPECT_EQ(draw_line(line, row(23)), (Position{23, 16}));
    EXPECT_EQ(cell(23, 11), other_cell) << "nothing before the cursor's column";
    EXPECT_EQ(cell(23, 12), video_cell(text_attribute, 'a'));
    EXPECT_EQ(cell(23, 14), text_blank_cell) << "a tab echoes as a blank";
    EXPECT_EQ(cell(23, 15), video_cell(text_attribute, 'c'));
    for (int column = 16; column < screen_columns; ++column)
        EXPECT_EQ(cell(23, column), text_blank_cell);
    EXPECT_EQ(cell(24, 0), other_cell) << "row 25 untouched";
}

TEST_F(LineEditing, ALongLineShowsItsTailWithTheCursorInTheLastColumn) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
    type(text);
    EXPECT_EQ(draw_line(line, row(23)), (Position{23, 79}));
    EXPECT_EQ(row_24().substr(12, 67), text.substr(33));
    EXPECT_EQ(row_24()[79], ' ');
    edit_line(line, control(escape));
    EXPECT_EQ(draw_line(line, row(23)), (Position{23, 12}));
    EXPECT_EQ(row_24().substr(12), std::string(68, ' '));
}

TEST_F(LineEditing, NeverEchoesOnTheStatusBarRow) {
    video.fill(other_cell);
    PromptLine bottom = start_line({24, 0}, 128);
    edit_line(bottom, character('x'));
    EXPECT_EQ(draw_line(bottom, row(24)), (Position{24, 0}));
    for (uint16_t cell : video) ASSERT_EQ(cell, other_cell);
}

}  // namespace
}  // namespace pc
