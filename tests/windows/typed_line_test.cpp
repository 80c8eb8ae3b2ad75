// Ctrl-Z typed at the console's prompt, as DOS's console takes it: ^Z in the line until Enter,
// the word before it searched, then the line input ended for the rest of the run, as the same
// bytes from a file.
#include <gtest/gtest.h>

#include "case_keys.h"
#include "console_input.h"
#include "console_run.h"
#include "keys.h"
#include "memory_run.h"
#include "screen_check.h"

namespace windows_tests {
namespace {

std::string numbered_lines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += "Zeile " + std::to_string(line) + " mit Text\r\n";
    return text;
}

struct CtrlZCase {
    const char* name;
    std::string typed;      // key codes as the console gives them
    std::string from_file;  // the same input as a redirected file gives it
};

void PrintTo(const CtrlZCase& c, std::ostream* out) {
    *out << c.name;
}

class CtrlZ : public testing::TestWithParam<CtrlZCase> {};

TEST_P(CtrlZ, SearchesTheWordBeforeItAndEndsTheLineInput) {
    cases::Case input;
    input.document = numbered_lines(60);
    input.keys = GetParam().from_file;
    const cases::Case expected = cases::run_on_memory_machine(input);
    RunOptions options;
    options.document = input.document;
    options.typed = console_events(cases::console_keys(GetParam().typed));
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended) << "the viewer did not end";
    EXPECT_EQ(run.exit_code, 0U);
    expect_screen(run, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CtrlZ,
    testing::Values(
        // The next s finds the line input ended and searches the empty word, which l repeats.
        CtrlZCase{"AfterAWord", "s30\x1a\rsl" + keys::escape, "s30\x1a\rsl" + keys::escape},
        CtrlZCase{"WhatFollowsItIsDropped", keys::down + "s42\x1azwei\rl" + keys::escape,
                  keys::down + "s42\x1azwei\r\nl" + keys::escape}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace windows_tests
