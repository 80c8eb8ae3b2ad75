// The search prompt typed at a console whose keys come as DOS's function 08h gives them: the
// line edited and echoed on the prompt's row, and Ctrl-C ending the run.
#include <gtest/gtest.h>

#include "keys.h"
#include "memory_run.h"
#include "named_cases.h"
#include "pc/memory/memory_machine.h"

namespace {

using pc::memory::machine;

const std::string document = "erste Zeile mit eins\r\nzweite\r\ndritte mit zwei\r\n";

cases::Case keys_case(const char* name, const std::string& keys) {
    cases::Case input;
    input.name = name;
    input.document = document;
    input.keys = keys;
    return input;
}

// The same search typed with its corrections and read from a file as the line it leaves.
struct SameWord {
    const char* name;
    std::string typed;
    std::string from_file;
};

using named_cases::PrintTo;

class TypedLine : public testing::TestWithParam<SameWord> {};

TEST_P(TypedLine, SearchesWhatAFileLineWithTheCorrectedWordSearches) {
    const SameWord& c = GetParam();
    const cases::Case typed =
        cases::run_typed_on_memory_machine(keys_case(c.name, c.typed), {}).outcome;
    const cases::Case from_file = cases::run_on_memory_machine(keys_case(c.name, c.from_file));
    EXPECT_EQ(typed.exit_code, 0);
    EXPECT_EQ(cases::format_expect(typed), cases::format_expect(from_file));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedLine,
    testing::Values(
        SameWord{"BackspaceRemovesATypo", "szwex\bi\r\x1b", "szwei\r\n\x1b"},
        SameWord{"BackspaceAtTheStartRemovesNothing", "s\b\bzwei\r\x1b", "szwei\r\n\x1b"},
        SameWord{"EscapeEmptiesTheLine", "sxyz\x1bzwei\r\x1b", "szwei\r\n\x1b"},
        SameWord{"OtherSpecialKeysAreNotTyped", "szw" + keys::page_down + keys::home + "ei\r\x1b",
                 "szwei\r\n\x1b"},
        SameWord{"LeftRubsOut", "szwx" + keys::extended(pc::scan_left) + "ei\r\x1b",
                 "szwei\r\n\x1b"},
        // The line entered last is the template of the next: F3 gives it back, Up too.
        SameWord{"F3RecallsTheLastLine", "szwei\rs" + keys::extended(pc::scan_f3) + "\r\x1b",
                 "szwei\r\nszwei\r\n\x1b"},
        SameWord{"UpRecallsTheLastLine", "szwei\rsab" + keys::up + "\r\x1b",
                 "szwei\r\nszwei\r\n\x1b"},
        SameWord{"F1AndF2CopyFromTheLastLine",
                 "seins\rs" + keys::extended(pc::scan_f1) + keys::extended(pc::scan_f2) + "s\r\x1b",
                 "seins\r\nsein\r\n\x1b"},
        SameWord{"SecondWordOfALineWaitsForTheNextSearch", "seins zwei\rs\x1b",
                 "seins zwei\r\ns\x1b"},
        SameWord{"LineWithoutAWordReadsOn", "s  \rzwei\r\x1b", "s  \r\nzwei\r\n\x1b"},
        // Ctrl-Z stays in the line until Enter; the word before it is searched, as the
        // same bytes from a file, and the input has ended.
        SameWord{"CtrlZEndsTheInputAfterTheWordBeforeIt", "sei\x1a\rsl\x1b", "sei\x1a\rsl\x1b"},
        SameWord{"CtrlZAloneEndsTheInput", "s\x1a\rsl\x1b", "s\x1a\rsl\x1b"},
        SameWord{"WhatFollowsCtrlZInTheLineIsDropped", "sei\x1azwei\rs\x1b",
                 "sei\x1azwei\r\ns\x1b"},
        SameWord{"CtrlZRubbedOutIsGone", "sei\x1a\bns\r\x1b", "seins\r\n\x1b"}),
    named_cases::by_name);

// What row 24 shows with the keys after 's' typed, and where the cursor stands.
struct Echo {
    const char* name;
    std::string typed;
    std::string shown;  // from column 13 on
    int cursor_column;  // from 1
};

class PromptEcho : public testing::TestWithParam<Echo> {};

TEST_P(PromptEcho, StaysOnRow24FromColumn13) {
    const Echo& c = GetParam();
    const std::string keys = "s" + c.typed;
    const cases::TypedRun run =
        cases::run_typed_on_memory_machine(keys_case(c.name, keys), {0, 1, keys.size()});
    ASSERT_EQ(run.snapshots.size(), 3U);
    const cases::Case& page = run.snapshots[0];
    const cases::Case& prompt = run.snapshots[1];
    const cases::Case& typed = run.snapshots[2];
    const std::string row_24 = "Suche nach: " + c.shown + std::string(68 - c.shown.size(), ' ');
    EXPECT_EQ(typed.glyphs[23], row_24);
    EXPECT_EQ(typed.attributes[23], std::string(pc::screen_columns, '.'));
    EXPECT_EQ(typed.cursor_row, 24);
    EXPECT_EQ(typed.cursor_column, c.cursor_column);
    for (std::size_t row = 0; row < pc::screen_rows; ++row) {
        if (row == 23) continue;
        EXPECT_EQ(typed.glyphs[row], prompt.glyphs[row]) << "row " << row + 1;
        EXPECT_EQ(typed.attributes[row], prompt.attributes[row]) << "row " << row + 1;
    }
    EXPECT_EQ(prompt.glyphs[pc::status_row - 1], page.glyphs[pc::status_row - 1])
        << "the status bar as it was";
}

std::string letters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

INSTANTIATE_TEST_SUITE_P(Keys, PromptEcho,
                         testing::Values(Echo{"Typed", "Zeilx", "Zeilx", 18},
                                         Echo{"AfterBackspace", "Zeilx\b", "Zeil", 17},
                                         Echo{"BackspaceAtTheStart", "\b\b", "", 13},
                                         Echo{"AfterEscape", "Zeile\x1b", "", 13},
                                         Echo{"CtrlZAsTwoCells", "Zei\x1a", "Zei^Z", 18},
                                         Echo{"NextLineAfterOneWithoutAWord", "  \rzw", "zw", 15},
                                         Echo{"LongWordScrollsWithinTheRow", letters(90),
                                              letters(90).substr(23), pc::screen_columns}),
                         named_cases::by_name);

// Ctrl-C at the console: "^C" at the cursor, the screen up one row, the cursor on the blank
// bottom row and exit code 130.
struct CtrlCCase {
    const char* name;
    std::string keys;
    std::vector<std::pair<std::size_t, std::string>> rows;  // row from 1, how it starts
};

class CtrlC : public testing::TestWithParam<CtrlCCase> {};

TEST_P(CtrlC, EndsWith130BelowTheStatusBar) {
    const CtrlCCase& c = GetParam();
    const cases::Case run =
        cases::run_typed_on_memory_machine(keys_case(c.name, c.keys), {}).outcome;
    EXPECT_EQ(run.exit_code, pc::interrupted_exit_code);
    for (const auto& [row, text] : c.rows)
        EXPECT_EQ(run.glyphs[row - 1].substr(0, text.size()), text) << "row " << row;
    EXPECT_EQ(run.glyphs[pc::status_row - 1], std::string(pc::screen_columns, ' '));
    EXPECT_EQ(run.cursor_row, pc::status_row);
    EXPECT_EQ(run.cursor_column, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, CtrlC,
                         testing::Values(CtrlCCase{"AtAKeyRead",
                                                   keys::down + keys::ctrl_c + "l",
                                                   {{1, "dritte"}, {24, "^Ceile: 2   "}}},
                                         CtrlCCase{"InThePrompt",
                                                   "szw" + keys::ctrl_c,
                                                   {{23, "Suche nach: zw^C "}, {24, " Zeile: 1"}}}),
                         named_cases::by_name);

TEST(CtrlCKey, IsNeitherTheScanCodeOfCtrlAtNorAByteOfAFile) {
    const std::string ctrl_at = keys::extended(pc::scan_ctrl_at);  // as the PC gives it
    const std::string keys = ctrl_at + keys::ctrl_c + keys::escape;
    EXPECT_EQ(
        cases::run_typed_on_memory_machine(keys_case("ctrl_at", ctrl_at), {}).outcome.exit_code, 0);
    EXPECT_EQ(cases::run_typed_on_memory_machine(keys_case("ctrl_at", keys), {}).outcome.exit_code,
              pc::interrupted_exit_code);
    EXPECT_EQ(cases::run_on_memory_machine(keys_case("file", keys)).exit_code, 0);
}

TEST(TypedLine, KeysThatRunOutInThePromptEndTheRun) {
    EXPECT_EQ(cases::run_typed_on_memory_machine(keys_case("open", "szw"), {}).outcome.exit_code,
              pc::memory::keys_ran_out);
}

}  // namespace
