// Every shared case in a Windows console under wine: with the keys typed as console input
// events, and again, unless they can only be typed, with the keys file as standard input (the
// screen still in the console), against the case's expect file.
#include <gtest/gtest.h>

#include <cstdio>

#include "case_file.h"
#include "case_keys.h"
#include "console_input.h"
#include "console_run.h"
#include "screen_check.h"

namespace windows_tests {
namespace {

struct CaseRun {
    cases::Case expected;
    Input input;
};

void PrintTo(const CaseRun& run, std::ostream* out) {
    *out << run.expected.name << (run.input == Input::console ? " typed" : " from a file");
}

// What the viewer must leave alone: a fresh console is blank, its cursor at the top left.
void expect_untouched(const ConsoleRun& run) {
    EXPECT_EQ(touched_cells(run, 1), 0);
    EXPECT_EQ(run.cursor.X, 0);
    EXPECT_EQ(run.cursor.Y, 0);
}

class SharedCase : public testing::TestWithParam<CaseRun> {};

TEST_P(SharedCase, EndsAsTheExpectFileSays) {
    const cases::Case& expected = GetParam().expected;
    RunOptions options;
    options.document = expected.document;
    options.input = GetParam().input;
    options.keys_file = expected.keys;
    options.wait_for_first_screen = expected.has_screen;
    if (options.input == Input::console) options.typed = console_events(cases::keys_of(expected));
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended) << "the viewer did not end";
    if (run.first_screen_ms >= 0) std::printf("first screen after %.0f ms\n", run.first_screen_ms);
    EXPECT_EQ(run.exit_code, static_cast<DWORD>(expected.exit_code));
    EXPECT_EQ(run.standard_output, expected.standard_output.value_or(""));
    EXPECT_EQ(run.standard_error, "");
    if (expected.has_screen) {
        expect_screen(run, expected);
    } else {
        expect_untouched(run);
    }
    EXPECT_EQ(run.input_mode_after, run.input_mode_before);
}

std::vector<CaseRun> all_runs() {
    std::vector<CaseRun> runs;
    for (const cases::Case& c : cases::load_cases(LORIMAND_CASES_DIR)) {
        runs.push_back({c, Input::console});
        if (!c.typed) runs.push_back({c, Input::file});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedCase, testing::ValuesIn(all_runs()),
                         [](const auto& param_info) {
                             return param_info.param.expected.name +
                                    (param_info.param.input == Input::console ? "_typed"
                                                                              : "_from_file");
                         });

}  // namespace
}  // namespace windows_tests
