// The sessions that shells, service managers and scripts start the viewer in:
// standard descriptors closed, few descriptors allowed, a NUL typed at the
// terminal.
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"

namespace e2e {
namespace {

// What the terminal must show at the end: the screen after these keys (as DOS
// gives them), or nothing at all.
struct ClosedDescriptors {
    const char* name;
    std::vector<int> closed;
    bool controlling_terminal;
    bool document;
    int exit_code;
    std::optional<std::string> final_keys;
};

using named_cases::PrintTo;

class ClosedAtStart : public testing::TestWithParam<ClosedDescriptors> {};

// A closed standard input is an ended one, and none of the program's own
// descriptors takes the place of a closed standard one.
TEST_P(ClosedAtStart, TakesNoneOfTheStandardPlaces) {
    const ClosedDescriptors& c = GetParam();
    SessionOptions options;
    options.closed_descriptors = c.closed;
    options.no_controlling_terminal = !c.controlling_terminal;
    Viewer run(c.document ? std::optional<std::string>(sample_document()) : std::nullopt, options);
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.exit_code) << "status " << *status;
    if (c.final_keys) {
        EXPECT_TRUE(shows(run->screen(), reference(sample_document(), *c.final_keys)));
    } else {
        EXPECT_EQ(run->output(), "");
    }
    EXPECT_TRUE(same_modes(run->modes(), run->initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClosedAtStart,
    testing::Values(
        ClosedDescriptors{"stdin_with_a_terminal", {0}, true, true, 0, "\x1b"},
        ClosedDescriptors{"stdin_without_a_terminal", {0}, false, true, 0, std::nullopt},
        ClosedDescriptors{"all_three_with_a_terminal", {0, 1, 2}, true, true, 0, "\x1b"},
        // The message goes nowhere: the terminal must not be standard output.
        ClosedDescriptors{"stdout_and_no_document", {1}, true, false, 1, std::nullopt}),
    named_cases::by_name);

// With five descriptors allowed the standard three, the terminal and the
// document fit; the program's other descriptors must not take the document's
// place.
class FewDescriptors : public testing::TestWithParam<int> {};

TEST_P(FewDescriptors, TheViewerRunsAsUsual) {
    SessionOptions options;
    options.open_files_limit = GetParam();
    const std::string document = sample_document();
    Viewer run(document, options);
    ASSERT_TRUE(run->wait_for_first_screen()) << run->standard_output();
    run->type("\x1b[6~sZeile 3\r");
    const std::string keys = keys::page_down + "sZeile 3\r\n";
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, keys)));
    run->resize(30, 100);  // still acted on, with or without a descriptor to wake the wait
    run->wait_for([&] {
        return static_cast<bool>(
            shows_rows(run->screen(), waiting_screen(document, keys), rows_shown(30, 1)));
    });
    EXPECT_TRUE(shows_rows(run->screen(), waiting_screen(document, keys), rows_shown(30, 1)));
    run->resize(25, 80);
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(shows(run->screen(), reference(document, keys + keys::escape)));
    EXPECT_EQ(run->standard_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Limits, FewDescriptors, testing::Values(5, 6, 7),
                         [](const auto& param_info) {
                             return "limit_" + std::to_string(param_info.param);
                         });

// A NUL typed at a terminal (Ctrl-Space, Ctrl-@) is the PC's Ctrl-@, 00h and
// scan code 03h, which moves nothing and swallows no key after it.
struct TypedNul {
    const char* name;
    std::string typed;
    std::string dos_keys;  // what the viewer must have made of it
};

class NulAtTheTerminal : public testing::TestWithParam<TypedNul> {};

TEST_P(NulAtTheTerminal, IsCtrlAtAndTheNextKeyStaysAKey) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(GetParam().typed + "\x1b[B");
    const std::string keys = GetParam().dos_keys + keys::down;
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, keys)));
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

const std::string ctrl_at = keys::extended(pc::scan_ctrl_at);

INSTANTIATE_TEST_SUITE_P(
    Nul, NulAtTheTerminal,
    testing::Values(TypedNul{"then_a_letter", std::string("\0P", 2), ctrl_at + "P"},
                    TypedNul{"then_a_cursor_key", std::string("\0", 1), ctrl_at}),
    named_cases::by_name);

TEST(NulAtTheTerminal, ThenEscEnds) {
    Viewer run(sample_document());
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(std::string("\0\x1b", 2));
    const std::optional<int> status = run->wait_exit(2000);
    ASSERT_TRUE(status.has_value()) << "ESC after a NUL did not end the viewer";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(shows(run->screen(), reference(sample_document(), ctrl_at + keys::escape)));
}

}  // namespace
}  // namespace e2e
