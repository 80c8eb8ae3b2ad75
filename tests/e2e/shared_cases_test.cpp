// Every shared case through the pseudo-terminal, with the keys typed as a terminal sends them
// and again, unless they can only be typed, with the keys file as standard input (the screen
// still on the terminal), against the case's expect file.
#include <sys/wait.h>

#include "case_keys.h"
#include "e2e_support.h"
#include "typed_keys.h"

namespace e2e {
namespace {

struct CaseRun {
    cases::Case expected;
    bool typed;
};

void PrintTo(const CaseRun& run, std::ostream* out) {
    *out << run.expected.name << (run.typed ? " typed" : " from a file");
}

class SharedCase : public testing::TestWithParam<CaseRun> {};

TEST_P(SharedCase, EndsAsTheExpectFileSays) {
    const cases::Case& expected = GetParam().expected;
    const bool typed = GetParam().typed;
    // At a Unix terminal Ctrl-Z is job control, never the end of the prompt's input.
    if (typed && ends_lines_by_ctrl_z(expected.keys))
        GTEST_SKIP() << "a 1Ah in a line is no key that a Unix terminal types";
    TempFolder keys;
    keys.write("keys", expected.keys);
    SessionOptions options;
    if (!typed) options.keys_file = keys.file("keys");
    Viewer run(expected.document, options);
    if (typed && expected.has_screen) {
        ASSERT_TRUE(run->wait_for_first_screen());
        run->type(terminal_input(cases::keys_of(expected)));
    }
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value()) << "the viewer did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), expected.exit_code);
    EXPECT_EQ(run->standard_output(), expected.standard_output.value_or(""));
    EXPECT_EQ(run->standard_error(), "");
    if (expected.has_screen) {
        EXPECT_TRUE(shows(run->screen(), expected));
    } else {
        EXPECT_EQ(run->output(), "") << "the terminal was touched";
    }
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
    EXPECT_TRUE(clean_output(run->output()));
}

std::vector<CaseRun> all_runs() {
    std::vector<CaseRun> runs;
    for (const cases::Case& c : cases::load_cases(LORIMAND_CASES_DIR)) {
        runs.push_back({c, true});
        if (!c.typed) runs.push_back({c, false});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedCase, testing::ValuesIn(all_runs()),
                         [](const auto& param_info) {
                             return param_info.param.expected.name +
                                    (param_info.param.typed ? "_typed" : "_from_file");
                         });

}  // namespace
}  // namespace e2e
