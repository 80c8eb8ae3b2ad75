// What reaches the text when the document's length query and its contents disagree, as when
// the file grows or shrinks between the two, and how a final 1Ah is dropped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keys.h"
#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

namespace {

using pc::memory::machine;

struct LoadCase {
    const char* name;
    std::string document;
    std::optional<int32_t> reported_length;  // nullopt: the true size
    int exit_code;
    std::size_t text_length;  // for exit code 0
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string too_long_message = " Angegebene Datei ist zu lang (>50000 Zeichen)";

class LoadSizes : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSizes, LoadsWhatTheBoundedReadGives) {
    const LoadCase& c = GetParam();
    pc::memory::reset();
    machine.document = c.document;
    machine.reported_length = c.reported_length;
    machine.input = keys::escape;
    ASSERT_EQ(pc::memory::run(), c.exit_code);
    if (c.exit_code != 0) {
        EXPECT_EQ(machine.standard_output, too_long_message);
        EXPECT_EQ(machine.key_reads, 0);
        return;
    }
    EXPECT_EQ(machine.standard_output, "");
    ASSERT_EQ(static_cast<std::size_t>(view.text_end - view.text_begin), c.text_length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.text_begin), c.text_length),
              c.document.substr(0, c.text_length));
}

std::string bytes(std::size_t count, char byte = 'x') {
    return std::string(count, byte);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LoadSizes,
    testing::Values(
        LoadCase{"exactly_50000", bytes(50000), std::nullopt, 0, 50000},
        LoadCase{"true_50001", bytes(50001), std::nullopt, 1, 0},
        LoadCase{"said_50001_holds_100", bytes(100), 50001, 1, 0},
        LoadCase{"said_50000_holds_60000", bytes(60000), 50000, 0, 50000},
        LoadCase{"unknown_holds_60000", bytes(60000), -1, 0, 50000},
        LoadCase{"unknown_holds_100", bytes(100), -1, 0, 100},
        LoadCase{"said_10_holds_100", bytes(100), 10, 0, 100},
        LoadCase{"said_50000_holds_nothing", "", 50000, 0, 0},
        // Only the last byte the read gives is looked at, not the file's last byte.
        LoadCase{"unknown_1a_at_50000", bytes(49999) + "\x1A" + bytes(10), -1, 0, 49999},
        LoadCase{"unknown_1a_at_50001", bytes(50000) + "\x1A", -1, 0, 50000},
        LoadCase{"only_1a", "\x1A", std::nullopt, 0, 0},
        LoadCase{"1a_1a", "ab\x1A\x1A", std::nullopt, 0, 3},
        LoadCase{"1a_inside", "a\x1A" "b", std::nullopt, 0, 3},
        LoadCase{"1a_first_of_two", "\x1A" "a", std::nullopt, 0, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A document of the single byte 1Ah is an empty text: nothing moves it and nothing is found.
TEST(OnlyEndOfFileMark, EveryCommandLeavesTheEmptyPage) {
    pc::memory::reset();
    machine.document = "\x1A";
    machine.input = keys::down + keys::page_down + keys::end + keys::up + keys::page_up + "s\x1A" "l" +
                    keys::home + keys::escape;
    int reads = 0;
    machine.before_key = [&] {
        ++reads;
        EXPECT_EQ(view.page_top, view.text_begin) << "key read " << reads;
        EXPECT_EQ(view.top_line, 1) << "key read " << reads;
        EXPECT_EQ(view.search_found, 0) << "key read " << reads;
    };
    ASSERT_EQ(pc::memory::run(), 0);
    // Rows 1-23 hold text rows 2-24 after the exit scroll, all blank.
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(machine.row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(machine.row_text(24).substr(0, 14), " Zeile: 1     ");
}

}  // namespace
