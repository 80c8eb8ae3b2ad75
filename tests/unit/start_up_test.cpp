// Start-up, the command loop's dispatch and the exit, on the in-memory machine.
#include <gtest/gtest.h>

#include "named_cases.h"
#include "pc/memory/memory_machine.h"
#include "trace.h"
#include "viewer/view_state.h"
#include "viewer/viewer.h"

namespace {

using pc::memory::CursorMove;
using pc::memory::machine;

std::size_t text_length() {
    return static_cast<std::size_t>(view.text_end - view.text_begin);
}

bool screen_untouched() {
    for (uint16_t cell : machine.video) {
        if (cell != 0) return false;
    }
    return true;
}

struct LoadCase {
    const char* name;
    std::string document;
    std::optional<int32_t> reported_length;
    std::size_t text_length;
};

using named_cases::PrintTo;

class Load : public testing::TestWithParam<LoadCase> {};

TEST_P(Load, KeepsTheTextAsRead) {
    const LoadCase& c = GetParam();
    pc::memory::reset();
    machine.document = c.document;
    machine.reported_length = c.reported_length;
    ASSERT_EQ(pc::memory::run(), 0);
    ASSERT_EQ(text_length(), c.text_length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.text_begin), text_length()),
              c.document.substr(0, c.text_length));
    EXPECT_FALSE(machine.file_open);
    EXPECT_EQ(machine.standard_output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, Load,
    testing::Values(LoadCase{"Empty", "", std::nullopt, 0},
                    LoadCase{"ExactlyTheLimit", std::string(50000, 'a'), std::nullopt, 50000},
                    LoadCase{"FinalEndOfFileMarkDropped", "ab\x1a", std::nullopt, 2},
                    LoadCase{"OnlyTheLastMarkDropped", "ab\x1a\x1a", std::nullopt, 3},
                    LoadCase{"MarkAloneGivesEmptyText", "\x1a", std::nullopt, 0},
                    LoadCase{"MarkInTheMiddleStays",
                             "a\x1a"
                             "b",
                             std::nullopt, 3},
                    LoadCase{"LineEndsUnchanged", "a\r\nb\rc\nd", std::nullopt, 8},
                    LoadCase{"UnknownLengthLeftToTheRead", std::string(60000, 'a'), -1, 50000},
                    LoadCase{"GrownSinceTheLengthWasAsked", std::string(60000, 'a'), 50000, 50000},
                    LoadCase{"ShrunkSinceTheLengthWasAsked", "abc", 40000, 3},
                    LoadCase{"ShrunkToNothing", "", 50000, 0},
                    LoadCase{"UnknownLengthShortDocument", std::string(100, 'a'), -1, 100},
                    LoadCase{"LengthToldTooSmall", std::string(100, 'a'), 10, 100},
                    // The mark is looked for in the last byte read, not in the file's last byte.
                    LoadCase{"MarkAsTheLastByteRead",
                             std::string(49999, 'a') + "\x1a" + std::string(10, 'b'), -1, 49999},
                    LoadCase{"MarkBeyondTheRead", std::string(50000, 'a') + "\x1a", -1, 50000},
                    LoadCase{"MarkFirstOfTwoStays",
                             "\x1a"
                             "a",
                             std::nullopt, 2}),
    named_cases::by_name);

TEST(StartUp, FirstScreenShowsLineOneAndTheStatusBar) {
    const auto steps = trace::run("Hallo\r\nWelt\r\n", "");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], (trace::Step{0, 1, -1, 0}));
}

struct FailureCase {
    const char* name;
    std::optional<std::string> document;
    bool fail_allocation;
    const char* message;
    std::vector<CursorMove> cursor_moves;
    std::optional<int32_t> reported_length = std::nullopt;
};

class StartUpFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartUpFailure, EndsWithItsMessageAndExitCodeOne) {
    const FailureCase& c = GetParam();
    pc::memory::reset();
    machine.document = c.document;
    machine.fail_allocation = c.fail_allocation;
    machine.reported_length = c.reported_length;
    EXPECT_EQ(pc::memory::run(), 1);
    EXPECT_EQ(machine.standard_output, c.message);
    EXPECT_EQ(machine.cursor_moves, c.cursor_moves);
    EXPECT_TRUE(screen_untouched());
    EXPECT_EQ(machine.key_reads, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpFailure,
    testing::Values(
        FailureCase{"Missing", std::nullopt, false, "Datei LORIMAND.TXT nicht gefunden", {}},
        FailureCase{"OneByteTooLong",
                    std::string(50001, 'a'),
                    false,
                    " Angegebene Datei ist zu lang (>50000 Zeichen)",
                    {}},
        FailureCase{"NoMemory", "abc", true, "Zu wenig freier Speicher", {{24, 0}}},
        // The length the system tells decides, whatever the read would give.
        FailureCase{"ToldOneByteTooLong",
                    std::string(100, 'a'),
                    false,
                    " Angegebene Datei ist zu lang (>50000 Zeichen)",
                    {},
                    50001}),
    named_cases::by_name);

TEST(StartUp, OpensTheFixedNameAndIgnoresNothingElse) {
    pc::memory::reset();
    machine.document = "x";
    pc::memory::run();
    EXPECT_EQ(machine.opened, std::vector<std::string>{document_name});
}

class KeyWithoutCommand : public testing::TestWithParam<std::string> {};

TEST_P(KeyWithoutCommand, OnlyRedraws) {
    const std::string document = "Zeile eins\r\nZeile zwei\r\nZeile drei\r\n";
    const auto steps = trace::run(document, trace::down + GetParam());
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2], steps[1]);
    EXPECT_EQ(machine.line_reads, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyWithoutCommand,
                         testing::Values("S", "L", "\r", "q", keys::extended(0x3B),
                                         keys::extended(0x73), keys::extended(0x6C),
                                         keys::extended(0x1B), keys::extended(0x00)));

TEST(Exit, ScrollsTheScreenUpOneRowAndLeavesTheCursorOnTheBlankLastRow) {
    pc::memory::reset();
    std::string document;
    for (int i = 1; i <= 30; ++i) document += "Zeile " + std::to_string(i) + "\r\n";
    machine.document = document;
    machine.input = keys::escape;
    pc::memory::Video before{};
    machine.before_key = [&] { before = machine.video; };
    EXPECT_EQ(pc::memory::run(), 0);
    ASSERT_EQ(machine.scrolls.size(), 1u);
    EXPECT_EQ(machine.scrolls[0],
              (pc::memory::Scroll{1, pc::text_attribute, 0, 0, pc::screen_rows - 1,
                                  pc::screen_columns - 1}));
    const std::size_t last_row = pc::text_rows * pc::screen_columns;
    for (std::size_t i = 0; i < last_row; ++i)
        EXPECT_EQ(machine.video[i], before[i + pc::screen_columns]);
    for (std::size_t i = last_row; i < pc::screen_cells; ++i)
        EXPECT_EQ(machine.video[i], pc::text_blank_cell);
    EXPECT_EQ(machine.row_text(1).substr(0, 8), "Zeile 2 ");
    EXPECT_EQ(machine.row_text(24).substr(0, 9), " Zeile: 1");
    EXPECT_EQ(machine.cursor(), (CursorMove{24, 0}));
}

TEST(Exit, EveryKeyRedrawsBeforeTheNextRead) {
    pc::memory::reset();
    machine.document = "eins\r\n";
    machine.input = "xyz";
    int redrawn = 0;
    machine.before_key = [&] {
        redrawn += machine.video[0] == pc::video_cell(pc::text_attribute, 'e');  // of row 1
        machine.video[0] = 0;  // forget it: the next read must see it again
    };
    pc::memory::run();
    EXPECT_EQ(redrawn, 4);
}

}  // namespace
