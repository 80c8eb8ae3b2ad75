// What only a console shows: its size while the viewer runs and after, Ctrl-C, Ctrl-Z at the
// prompt, held keys, a piped standard input, no console at all, and a message written to the
// console itself. The screens expected are the in-memory machine's for the same keys.
#include <gtest/gtest.h>

#include "case_keys.h"
#include "console_input.h"
#include "console_run.h"
#include "keys.h"
#include "memory_run.h"
#include "named_cases.h"
#include "screen_check.h"

namespace windows_tests {
namespace {

std::string numbered_lines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += "Zeile " + std::to_string(line) + " mit Text\r\n";
    return text;
}

const std::string document = numbered_lines(60);

cases::Case on_memory_machine(const std::string& keys) {
    cases::Case input;
    input.document = document;
    input.keys = keys;
    return cases::run_on_memory_machine(input);
}

RunOptions typed(const std::string& keys) {
    RunOptions options;
    options.document = document;
    options.typed = console_events(cases::typed_keys(keys));
    return options;
}

TEST(ConsoleSize, IsThePcScreenWhileTheViewerRunsAndPutBackAfter) {
    RunOptions options = typed(keys::down + keys::escape);
    options.buffer_size = {100, 40};
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.buffer_size_at_first_screen.X, pc::screen_columns);
    EXPECT_EQ(run.buffer_size_at_first_screen.Y, pc::screen_rows);
    EXPECT_EQ(run.buffer_size.X, 100);
    EXPECT_EQ(run.buffer_size.Y, 40);
    // The last screen stays, at the top, where the viewer drew it.
    expect_screen(run, on_memory_machine(keys::down + keys::escape));
}

struct Interrupted {
    const char* name;
    std::vector<pc::Key> keys_before;  // typed before Ctrl-C
    int row;                           // a row (from 1) that shows what was on screen then
    std::string row_starts;
};

using named_cases::PrintTo;

class CtrlC : public testing::TestWithParam<Interrupted> {};

// The console's usual modes, and the window events too, which the viewer turns off.
constexpr DWORD usual_input_mode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                   ENABLE_WINDOW_INPUT | ENABLE_INSERT_MODE;

TEST_P(CtrlC, EndsTheViewerAndLeavesTheConsoleAsItWas) {
    RunOptions options;
    options.document = document;
    std::vector<pc::Key> keys = GetParam().keys_before;
    keys.push_back({pc::KeyKind::control, pc::ctrl_c});
    options.typed = console_events(keys);
    options.input_mode = usual_input_mode;
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, STATUS_CONTROL_C_EXIT);
    EXPECT_EQ(run.input_mode_after, usual_input_mode);
    EXPECT_EQ(run.buffer_size.Y, 150) << "the buffer's size put back";
    EXPECT_EQ(row_text(run, GetParam().row).substr(0, GetParam().row_starts.size()),
              GetParam().row_starts);
}

constexpr pc::Key down{pc::KeyKind::extended, pc::scan_down};

pc::Key character(char typed) {
    return {pc::KeyKind::character, static_cast<uint8_t>(typed)};
}

INSTANTIATE_TEST_SUITE_P(Reads, CtrlC,
                         testing::Values(Interrupted{"AtAKeyRead", {down}, 25, " Zeile: 2 "},
                                         Interrupted{
                                             "AtThePrompt",
                                             {character('s'), character('a'), character('b')},
                                             24,
                                             "Suche nach: ab "}),
                         named_cases::by_name);

TEST(HeldKey, RepeatsAsOftenAsTheEventSays) {
    RunOptions options = typed(keys::escape);
    std::vector<INPUT_RECORD> held = key_press(VK_DOWN, 0);
    held[0].Event.KeyEvent.wRepeatCount = 3;
    options.typed.insert(options.typed.begin(), held.begin(), held.end());
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended);
    expect_screen(run, on_memory_machine(keys::times(3, keys::down) + keys::escape));
}

// Its end, without an ESC before it, ends the viewer as ESC does.
TEST(StandardInput, FromAPipeGivesKeysAndTheSearchTermUntilItEnds) {
    const std::string keys = keys::page_down + "sZeile\r\nll";
    RunOptions options;
    options.document = document;
    options.input = Input::pipe;
    options.keys_file = keys;
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 0u);
    expect_screen(run, on_memory_machine(keys));
}

TEST(WithoutAConsole, TheViewerRunsAndShowsNothing) {
    RunOptions options;
    options.document = document;
    options.input = Input::file;
    options.keys_file = keys::page_down + keys::escape;
    options.detached = true;
    options.wait_for_first_screen = false;
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_EQ(run.standard_output, "");
    EXPECT_EQ(touched_cells(run, 1), 0);
}

TEST(Message, ToTheConsoleLandsAtItsCursorAndTouchesNothingElse) {
    RunOptions options;
    options.output_to_console = true;
    options.wait_for_first_screen = false;
    const ConsoleRun run = run_in_console(options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 1u);
    const std::string message = "Datei LORIMAND.TXT nicht gefunden";
    EXPECT_EQ(row_text(run, 1), message + std::string(pc::screen_columns - message.size(), ' '));
    EXPECT_EQ(touched_cells(run, 2), 0);
    EXPECT_EQ(run.buffer_size.Y, 150) << "the console not fitted for a message";
}

// Ctrl-Z typed at the prompt, as DOS's console takes it: ^Z in the line until Enter, the word
// before it searched, then the line input ended for the rest of the run, as the same bytes from
// a file.
struct CtrlZCase {
    const char* name;
    std::string typed;      // key codes as the console gives them
    std::string from_file;  // the same input as a redirected file gives it
};

class CtrlZ : public testing::TestWithParam<CtrlZCase> {};

TEST_P(CtrlZ, SearchesTheWordBeforeItAndEndsTheLineInput) {
    const cases::Case expected = on_memory_machine(GetParam().from_file);
    RunOptions options;
    options.document = document;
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
    named_cases::by_name);

}  // namespace
}  // namespace windows_tests
