// What terminals send besides keys: a key with Alt as ESC and the key, answers to queries as
// OSC, DCS and APC strings, mouse reports, the keypad's Enter in application mode. None of it
// ends the viewer as ESC would or lands in the prompt's word; Alt with a key is the PC's Alt
// key, which the viewer does nothing with, and the keypad's Enter is Enter.
#include <sys/wait.h>

#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"

namespace e2e {
namespace {

struct Typed {
    const char* name;
    std::string typed;     // after the first screen
    std::string dos_keys;  // what the viewer must have made of it
};

using named_cases::PrintTo;

class NoKeyOfItsOwn : public testing::TestWithParam<Typed> {};

// A Down after it shows that the viewer still runs and lost no key.
TEST_P(NoKeyOfItsOwn, LeavesTheViewerRunningAndTheNextKeyAKey) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(GetParam().typed + "\x1b[B");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, GetParam().dos_keys + keys::down)));
    EXPECT_EQ(run->screen().title(), "");
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

const std::string alt_s = keys::extended(0x1F);
const std::string alt_l = keys::extended(0x26);
const std::string alt_backspace = keys::extended(0x0E);
// Typed and as DOS reads it: it moves the page to line 6, the next 'l' to line 12.
const std::string search_koeln = "sK\xC3\xB6ln\r";
const std::string koeln_searched = "sK\x94ln\r\n";

INSTANTIATE_TEST_SUITE_P(Viewing, NoKeyOfItsOwn,
                         testing::Values(
                             // As tmux and xterm send Alt (Meta) with a key.
                             Typed{"alt_letters", "\x1bs\x1bl", alt_s + alt_l},
                             Typed{"alt_backspace", "\x1b\x7f", alt_backspace},
                             Typed{"osc_colour_answer_st", "\x1b]11;rgb:0000/0000/0000\x1b\\", ""},
                             Typed{"osc_colour_answer_bel", "\x1b]11;rgb:0000/0000/0000\x07", ""},
                             Typed{"dcs_capability_answer_st", "\x1bP1+r544e=787465726d\x1b\\", ""},
                             Typed{"dcs_version_answer_bel", "\x1bP>|xterm(379)\x07", ""},
                             Typed{"apc_answer_st", "\x1b_Gi=31;OK\x1b\\", ""},
                             // A click at column 76 ('l' + 32) after a search: taken as keys, that
                             // 'l' would find the next line.
                             Typed{"x10_mouse_after_a_search", search_koeln + "\x1b[M l)\x1b[M#l)",
                                   koeln_searched},
                             Typed{"sgr_mouse_after_a_search",
                                   search_koeln + "\x1b[<0;76;9M\x1b[<0;76;9m", koeln_searched}),
                         named_cases::by_name);

class AtThePrompt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run->wait_for_first_screen()); }

    std::string document = sample_document();
    Viewer run{document};
};

// Answers and Alt keys typed into the word are no part of it; the word goes on after them.
TEST_F(AtThePrompt, AnswersAndAltKeysStayOutOfTheWord) {
    run->type("sK\x1b]11;rgb:0000/0000/0000\x1b\\\xC3\xB6\x1bPxyz\x07\x1b\x7f\x1bs");
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(waiting_screen(document, ""), "Kö", 15)));
    run->type("ln\r");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, koeln_searched)));
}

// The keypad's Enter in application mode ends the line as Enter does.
TEST_F(AtThePrompt, KeypadEnterInApplicationModeIsEnter) {
    run->type("sK\xC3\xB6ln\x1bOM");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, koeln_searched)));
}

}  // namespace
}  // namespace e2e
