// Every way the viewer ends leaves the terminal as it was found; continues, resizes and
// interrupted calls do not disturb it (stops are job control's); a terminal that hangs up ends
// it at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"
#include "pc/pc_facts.h"

namespace e2e {
namespace {

// ESC scrolls what the terminal shows up one row, the status bar with it, and leaves the cursor
// at column 1 of the blank last row for the shell: on the screen's own size as the PC does, on
// a smaller terminal with that row in the terminal's own colours.
class EscOnASize : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EscOnASize, LeavesWhatWasShownScrolledAndTheCursorOnTheBlankLastRow) {
    const auto [rows, columns] = GetParam();
    SessionOptions options;
    options.rows = rows;
    options.columns = columns;
    const std::string document = sample_document();
    Viewer run(document, options);
    run->type("\x1b[6~");
    ASSERT_TRUE(
        comes_to_show_rows(*run, waiting_screen(document, keys::page_down), rows_shown(rows, 1)));
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    cases::Case exited = reference(document, keys::page_down + keys::escape);
    std::vector<int> shown = rows_shown(rows, 1);
    if (rows < pc::screen_rows) {
        // Rows 1 to 23 and the status bar, now on row 24, as far as they fit above the last row.
        shown = rows_shown(rows - 1, 1);
        shown.back() = pc::text_rows;
        shown.push_back(pc::status_row);
        exited.attributes[pc::status_row - 1] = std::string(pc::screen_columns, '?');
    }
    EXPECT_TRUE(shows_rows(run->screen(), exited, shown));
    EXPECT_TRUE(terminal_handed_back(*run));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EscOnASize,
                         testing::Values(std::pair{25, 80}, std::pair{24, 80}, std::pair{15, 60}),
                         [](const auto& param_info) {
                             return std::to_string(param_info.param.second) + "x" +
                                    std::to_string(param_info.param.first);
                         });

TEST(Exit, TheEndOfRedirectedKeysIsTheOrderlyExit) {
    const std::string dos_keys = keys::page_down + keys::down;  // no ESC
    TempFolder folder;
    folder.write("keys", dos_keys);
    SessionOptions options;
    options.keys_file = folder.file("keys");
    Viewer run(sample_document(), options);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(shows(run->screen(), reference(sample_document(), dos_keys)));
    EXPECT_TRUE(terminal_handed_back(*run));
}

TEST(Exit, RedirectedKeysTakeCtrlCAsAnOrdinaryKey) {
    const std::string dos_keys = keys::ctrl_c + keys::down + keys::escape;
    TempFolder folder;
    folder.write("keys", dos_keys);
    SessionOptions options;
    options.keys_file = folder.file("keys");
    Viewer run(sample_document(), options);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(shows(run->screen(), reference(sample_document(), dos_keys)));
}

TEST(Exit, WithoutAControllingTerminalItRunsAndShowsNothing) {
    SessionOptions options;
    options.no_controlling_terminal = true;
    Viewer run(sample_document(), options);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(run->output(), "");
    EXPECT_EQ(run->standard_output(), "");
    EXPECT_EQ(run->standard_error(), "");
}

std::string signal_name(int signal_number) {
    const char* name = sigabbrev_np(signal_number);
    return name != nullptr ? name : "RT" + std::to_string(signal_number - SIGRTMIN);
}

// Every signal whose default action ends the process, but SIGPIPE, which the viewer ignores so
// that a write to a closed standard output fails instead; the synchronous ones sent from outside.
class FatalSignal : public testing::TestWithParam<int> {};

TEST_P(FatalSignal, RestoresTheTerminalAndEndsByThatSignal) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("\x1b[B");
    ASSERT_TRUE(comes_to_show(*run, waiting_screen(document, keys::down)));
    run->signal_viewer(GetParam());
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), GetParam());
    const std::string& output = run->output();
    EXPECT_EQ(last_bytes(output, signal_ending_on_80x25.size()), signal_ending_on_80x25);
    EXPECT_TRUE(clean_output(output));
    EXPECT_EQ(run->screen().cursor_row(), 24);
    EXPECT_EQ(run->screen().cursor_column(), 0);
    EXPECT_EQ(run->screen().row_attributes(24), std::string(80, '?'));
    EXPECT_TRUE(terminal_handed_back(*run));
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,
                                         SIGSYS, SIGIO, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 7, SIGRTMAX,
                                         SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP),
                         [](const auto& param_info) { return signal_name(param_info.param); });

// Ignored when the viewer starts (nohup, a service manager), they stay ignored, blocked as well
// or not.
TEST(Exit, SignalsIgnoredAtStartStayIgnored) {
    const std::vector<int> ignored = {SIGUSR1, SIGALRM, SIGRTMIN, SIGTERM};
    SessionOptions options;
    options.ignored_signals = ignored;
    options.blocked_signals = {SIGALRM, SIGTERM};
    const std::string document = sample_document();
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen());
    for (int signal_number : ignored) run->signal_viewer(signal_number);
    run->type("\x1b[B");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, keys::down)));
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

TEST(Exit, AFatalSignalAtThePromptRestoresTheTerminalToo) {
    Viewer run(sample_document());
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("sZei");
    run->wait_for([&] { return run->screen().cursor_column() == 15; });
    run->signal_viewer(SIGTERM);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_TRUE(terminal_handed_back(*run));
}

// A hang-up ends the program within a second, whether by SIGHUP or, with SIGHUP ignored (as
// under nohup), through the reads that then find no more input, and without spinning on them:
// a viewer that read on after the end would make hundreds of reads within that second.
struct HangUp {
    const char* name;
    bool ignore_sighup;
    const char* typed_before;
};

using named_cases::PrintTo;

class TerminalHangsUp : public testing::TestWithParam<HangUp> {};

TEST_P(TerminalHangsUp, EndsWithinASecondWithoutSpinning) {
    SessionOptions options;
    if (GetParam().ignore_sighup) options.ignored_signals = {SIGHUP};
    Viewer run(sample_document(), options);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(GetParam().typed_before);
    run->settle(50);
    const std::optional<long> reads_before = run->read_calls();
    if (!reads_before) GTEST_SKIP() << "this system counts no read calls in /proc/PID/io";
    run->hang_up();
    const std::optional<int> status = run->wait_exit(1000);
    ASSERT_TRUE(status.has_value()) << "still running a second after the hang-up";
    if (GetParam().ignore_sighup) {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    } else {
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << "status " << *status;
    }
    ASSERT_TRUE(run->read_calls().has_value());
    // One read meets the hang-up and ends the input.
    EXPECT_LE(*run->read_calls() - *reads_before, 8) << "read calls after the hang-up";
}

INSTANTIATE_TEST_SUITE_P(
    HangUps, TerminalHangsUp,
    testing::Values(HangUp{"sighup_at_a_key", false, ""}, HangUp{"ignored_at_a_key", true, ""},
                    HangUp{"ignored_at_the_prompt", true, "sZei"},
                    HangUp{"ignored_after_a_lone_escape_start", true, "\x1b["}),
    named_cases::by_name);

TEST(Interruptions, ABarrageOfSignalsLosesNoKeyAndBreaksNoCall) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    std::string dos_keys;
    for (int i = 0; i < 40; ++i) {
        run->type(i % 3 == 0 ? "\x1b[6~" : "\x1b[A");
        dos_keys += i % 3 == 0 ? keys::page_down : keys::up;
        run->signal_viewer(i % 2 == 0 ? SIGWINCH : SIGCONT);
    }
    run->type("sZeile\r");
    for (int i = 0; i < 20; ++i) run->signal_viewer(SIGWINCH);
    run->type("l");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, dos_keys + "sZeile\r\nl")));
    EXPECT_TRUE(clean_output(run->output()));
}

}  // namespace
}  // namespace e2e
