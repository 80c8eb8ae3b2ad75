// The shared end-to-end cases on the in-memory machine: the reference the other machines meet.
#include <gtest/gtest.h>

#include "case_file.h"
#include "memory_run.h"
#include "named_cases.h"
#include "pc/pc_facts.h"

namespace {

class SharedCase : public testing::TestWithParam<cases::Case> {};

TEST_P(SharedCase, MemoryMachineShowsTheExpectedScreen) {
    const cases::Case& expected = GetParam();
    const cases::Case seen = cases::run_on_memory_machine(expected);
    EXPECT_EQ(seen.exit_code, expected.exit_code);
    EXPECT_EQ(seen.standard_output, expected.standard_output);
    EXPECT_EQ(seen.cursor_row, expected.cursor_row);
    EXPECT_EQ(seen.cursor_column, expected.cursor_column);
    ASSERT_EQ(seen.has_screen, expected.has_screen);
    for (std::size_t row = 0; row < pc::screen_rows; ++row) {
        EXPECT_EQ(seen.glyphs[row], expected.glyphs[row]) << "row " << row + 1;
        EXPECT_EQ(seen.attributes[row], expected.attributes[row]) << "row " << row + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedCase,
                         testing::ValuesIn(cases::load_cases(LORIMAND_CASES_DIR)),
                         named_cases::by_name);

}  // namespace
