// The screen on the terminal: the first showing, every kind of move, keys in the forms that
// terminals send, documents full of escape sequences, terminals resized.
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"
#include "typed_keys.h"

namespace e2e {
namespace {

TEST(Screen, FirstScreenShowsEveryCellWithItsGlyphAndColours) {
    Viewer run(sample_document());
    ASSERT_TRUE(run->wait_for_first_screen());
    run->settle();
    EXPECT_TRUE(shows(run->screen(), waiting_screen(sample_document(), "")));
    EXPECT_FALSE(run->screen().alternate_screen());
    EXPECT_EQ(run->output().rfind("\x1b[0m", 0), 0u) << "the terminal's colours first";
    EXPECT_NE(run->output().find("\x1b[H\x1b[2J"), std::string::npos)
        << "the first showing clears the terminal";
    EXPECT_TRUE(raw_modes(run->modes()));
    EXPECT_TRUE(clean_output(run->output()));
}

// Each step's keys as DOS gives them; the terminal gets them as a terminal sends them, and
// must then show what the in-memory machine shows.
struct Moves {
    const char* name;
    std::vector<std::string> steps;
};

using named_cases::PrintTo;

class EveryKindOfMove : public testing::TestWithParam<Moves> {};

TEST_P(EveryKindOfMove, LeavesTheScreenTheReferenceShows) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    std::string dos_keys;
    for (const std::string& step : GetParam().steps) {
        dos_keys += step;
        run->type(typed_input(step));
        ASSERT_TRUE(comes_to_show(*run, waiting_screen(document, dos_keys)))
            << "after step " << step.size();
    }
    run->type("\x1b");
    ASSERT_TRUE(run->wait_exit().has_value());
    EXPECT_TRUE(shows(run->screen(), reference(document, dos_keys + keys::escape)));
    EXPECT_TRUE(clean_output(run->output()));
}

using keys::down, keys::end, keys::home, keys::page_down, keys::page_up, keys::up;

INSTANTIATE_TEST_SUITE_P(
    Moves, EveryKindOfMove,
    testing::Values(
        Moves{"line_down_and_up", {down, down, up, down, up, up}},
        Moves{"pages", {page_down, page_down, page_up, page_down, page_down, page_down}},
        Moves{"home_and_end", {end, home, page_down, end, up, up, home}},
        Moves{"several_rows_at_once", {down + down + down, up + up, page_down + up + up + up}},
        Moves{"search_and_repeat",
              {"sZeile\r\n", "l", "l", "s7:\r\n", "l",
               "sGr\x81\xE1"
               "e\r\n",
               "l"}},
        Moves{"keys_that_do_nothing", {"x", "S", "L", keys::extended(0x3B) /* F1 */, "\r", "l"}}),
    named_cases::by_name);

TEST(Screen, MovedPagesScrollTheTextRowsAndSendOnlyTheNewRows) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    const std::size_t before = run->output().size();
    run->type("\x1b[B");
    ASSERT_TRUE(comes_to_show(*run, waiting_screen(document, down)));
    run->settle(50);
    const std::string frame = run->output().substr(before);
    EXPECT_NE(frame.find("\x1b[1;24r"), std::string::npos)
        << "no scroll region for a one-line move";
    EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos);
}

// The common forms of each key; every one must do what its PC key does.
struct KeyForm {
    const char* sequence;
    unsigned char scan_code;
};

void PrintTo(const KeyForm& param, std::ostream* out) {
    *out << testing::PrintToString(std::string(param.sequence));
}

class KeyForms : public testing::TestWithParam<KeyForm> {};

TEST_P(KeyForms, ActAsTheirPcKey) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    // From the middle of the text, so that every move shows.
    run->type("\x1b[6~\x1b[B\x1b[B");
    const std::string before = page_down + down + down;
    ASSERT_TRUE(comes_to_show(*run, waiting_screen(document, before)));
    run->type(GetParam().sequence);
    EXPECT_TRUE(comes_to_show(
        *run, waiting_screen(document, before + keys::extended(GetParam().scan_code))));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyForms,
    testing::Values(KeyForm{"\x1b[A", pc::scan_up}, KeyForm{"\x1bOA", pc::scan_up},
                    KeyForm{"\x1b[B", pc::scan_down}, KeyForm{"\x1bOB", pc::scan_down},
                    KeyForm{"\x1b[5~", pc::scan_page_up}, KeyForm{"\x1b[6~", pc::scan_page_down},
                    KeyForm{"\x1b[1~", pc::scan_home}, KeyForm{"\x1b[7~", pc::scan_home},
                    KeyForm{"\x1b[H", pc::scan_home}, KeyForm{"\x1bOH", pc::scan_home},
                    KeyForm{"\x1b[4~", pc::scan_end}, KeyForm{"\x1b[8~", pc::scan_end},
                    KeyForm{"\x1b[F", pc::scan_end}, KeyForm{"\x1bOF", pc::scan_end},
                    KeyForm{"\x1b[1;2A", pc::scan_up}, KeyForm{"\x1b[6;2~", pc::scan_page_down}));

TEST(Keys, UnknownSequencesAreSwallowedWholeAndPastedKeysDecodedOneByOne) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    // Final bytes 's' and 'l', a private marker, an intermediate, a DCS-like start, then three
    // Downs pasted at once: loose bytes of any of the first would start a search or move.
    run->type("\x1b[1s\x1b[?1l\x1b[2 q\x1b[99~\x1b[[Z\x1bO5s\x1b[B\x1b[B\x1b[B");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, down + down + down)));
}

TEST(Keys, EscapeFollowedAfterAPauseIsTheEscapeKey) {
    Viewer run(sample_document());
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("\x1b");
    usleep(120 * 1000);
    run->type("[B");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    // Row 25 is the shell's again by then, and its terminal echoes the late bytes there.
    const cases::Case exited = reference(sample_document(), keys::escape);
    for (int row = 0; row < pc::text_rows; ++row)
        EXPECT_EQ(run->screen().row_glyphs(row), exited.glyphs[static_cast<std::size_t>(row)]);
}

// Every escape a document could try on a terminal, and bytes that are no UTF-8 or C1 controls.
std::string hostile_document() {
    std::string text;
    text +=
        "Clear:\x1b[2J\x1b[H home \x1b[10;10H moved \x1b"
        "c reset \x1b[?1049h alt\r\n";
    text += "Title:\x1b]0;owned\x07 \x1b]2;owned\x1b\\ icon \x1b]1;x\x07\r\n";
    text += "Clipboard:\x1b]52;c;ZWNobyBvd25lZA==\x07\r\n";
    text += "Paste:\x1b[?2004h\x1b[200~rm -rf\x1b[201~\r\n";
    text += "DCS:\x1bP1$r0m\x1b\\ \x1bPq#0;2;0;0;0\x1b\\ APC:\x1b_x\x1b\\ PM:\x1b^x\x1b\\\r\n";
    text +=
        "Modes:\x1b[?25l\x1b[?5h\x1b[?1000h\x1b[?7l\x1b[4h\x1b[20h\x1b[1;5r\x1b[3g\x1b(0qqq\x1b)"
        "0\x0e\x0f\r\n";
    text += "Colours:\x1b[1;5;7;31;42m\x1b[38;2;1;2;3m\x1b[8m\r\n";
    std::string c1 = "C1:";
    for (int b = 0x80; b <= 0x9F; ++b) c1 += static_cast<char>(b);
    text += c1 + "\r\n";
    text += "UTF-8:\xC3\x28 \xE2\x82 \xF0\x9F\x98\x80 \xED\xA0\x80 \xC0\xAF \xFE\xFF\r\n";
    text += "Controls:\x07\x08\x0b\x0c\x0e\x0f\x18\x1a\x1b\x7f|\r\n";
    text += "Report:\x1b[6n\x1b[c\x1b[>c\x1b]10;?\x07\x1b[21t\r\n";
    return text;
}

TEST(Injection, EscapeSequencesInTheDocumentAreShownAsGlyphs) {
    const std::string document = hostile_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("\x1b[B\x1b[A");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, down + up)));
    EXPECT_EQ(run->screen().title(), "");
    EXPECT_EQ(run->screen().icon_name(), "");
    EXPECT_FALSE(run->screen().alternate_screen());
    EXPECT_FALSE(run->screen().reverse_video());
    EXPECT_EQ(run->screen().mouse_mode(), 0);
    EXPECT_EQ(run->screen().bells(), 0);
    EXPECT_EQ(run->screen().unknown_sequences(), 0);
    EXPECT_TRUE(clean_output(run->output()));
    run->type("\x1b");
    ASSERT_TRUE(run->wait_exit().has_value());
    EXPECT_TRUE(shows(run->screen(), reference(document, keys::escape)));
    EXPECT_TRUE(clean_output(run->output()));
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
}

TEST(Resize, RepaintsToFitAndInFullWhenItGrowsAgain) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    const cases::Case first = waiting_screen(document, "");
    for (auto [rows, columns] :
         {std::pair{20, 60}, std::pair{30, 100}, std::pair{25, 80}, std::pair{10, 90}}) {
        run->resize(rows, columns);
        EXPECT_TRUE(comes_to_show_rows(*run, first, rows_shown(rows, 1))) << rows << "x" << columns;
    }
    run->resize(25, 80);
    run->type("\x1b[6~");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, page_down)));
    EXPECT_TRUE(clean_output(run->output()));
}

}  // namespace
}  // namespace e2e
