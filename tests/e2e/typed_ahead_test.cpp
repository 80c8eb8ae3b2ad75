// Ctrl-C and Ctrl-Z typed while the viewer starts, or right after it is continued, come while
// the terminal is still in its cooked modes, where the line discipline makes them signals; a
// moment later they are keys. Wherever between the two they land, the viewer ends or stops
// with the terminal's modes as it found them, every field.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "e2e_support.h"
#include "named_cases.h"

namespace e2e {
namespace {

// Each round types a little later than the one before, over the viewer's first milliseconds,
// a burst of keys before the signal's key so that the line discipline is still busy with the
// input while the viewer changes the modes.
constexpr int rounds = 240;
constexpr int sweep_steps = 60;
constexpr int step_us = 50;
const std::string burst(600, 'x');

int delay_us(int round) {
    return round % sweep_steps * step_us;
}

// Finer than a sleep can be.
void pause_us(int us) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    while (std::chrono::steady_clock::now() < until) {
    }
}

// The rounds that left the modes otherwise, and what the first of them left.
struct Wrong {
    int rounds = 0;
    std::string first;
};

void count_wrong(const testing::AssertionResult& same, int round, int delay, Wrong& wrong) {
    if (same) return;
    if (wrong.rounds++ == 0)
        wrong.first = "round " + std::to_string(round) + ", " + std::to_string(delay) +
                      " us: " + same.message();
}

struct TypedKey {
    const char* name;
    const char* key;
};

using named_cases::PrintTo;

class TypedAheadAtStart : public testing::TestWithParam<TypedKey> {};

// Ctrl-C ends the viewer (by SIGINT or as the key); Ctrl-Z, under job control, stops it.
TEST_P(TypedAheadAtStart, LeavesTheModesAsFound) {
    const bool stops = std::string(GetParam().key) == "\x1a";
    TempFolder folder;
    folder.write("LORIMAND.TXT", sample_document());
    Wrong wrong;
    for (int round = 0; round < rounds; ++round) {
        SessionOptions options;
        options.folder = folder.path();
        options.job_control = stops;
        Session run(options);
        // Keys typed before the viewer runs would meet no reader, or the parent's handlers.
        while (!run.viewer_started()) usleep(20);
        pause_us(delay_us(round));
        run.type(burst + GetParam().key);
        if (stops) {
            ASSERT_TRUE(run.wait_for([&] { return run.viewer_stopped(); })) << "round " << round;
        } else {
            ASSERT_TRUE(run.wait_exit().has_value()) << "round " << round;
        }
        count_wrong(same_modes(run.modes(), run.initial_modes()), round, delay_us(round), wrong);
    }
    EXPECT_EQ(wrong.rounds, 0) << "of " << rounds << "; the first: " << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAheadAtStart,
                         testing::Values(TypedKey{"ctrl_c", "\x03"}, TypedKey{"ctrl_z", "\x1a"}),
                         named_cases::by_name);

class TypedAfterContinue : public testing::TestWithParam<TypedKey> {};

// Stopped from outside, continued, and the keys typed about then: a little before the continue
// (the line discipline, busy with the burst, makes the signal after it) or a little after.
TEST_P(TypedAfterContinue, LeavesTheModesAsFound) {
    const bool stops = std::string(GetParam().key) == "\x1a";
    TempFolder folder;
    folder.write("LORIMAND.TXT", sample_document());
    std::optional<Session> run;
    Wrong wrong;
    const int count = stops ? rounds : rounds / 4;
    for (int round = 0; round < count; ++round) {
        if (!run) {
            SessionOptions options;
            options.folder = folder.path();
            options.job_control = true;
            run.emplace(options);
            ASSERT_TRUE(run->wait_for_first_screen());
            run->signal_viewer(SIGTSTP);
            ASSERT_TRUE(run->wait_for([&] { return run->viewer_stopped(); }));
        }
        const bool keys_first = round % 2 == 0;
        const int delay = keys_first ? round / 2 % 20 * 10 : delay_us(round / 2);
        if (keys_first) {
            run->type(burst + GetParam().key);
            pause_us(delay);
            run->signal_viewer(SIGCONT);
        } else {
            run->signal_viewer(SIGCONT);
            pause_us(delay);
            run->type(burst + GetParam().key);
        }
        if (stops) {
            // A stop made while the viewer was still stopped goes with the continue.
            if (!run->wait_for([&] { return run->viewer_stopped(); }, 100))
                run->signal_viewer(SIGTSTP);
            ASSERT_TRUE(run->wait_for([&] { return run->viewer_stopped(); })) << "round " << round;
        } else {
            ASSERT_TRUE(run->wait_exit().has_value()) << "round " << round;
        }
        count_wrong(same_modes(run->modes(), run->initial_modes()), round, delay, wrong);
        if (!stops) run.reset();
    }
    EXPECT_EQ(wrong.rounds, 0) << "of " << count << "; the first: " << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAfterContinue,
                         testing::Values(TypedKey{"ctrl_c", "\x03"}, TypedKey{"ctrl_z", "\x1a"}),
                         named_cases::by_name);

}  // namespace
}  // namespace e2e
