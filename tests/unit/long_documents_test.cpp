// Documents of the full 50000 bytes that push the moves to their ends: one endless line, the
// most line ends there can be, and a line count that wraps round the signed 16-bit range.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "pc/memory/memory_machine.h"
#include "trace.h"

namespace {

using namespace trace;
using keys::times;
using pc::memory::machine;

// The page position and the number as the status bar's field (row 25, columns 9-13) shows it.
struct Shown {
    std::ptrdiff_t page_top;
    int16_t top_line;
    std::string field;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{page_top " << s.page_top << ", top_line " << s.top_line << ", field \""
               << s.field << "\"}";
}

Shown shown() {
    return {view.page_top - view.text_begin, view.top_line,
            machine.row_text(pc::status_row).substr(8, 5)};
}

// The first five characters of the decimal number, padded with blanks.
std::string field_of(int16_t number) {
    const std::string text = std::to_string(number).substr(0, 5);
    return text + std::string(5 - text.size(), ' ');
}

Shown at(std::ptrdiff_t page_top, int16_t top_line) {
    return {page_top, top_line, field_of(top_line)};
}

TEST(NoCarriageReturn, IsOneLineCutAtColumn80) {
    const auto rows = trace::record(std::string(50000, 'x'), "", [] {
        return std::vector<std::string>{machine.row_text(1), machine.row_text(2),
                                        machine.row_text(pc::text_rows)};
    });
    ASSERT_EQ(rows.size(), 1u);
    const std::string row_of_x(pc::screen_columns, 'x');
    const std::string blank_row(pc::screen_columns, ' ');
    EXPECT_EQ(rows[0], (std::vector<std::string>{row_of_x, blank_row, blank_row}));
}

// Down finds no CR and goes to the end without counting; Up from there crosses no line end but
// counts one down all the same, and End counts no LF.
TEST(NoCarriageReturn, DownGoesToTheEndAndUpCountsBelowOne) {
    const auto steps =
        trace::record(std::string(50000, 'x'), down + up + end + up + page_down, shown);
    const std::vector<Shown> expected = {at(0, 1),     at(50000, 1), at(0, 0),
                                         at(50000, 0), at(0, -1),    at(50000, -1)};
    EXPECT_EQ(steps, expected);
}

// 25000 empty lines: End counts every LF, and PgDn goes 23 lines a time until it stops at the
// end with the line after the last.
TEST(CrLfPairs25000, EndHomeAndPageDownThroughAll) {
    const int page_downs = 25000 / 23 + 2;
    std::string crlf(50000, '\n');
    for (std::size_t i = 0; i < crlf.size(); i += 2) crlf[i] = '\r';
    const auto steps = trace::record(crlf, end + home + times(page_downs, page_down), shown);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(3 + page_downs));
    EXPECT_EQ(steps[1], at(50000, 25001));
    EXPECT_EQ(steps[1].field, "25001");
    EXPECT_EQ(steps[2], at(0, 1));
    for (int k = 1; k <= page_downs; ++k) {
        const int lines = std::min(23 * k, 25000);
        ASSERT_EQ(steps[static_cast<std::size_t>(2 + k)],
                  at(2 * lines, static_cast<int16_t>(1 + lines)))
            << "after PgDn " << k;
    }
}

// End counts 49999 LFs (the one at text_begin is not after the page top): 50000 does not fit
// and shows as -15536. Each Up then goes back one byte and one line, through -32768 to 32767
// and on down to 1 at text_begin; the last Up finds nothing to move.
TEST(LineFeeds50000, UpFromTheEndWrapsTheLineNumber) {
    const auto steps = trace::record(std::string(50000, '\n'), end + times(50000, up), shown);
    ASSERT_EQ(steps.size(), 50002u);
    bool wrapped = false;
    for (int i = 0; i <= 50000; ++i) {
        const std::ptrdiff_t page_top = i <= 49998 ? 50000 - i : 0;
        const auto line = static_cast<int16_t>(i <= 49999 ? 50000 - i : 1);
        const Shown& seen = steps[static_cast<std::size_t>(1 + i)];
        ASSERT_EQ(seen, at(page_top, line)) << "after Up " << i;
        wrapped |= line == 32767 && steps[static_cast<std::size_t>(i)].top_line == -32768;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(steps[1].field, "-1553");
}

}  // namespace
