// Ctrl-Z typed at a Unix terminal, as job control, and SIGTSTP sent from outside: the viewer
// gives the terminal back as it found it and stops, and once continued takes it again, raw,
// with the screen repainted in full, the prompt's half-typed word included. Where nothing would
// continue it (no job control, SIGTSTP ignored) Ctrl-Z does nothing at all.
#include <signal.h>
#include <sys/wait.h>

#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"

namespace e2e {
namespace {

struct TypedStop {
    const char* name;
    bool by_signal;        // SIGTSTP from outside, else Ctrl-Z typed
    std::string before;    // typed first, with the screen it leaves
    std::string dos_keys;  // ... as DOS has them
    const char* word;      // the prompt's echo, in glyphs; none while viewing
    std::string after;     // typed once continued
    std::string dos_keys_after;
};

using named_cases::PrintTo;

// What the terminal shows for the keys typed so far.
cases::Case screen_after(const std::string& document, const TypedStop& t) {
    if (t.word == nullptr) return waiting_screen(document, t.dos_keys);
    const cases::Case first = waiting_screen(document, t.dos_keys.substr(0, t.dos_keys.find('s')));
    return prompt_screen(first, t.word, 13 + glyph_count(t.word));
}

class StopUnderJobControl : public testing::TestWithParam<TypedStop> {};

TEST_P(StopUnderJobControl, StopsCookedAndComesBackRepaintedWhereItWas) {
    const TypedStop& t = GetParam();
    SessionOptions options;
    options.job_control = true;
    const std::string document = sample_document();
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(t.before);
    const cases::Case before = screen_after(document, t);
    ASSERT_TRUE(comes_to_show(*run, before));

    if (t.by_signal) {
        run->signal_viewer(SIGTSTP);
    } else {
        run->type("\x1a");
    }
    ASSERT_TRUE(run->wait_for([&] { return run->viewer_stopped(); })) << "not stopped";
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes())) << "while stopped";
    run->settle(50);
    EXPECT_TRUE(run->screen().cursor_visible());
    // The shell's word about the stopped job goes on a line of its own: the cursor at the start
    // of a blank row below the status bar, which went up with the rest of the screen.
    const int last = run->screen().rows() - 1;
    EXPECT_EQ(run->screen().cursor_row(), last);
    EXPECT_EQ(run->screen().cursor_column(), 0);
    EXPECT_EQ(run->screen().row_glyphs(last).find_first_not_of(' '), std::string::npos);
    EXPECT_NE(run->screen().row_glyphs(last - 1).find(" Zeile: "), std::string::npos);

    const std::size_t stopped_at = run->output().size();
    run->screen().feed("\x1b[H\x1b[2Jshell was here");  // what the shell draws meanwhile
    run->signal_viewer(SIGCONT);
    EXPECT_TRUE(comes_to_show(*run, before));
    EXPECT_NE(run->output().find("\x1b[2J", stopped_at), std::string::npos) << "no full repaint";
    EXPECT_TRUE(raw_modes(run->modes()));

    run->type(t.after);
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, t.dos_keys + t.dos_keys_after)));
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_TRUE(
        shows(run->screen(), reference(document, t.dos_keys + t.dos_keys_after + keys::escape)));
    EXPECT_TRUE(terminal_handed_back(*run));
}

INSTANTIATE_TEST_SUITE_P(Stops, StopUnderJobControl,
                         testing::Values(TypedStop{"ctrl_z_while_viewing", false, "\x1b[B",
                                                   keys::down, nullptr, "\x1b[B", keys::down},
                                         TypedStop{"ctrl_z_at_the_prompt", false,
                                                   "\x1b[Bs\xC3\x9C"
                                                   "ber Zei",
                                                   keys::down + "s\x9A"
                                                                "ber Zei",
                                                   "Über Zei", "le 3\r", "le 3\r\n"},
                                         TypedStop{"sigtstp_while_viewing", true, "\x1b[B",
                                                   keys::down, nullptr, "\x1b[B", keys::down}),
                         named_cases::by_name);

struct NoJobControl {
    const char* name;
    bool job_control;  // with SIGTSTP ignored
};

class CtrlZWithoutJobControl : public testing::TestWithParam<NoJobControl> {};

// Neither while viewing nor at the prompt: the same screen, sent not again, and the typed word
// goes on.
TEST_P(CtrlZWithoutJobControl, DoesNothing) {
    SessionOptions options;
    options.job_control = GetParam().job_control;
    if (GetParam().job_control) options.ignored_signals = {SIGTSTP};
    const std::string document = sample_document();
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("\x1b[B");
    ASSERT_TRUE(comes_to_show(*run, waiting_screen(document, keys::down)));
    const std::size_t before = run->output().size();
    run->type("\x1a\x1b[B");
    ASSERT_TRUE(comes_to_show(*run, waiting_screen(document, keys::times(2, keys::down))));
    run->type("sTa\x1a");
    run->type("b\r");
    EXPECT_TRUE(
        comes_to_show(*run, waiting_screen(document, keys::times(2, keys::down) + "sTab\r\n")));
    EXPECT_FALSE(run->viewer_stopped());
    EXPECT_EQ(run->output().find("\x1b[2J", before), std::string::npos) << "repainted";
    EXPECT_TRUE(raw_modes(run->modes()));
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

INSTANTIATE_TEST_SUITE_P(Sessions, CtrlZWithoutJobControl,
                         testing::Values(NoJobControl{"orphaned_process_group", false},
                                         NoJobControl{"sigtstp_ignored_at_start", true}),
                         named_cases::by_name);

}  // namespace
}  // namespace e2e
