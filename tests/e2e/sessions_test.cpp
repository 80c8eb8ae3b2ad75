// The sessions that shells, service managers and scripts start the viewer in: a NUL typed at
// the terminal.
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"

namespace e2e {
namespace {

// A NUL typed at a terminal (Ctrl-Space, Ctrl-@) is the PC's Ctrl-@, 00h and scan code 03h,
// which moves nothing and swallows no key after it.
struct TypedNul {
    const char* name;
    std::string typed;
    std::string dos_keys;  // what the viewer must have made of it
};

void PrintTo(const TypedNul& param, std::ostream* out) {
    *out << param.name;
}

class NulAtTheTerminal : public testing::TestWithParam<TypedNul> {};

TEST_P(NulAtTheTerminal, IsCtrlAtAndTheNextKeyStaysAKey) {
    const std::string document = sample_document();
    Viewer run(document);
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(GetParam().typed + "\x1b[B");
    const std::string keys = GetParam().dos_keys + std::string("\0\x50", 2);
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, keys)));
    run->type("\x1b");
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

const std::string ctrl_at("\0\x03", 2);

INSTANTIATE_TEST_SUITE_P(
    Nul, NulAtTheTerminal,
    testing::Values(TypedNul{"then_a_letter", std::string("\0P", 2), ctrl_at + "P"},
                    TypedNul{"then_a_cursor_key", std::string("\0", 1), ctrl_at}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NulAtTheTerminal, ThenEscEnds) {
    Viewer run(sample_document());
    ASSERT_TRUE(run->wait_for_first_screen());
    run->type(std::string("\0\x1b", 2));
    const std::optional<int> status = run->wait_exit(2000);
    ASSERT_TRUE(status.has_value()) << "ESC after a NUL did not end the viewer";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(shows(run->screen(), reference(sample_document(), ctrl_at + "\x1b")));
}

}  // namespace
}  // namespace e2e
