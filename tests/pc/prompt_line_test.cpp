/*
 * Drives the prompt's line editor key by key, with a plain array for the screen. start_line ties a
 * line to a cursor position, a capacity and a template; edit_line changes the line, draw_line
 * echoes it into the row it is given and returns the cursor, and take_line hands the finished
 * bytes to a reader. Enter stores the line in the template it was started with, from which the
 * next line's function keys copy.
 */
#include "pc/common/input/prompt_line.h"
#include "named_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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

// An editor with an empty template and a screen of zeroed cells. Tests that check for untouched
// cells fill the screen with other_cell first.
class LineEditing : public testing::Test {
  protected:
    std::string typed() const { return std::string(line.bytes, line.bytes + line.length); }
    void type(const std::string& text) {
        // Characters past the line's capacity must report editing too: one test types 130 of them
        // through here.
        for (unsigned char c : text) EXPECT_EQ(edit_line(line, character(c)), EditResult::editing);
    }
    std::string row_24() const {
        std::string text;
        for (int column = 0; column < screen_columns; ++column)
            text += static_cast<char>(cell_character(cell(23, column)));
        return text;
    }

    // draw_line takes the row's first cell, not the cell at the cursor; the column comes from the
    // line's own position.
    uint16_t* row(int from_0) { return video.data() + from_0 * screen_columns; }
    uint16_t cell(int row, int column) const { return video[row * screen_columns + column]; }

    // Must stay declared before line, whose initializer uses it.
    LineTemplate last{};
    // Positions count from 0, so this is row 24, column 13 on the screen.
    PromptLine line = start_line({23, 12}, 128, last);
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

TEST_F(LineEditing, OtherKeysDoNothingButTabAndCtrlZArePartOfTheLine) {
    type("a");
    edit_line(line, control(tab));
    // Among control keys the code decides: 01h is dropped, while tab and 1Ah go into the line as
    // their own bytes.
    edit_line(line, control(0x01));
    edit_line(line, {KeyKind::extended, scan_page_down});
    edit_line(line, control(end_of_file));
    EXPECT_EQ(typed(), "a\t\x1a");
    EXPECT_EQ(edit_line(line, control(carriage_return)), EditResult::entered);
}

// What a line taken at Enter gives the reader, as DOS's text mode reads the same bytes.
TEST(TakenLine, EndsAtItsLfOrAtACtrlZWhichEndsTheInput) {
    struct Row {
        std::string bytes;
        int16_t count;
        std::string given;
        bool ended;
    };
    // The count includes the LF that Enter adds, so "Zei" gives 4. A 1Ah takes the LF's place and
    // drops what follows it: "Ze", 1Ah, "i" gives 2. With 1Ah first there is no line at all, -1,
    // whereas an empty line is still its LF, 1.
    for (const Row& row :
         {Row{"Zei", 4, "Zei\n", false}, Row{"Zei\x1a", 3, "Zei", true},
          Row{"Ze\x1ai", 2, "Ze", true}, Row{"\x1aZei", -1, "", true}, Row{"", 1, "\n", false}}) {
        LineTemplate last{};
        PromptLine line = start_line({23, 12}, 128, last);
        for (unsigned char c : row.bytes) edit_line(line, {KeyKind::character, c});
        uint8_t buffer[128];
        bool ended = false;
        const int16_t count = take_line(line, buffer, ended);
        EXPECT_EQ(count, row.count) << row.bytes;
        EXPECT_EQ(ended, row.ended) << row.bytes;
        // At -1 the end pointer would lie before the buffer, so there is no text to compare.
        if (count > 0) {
            EXPECT_EQ(std::string(buffer, buffer + count), row.given);
        }
    }
}

TEST_F(LineEditing, HoldsAt127BytesAndAtMostWhatTheBufferTakes) {
    type(std::string(130, 'x'));
    // Of 130 characters the last three are dropped: 128 bytes of capacity less one for the LF
    // leave 127.
    EXPECT_EQ(line.length, longest_console_line);
    PromptLine small = start_line({23, 12}, 10, last);
    for (int i = 0; i < 20; ++i) edit_line(small, character('y'));
    EXPECT_EQ(small.length, 9) << "one byte of the capacity is the LF";
}

TEST_F(LineEditing, EchoesAtTheCursorInTheTextColoursAndBlanksTheRestOfTheField) {
    video.fill(other_cell);
    type("ab\tc");
    // Four bytes from column 12 put the cursor at 16; the tab takes one cell and does not jump to
    // a tab stop.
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
    // The field runs from column 12 to 79, 68 cells, and the cursor keeps the last one. That
    // leaves 67 for text, so of 100 letters the first 33 are scrolled out.
    EXPECT_EQ(row_24().substr(12, 67), text.substr(33));
    EXPECT_EQ(row_24()[79], ' ');
    edit_line(line, control(escape));
    // The shorter line must blank the whole field again, or the long one's tail would stay on the
    // screen.
    EXPECT_EQ(draw_line(line, row(23)), (Position{23, 12}));
    EXPECT_EQ(row_24().substr(12), std::string(68, ' '));
}

TEST_F(LineEditing, NeverEchoesOnTheStatusBarRow) {
    video.fill(other_cell);
    PromptLine bottom = start_line({24, 0}, 128, last);
    edit_line(bottom, character('x'));
    // Row 24 from 0 is the status bar's. The line still takes the character, but drawing leaves
    // the cursor where it started and changes no cell.
    EXPECT_EQ(draw_line(bottom, row(24)), (Position{24, 0}));
    for (uint16_t cell : video) ASSERT_EQ(cell, other_cell);
}

// DOS's template keys, over the template "Hafenamt" (the line entered last): the keys typed
// into a fresh line, and the line they leave.
struct TemplateCase {
    const char* name;
    std::vector<Key> keys;
    std::string line;
};

using named_cases::PrintTo;

Key special(uint8_t scan_code) {
    return {KeyKind::extended, scan_code};
}

const Key f1 = special(scan_f1), f2 = special(scan_f2), f3 = special(scan_f3),
          f4 = special(scan_f4), f5 = special(scan_f5), f6 = special(scan_f6),
          del = special(scan_delete), ins = special(scan_insert), left = special(scan_left),
          right = special(scan_right), up = special(scan_up);

class TemplateKeys : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateKeys, EditTheLineFromTheLastOne) {
    LineTemplate last{};
    const std::string word = "Hafenamt";
    for (std::size_t i = 0; i < word.size(); ++i) last.bytes[i] = static_cast<uint8_t>(word[i]);
    // The template has a length of its own; without it the bytes would count as empty.
    last.length = static_cast<uint8_t>(word.size());
    PromptLine line = start_line({23, 12}, 128, last);
    // Copying, skipping and cancelled keys must all leave the line open; only the Enter below ends
    // it.
    for (const Key& key : GetParam().keys) EXPECT_EQ(edit_line(line, key), EditResult::editing);
    EXPECT_EQ(std::string(line.bytes, line.bytes + line.length), GetParam().line);
    EXPECT_EQ(edit_line(line, control(carriage_return)), EditResult::entered);
    EXPECT_EQ(std::string(last.bytes, last.bytes + last.length), GetParam().line)
        << "the entered line is the next template";
}

// The editor keeps a position in the template, which typed characters move on too: after "Ro", F3
// copies from the third byte, giving "Rofenamt". F2 and F4 stop before the character they look for
// and start looking one past the position, so F2 with 'H' at the start finds none and the F1 after
// it still copies 'H'. The key that cancels F2 is used up: Right copies nothing there. While
// inserting, the position stands still: F1, Ins, 'x', 'y', F3 gives "Hxyafenamt".
INSTANTIATE_TEST_SUITE_P(
    Keys, TemplateKeys,
    testing::Values(
        TemplateCase{"F3CopiesTheRest", {f3}, "Hafenamt"},
        TemplateCase{"F1AndRightCopyOneEach", {f1, f1, right}, "Haf"},
        TemplateCase{"F3AfterTypedLettersCopiesFromTheirPosition",
                     {character('R'), character('o'), f3},
                     "Rofenamt"},
        TemplateCase{"F2CopiesUpToTheCharacter", {f2, character('m')}, "Hafena"},
        TemplateCase{"F2FindsTheNextOneAfterThePosition", {f2, character('a')}, "H"},
        TemplateCase{"F2LooksPastTheByteAtThePosition", {f2, character('H'), f1}, "H"},
        TemplateCase{"F2WithAnAbsentCharacterCopiesNothing", {f2, character('x'), f1}, "H"},
        TemplateCase{"F2IsCancelledByASpecialKey", {f2, right, f1}, "H"},
        TemplateCase{"F4SkipsUpToTheCharacter", {f4, character('e'), f3}, "enamt"},
        TemplateCase{"DelSkipsOne", {del, del, f3}, "fenamt"},
        TemplateCase{"InsTypesWithoutUsingUpTheTemplate",
                     {f1, ins, character('x'), character('y'), f3},
                     "Hxyafenamt"},
        TemplateCase{"InsAgainOverwrites", {ins, ins, character('x'), f3}, "xafenamt"},
        TemplateCase{"ACopyEndsInsertion", {ins, f1, character('x'), f3}, "Hxfenamt"},
        TemplateCase{"BackspaceStepsTheTemplateBack", {f3, control(backspace), f1}, "Hafenamt"},
        TemplateCase{"LeftRubsOutAsBackspace", {f3, left, left}, "Hafena"},
        TemplateCase{"LeftAfterTypingStepsBackToo", {character('x'), left, f3}, "Hafenamt"},
        TemplateCase{"F5MakesTheLineTheTemplate",
                     {character('Z'), character('u'), character('g'), f5, f3},
                     "Zug"},
        TemplateCase{"EscapeStartsOverAtTheTemplatesStart", {f1, f1, control(escape), f1}, "H"},
        TemplateCase{"UpRecallsTheWholeLastLine", {character('K'), up}, "Hafenamt"},
        TemplateCase{"F6TypesCtrlZ", {f1, f6}, "H\x1a"}),
    named_cases::by_name);

TEST(TemplateKeys, CopyNoMoreThanTheLineHolds) {
    LineTemplate last{};
    last.length = longest_console_line;
    for (uint8_t& byte : last.bytes) byte = 'x';
    PromptLine small = start_line({23, 12}, 5, last);
    // F3 has 127 bytes to copy but room for four: a capacity of 5 less the LF.
    edit_line(small, {KeyKind::extended, scan_f3});
    EXPECT_EQ(small.length, 4);
    LineTemplate none{};
    PromptLine empty = start_line({23, 12}, 128, none);
    edit_line(empty, {KeyKind::extended, scan_f3});
    edit_line(empty, {KeyKind::extended, scan_f1});
    EXPECT_EQ(empty.length, 0) << "the template is empty at first";
}

TEST_F(LineEditing, CtrlZEchoesAsTwoCells) {
    type("ab");
    edit_line(line, control(end_of_file));
    // 1Ah is one byte in the line but two cells on the screen, so three bytes move the cursor from
    // 12 to 16. One Backspace then takes both cells away, back to 14.
    EXPECT_EQ(draw_line(line, row(23)), (Position{23, 16}));
    EXPECT_EQ(row_24().substr(12, 5), "ab^Z ");
    edit_line(line, control(backspace));
    EXPECT_EQ(draw_line(line, row(23)), (Position{23, 14}));
    EXPECT_EQ(row_24().substr(12, 5), "ab   ");
}

}  // namespace
}  // namespace pc
