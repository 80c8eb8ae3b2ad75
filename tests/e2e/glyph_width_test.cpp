// How the terminal draws the glyphs of East Asian "ambiguous" width, learned from its answer to
// the probe that goes with the first clear. Where it draws them two cells wide and says so, the
// screen is sent anew with room kept for each of them, and every row stays in place; where it
// answers one cell, or nothing answers, the frames are those of an ordinary terminal.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "e2e_support.h"
#include "keys.h"

namespace e2e {
namespace {

// Glyphs of ambiguous width that the sample document, the status bar, the prompt's rule and the
// probe have: the arrows, the umlauts and ß, box and shade glyphs. A terminal that draws them
// wide draws all the others of the kind wide too; these are enough to move every row.
const std::vector<char32_t> ambiguous_glyphs = {
    U'\u2191', U'\u2193', U'\u00E4', U'\u00F6', U'\u00FC', U'\u00DF', U'\u2550', U'\u2551',
    U'\u2554', U'\u2557', U'\u255A', U'\u255D', U'\u2500', U'\u2502', U'\u2592', U'\u2593'};

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const std::string clear = "\x1b[H\x1b[2J";
const std::string probe = "\x1b[6n";
const std::string insert_blank = "\x1b[@";

// Each row of the screen starts where it should: its cells as `expected` has them up to and
// with its first glyph drawn wide, after which the cells may show displaced within the row.
testing::AssertionResult rows_in_place(const Emulator& screen, const cases::Case& expected,
                                       const std::vector<char32_t>& wide) {
    for (int row = 0; row < pc::screen_rows; ++row) {
        const std::string& glyphs = expected.glyphs[static_cast<std::size_t>(row)];
        std::size_t at = 0;
        for (int column = 0; column < pc::screen_columns && at < glyphs.size(); ++column) {
            const auto lead = static_cast<unsigned char>(glyphs[at]);
            const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            const std::string glyph = glyphs.substr(at, length);
            at += length;
            if (screen.cell(row, column).glyph != glyph) {
                return testing::AssertionFailure()
                       << "row " << row + 1 << " column " << column + 1 << " shows "
                       << screen.cell(row, column).glyph << ", expected " << glyph << "\n  seen |"
                       << screen.row_glyphs(row) << "|\n  want |" << glyphs << "|";
            }
            char32_t code = lead & (0x7F >> (length == 1 ? 0 : length));
            for (std::size_t k = 1; k < length; ++k)
                code = code << 6 | (static_cast<unsigned char>(glyph[k]) & 0x3F);
            if (std::find(wide.begin(), wide.end(), code) != wide.end()) break;
        }
    }
    return testing::AssertionSuccess();
}

TEST(GlyphWidth, ATerminalThatDrawsThemWideAndSaysSoKeepsEveryRowInPlace) {
    const std::string document = sample_document();
    const std::vector<char32_t>& wide = ambiguous_glyphs;
    SessionOptions options;
    options.wide_glyphs = wide;
    options.answers = true;
    Viewer run(document, options);
    // The answer makes the viewer send everything anew, with room kept for the wide glyphs (the
    // status bar's ESC then goes past the last column, so the first screen's usual sign is not
    // there to wait for).
    ASSERT_TRUE(run->wait_for([&] { return occurrences(run->output(), clear) == 2; }));
    run->settle();
    const int wraps = run->screen().wraps();
    EXPECT_TRUE(rows_in_place(run->screen(), waiting_screen(document, ""), wide)) << "first page";
    run->type("\x1b[B");
    run->settle();
    const std::string down = keys::down;
    EXPECT_TRUE(rows_in_place(run->screen(), waiting_screen(document, down), wide)) << "Down";
    run->type("\x1b[6~");
    run->settle();
    const std::string paged = down + keys::page_down;
    const cases::Case page = waiting_screen(document, paged);
    EXPECT_TRUE(rows_in_place(run->screen(), page, wide)) << "PgDn";
    run->type("sK\xC3\xB6ln");
    run->settle();
    EXPECT_TRUE(rows_in_place(run->screen(), prompt_screen(page, "Köln", 17), wide)) << "prompt";
    EXPECT_EQ(run->screen().wraps(), wraps) << "a row wrapped after the answer";
    EXPECT_EQ(occurrences(run->output(), probe), 1);
}

// A terminal that answers one cell, and one that does not answer at all (as many a harness and
// a few terminals): the first frame is the only clear, and nothing is sent for room.
class NarrowGlyphs : public testing::TestWithParam<bool> {};

TEST_P(NarrowGlyphs, FramesAsOnAnOrdinaryTerminal) {
    const std::string document = sample_document();
    SessionOptions options;
    options.answers = GetParam();
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen());
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "")));
    run->type("\x1b[B\x1b[6~sK\xC3\xB6ln");
    const cases::Case page = waiting_screen(document, std::string(keys::down) + keys::page_down);
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(page, "Köln", 17)));
    EXPECT_EQ(occurrences(run->output(), clear), 1);
    EXPECT_EQ(occurrences(run->output(), probe), 1);
    EXPECT_EQ(occurrences(run->output(), insert_blank), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, NarrowGlyphs, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& answers) {
                             return answers.param ? "answering_one_cell" : "not_answering";
                         });

// Keys from a file: the terminal's answer would wait unread and reach the shell after the exit.
TEST(GlyphWidth, IsNotAskedWhereTheKeysComeFromElsewhere) {
    const std::string document = sample_document();
    TempFolder keys;
    keys.write("keys", "\x1b");
    SessionOptions options;
    options.keys_file = keys.file("keys");
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_exit().has_value());
    EXPECT_EQ(occurrences(run->output(), probe), 0);
}

// An answer still on its way when the viewer ends is read and dropped, not left for the shell to
// read as typed: here it comes after the ESC's wait, when the viewer has decided to end.
TEST(GlyphWidth, AnAnswerOnItsWayAtTheExitIsNotLeftForTheShell) {
    const std::string document = sample_document();
    SessionOptions options;
    options.answers = false;
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("\x1b");
    usleep(120 * 1000);
    run->type("\x1b[1;2R");
    ASSERT_TRUE(run->wait_exit().has_value());
    run->settle();
    EXPECT_EQ(run->output().find("^[[1;2R"), std::string::npos) << "echoed by the line discipline";
    EXPECT_EQ(run->unread_input(), 0);
}

}  // namespace
}  // namespace e2e
