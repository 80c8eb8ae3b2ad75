// A fatal signal while the terminal has stopped reading, with frames half written into its full
// queue: the process is gone within a second, and what the terminal reads once it reads again
// ends cleanly. A fault that overflows the stack restores the terminal all the same.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "e2e_support.h"
#include "pc/pc_facts.h"

namespace e2e {
namespace {

// A hundred full rows of glyphs of one, two and three bytes in UTF-8, mixed after `seed`, so
// that every page is a large frame and frames break at ever other places.
std::string heavy_document(int seed) {
    std::string text;
    for (int line = 0; line < 100; ++line) {
        for (int column = 0; column < pc::screen_columns; ++column) {
            const int pick = (line * 7 + column * (seed + 3)) % 11;
            text += pick < 3   ? static_cast<char>('a' + (line + column) % 26)
                    : pick < 5 ? '\x81'  // ü
                               : static_cast<char>(0xB0 + (line + column + seed) % 48);
        }
        text += "\r\n";
    }
    return text;
}

std::string page_keys(int pairs) {
    std::string keys;
    for (int i = 0; i < pairs; ++i) keys += "\x1b[6~\x1b[5~";
    return keys;
}

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class StalledTerminal : public testing::TestWithParam<int> {};

// The terminal reads again a while after the signals, still within the second.
TEST_P(StalledTerminal, ReadingAgainItGetsACleanEnd) {
    Viewer run(heavy_document(GetParam()));
    ASSERT_TRUE(run->wait_for_first_screen());
    run->settle(50);
    run->type(page_keys(20 + GetParam()));  // far more frames than the terminal's queue holds
    usleep(static_cast<useconds_t>(60 + 20 * GetParam()) * 1000);
    const long long signalled = now_ms();
    for (int i = 0; i < 3; ++i) {
        run->signal_viewer(SIGTERM);
        usleep(5 * 1000);
    }
    run->signal_viewer(SIGINT);  // waits: the first signal ends the process, and hands back once
    usleep(150 * 1000);
    const std::optional<int> status = run->wait_exit(1000);
    ASSERT_TRUE(status.has_value()) << "still running a second after the signal";
    EXPECT_LT(now_ms() - signalled, 1000);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_TRUE(clean_output(run->output()));
    EXPECT_EQ(last_bytes(run->output(), signal_ending_on_80x25.size()), signal_ending_on_80x25);
    EXPECT_EQ(run->output().find(signal_ending_on_80x25),
              run->output().size() - signal_ending_on_80x25.size())
        << "handed back twice";
    EXPECT_TRUE(terminal_handed_back(*run));
}

INSTANTIATE_TEST_SUITE_P(Trials, StalledTerminal, testing::Range(0, 6), [](const auto& param_info) {
    return "trial_" + std::to_string(param_info.param);
});

TEST(StalledTerminal, NeverReadingAgainDoesNotHoldTheEnd) {
    Viewer run(heavy_document(0));
    ASSERT_TRUE(run->wait_for_first_screen());
    run->settle(50);
    run->type(page_keys(20));
    usleep(100 * 1000);
    run->signal_viewer(SIGTERM);
    const std::optional<int> status = run->wait_exit_unread(1000);
    ASSERT_TRUE(status.has_value()) << "still running a second after the signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
}

TEST(Fault, AnOverflowedStackStillRestoresTheTerminal) {
    if (no_preloading != nullptr) GTEST_SKIP() << no_preloading;
    SessionOptions options;
    options.environment = {std::string("LD_PRELOAD=") + OVERFLOW_STACK};
    Viewer run(sample_document(), options);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV) << "status " << *status;
    EXPECT_EQ(last_bytes(run->output(), signal_ending_on_80x25.size()), signal_ending_on_80x25);
    EXPECT_TRUE(clean_output(run->output()));
    EXPECT_TRUE(terminal_handed_back(*run));
}

}  // namespace
}  // namespace e2e
