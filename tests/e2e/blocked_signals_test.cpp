// Signals blocked in the mask the viewer inherits (a parent that blocked them for itself and
// forgot them) still reach the viewer's handlers: a resize repaints, SIGTERM ends it with the
// terminal given back, Ctrl-Z stops it.
#include <signal.h>
#include <sys/wait.h>

#include "e2e_support.h"
#include "keys.h"

namespace e2e {
namespace {

SessionOptions blocking(std::vector<int> blocked) {
    SessionOptions options;
    options.blocked_signals = std::move(blocked);
    return options;
}

TEST(BlockedAtStart, AResizeStillRepaints) {
    const std::string document = sample_document();
    Viewer run(document, blocking({SIGWINCH, SIGTERM}));
    ASSERT_TRUE(run->wait_for_first_screen());
    run->resize(30, 100);
    EXPECT_TRUE(comes_to_show_rows(*run, waiting_screen(document, ""), rows_shown(30, 1)));
}

TEST(BlockedAtStart, SigtermStillEndsWithTheTerminalGivenBack) {
    Viewer run(sample_document(), blocking({SIGWINCH, SIGTERM}));
    ASSERT_TRUE(run->wait_for_first_screen());
    run->signal_viewer(SIGTERM);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the viewer";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_TRUE(terminal_handed_back(*run));
}

TEST(BlockedAtStart, CtrlZStillStops) {
    SessionOptions options = blocking({SIGTSTP, SIGCONT});
    options.job_control = true;
    const std::string document = sample_document();
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type("\x1a");
    ASSERT_TRUE(run->wait_for([&] { return run->viewer_stopped(); })) << "not stopped";
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
    run->signal_viewer(SIGCONT);
    run->type("\x1b[B");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, keys::down)));
    EXPECT_TRUE(raw_modes(run->modes()));
}

}  // namespace
}  // namespace e2e
