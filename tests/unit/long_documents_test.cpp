// Documents of the full 50000 bytes that push the moves to their ends: one endless line, the
// most line ends there can be, and a line count that wraps round the signed 16-bit range.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "keys.h"
#include "pc/memory/memory_machine.h"
#include "state_trace.h"

namespace {

using pc::memory::machine;
using trace::field_of;
using trace::Step;

TEST(NoCarriageReturn, IsOneLineCutAtColumn80) {
    pc::memory::reset();
    machine.document = std::string(50000, 'x');
    std::string first_rows[2];
    machine.before_key = [&] {
        if (machine.key_reads == 0) first_rows[0] = machine.row_text(1), first_rows[1] = machine.row_text(2);
    };
    machine.input = keys::escape;
    ASSERT_EQ(pc::memory::run(), 0);
    EXPECT_EQ(first_rows[0], std::string(80, 'x'));
    EXPECT_EQ(first_rows[1], std::string(80, ' '));
}

// Down finds no CR and goes to the end without counting; Up from there crosses no line end but
// counts one down all the same, and End counts no LF.
TEST(NoCarriageReturn, DownGoesToTheEndAndUpCountsBelowOne) {
    const auto steps = trace::run(std::string(50000, 'x'),
                                  keys::down + keys::up + keys::end + keys::up + keys::page_down + keys::escape);
    const std::vector<Step> expected = {{0, 1, field_of(1)},     {50000, 1, field_of(1)}, {0, 0, field_of(0)},
                                        {50000, 0, field_of(0)}, {0, -1, field_of(-1)},   {50000, -1, field_of(-1)}};
    EXPECT_EQ(steps, expected);
}

// 25000 empty lines: End counts every LF, and PgDn goes 23 lines a time until it stops at the
// end with the line after the last.
TEST(CrLfPairs25000, EndHomeAndPageDownThroughAll) {
    const int page_downs = 25000 / 23 + 2;
    std::string crlf(50000, '\n');
    for (std::size_t i = 0; i < crlf.size(); i += 2) crlf[i] = '\r';
    const auto steps = trace::run(crlf, keys::end + keys::home + keys::times(page_downs, keys::page_down) +
                                            keys::escape);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(3 + page_downs));
    EXPECT_EQ(steps[1], (Step{50000, 25001, "25001"}));
    EXPECT_EQ(steps[2], (Step{0, 1, field_of(1)}));
    for (int k = 1; k <= page_downs; ++k) {
        const int lines = std::min(23 * k, 25000);
        const Step expected{2 * lines, static_cast<int16_t>(1 + lines), field_of(static_cast<int16_t>(1 + lines))};
        ASSERT_EQ(steps[static_cast<std::size_t>(2 + k)], expected) << "after PgDn " << k;
    }
}

// End counts 49999 LFs (the one at text_begin is not after the page top): 50000 does not fit
// and shows as -15536. Each Up then goes back one byte and one line, through -32768 to 32767
// and on down to 1 at text_begin; the last Up finds nothing to move.
TEST(LineFeeds50000, UpFromTheEndWrapsTheLineNumber) {
    const auto steps = trace::run(std::string(50000, '\n'), keys::end + keys::times(50000, keys::up) + keys::escape);
    ASSERT_EQ(steps.size(), 50002u);
    bool wrapped = false;
    for (int i = 0; i <= 50000; ++i) {
        const std::ptrdiff_t page_top = i <= 49998 ? 50000 - i : 0;
        const auto line = static_cast<int16_t>(i <= 49999 ? 50000 - i : 1);
        const Step& seen = steps[static_cast<std::size_t>(1 + i)];
        ASSERT_EQ(seen, (Step{page_top, line, field_of(line)})) << "after Up " << i;
        wrapped |= line == 32767 && steps[static_cast<std::size_t>(i)].top_line == -32768;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(steps[1].field, "-1553");
}

}  // namespace
