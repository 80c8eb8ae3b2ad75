// Ctrl-C and a fatal signal from outside leave the shell a line of its own: the cursor at
// column 1 of a blank row in the terminal's own colours, below all the viewer showed, on
// terminals of every size. Ctrl-C ends as DOS ends a program on it, with "^C" at the cursor.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

#include "e2e_support.h"
#include "named_cases.h"
#include "pc/pc_facts.h"

namespace e2e {
namespace {

struct Ending {
    const char* name;
    int rows;
    int columns;
    const char* typed_before;  // after a Down, which comes once the screen is up
    bool ctrl_c;               // else SIGTERM
};

using named_cases::PrintTo;

// What the emulator shows, row by row.
struct Shown {
    std::vector<std::string> glyphs;
    std::vector<std::string> attributes;
    int cursor_row;
    int cursor_column;
    bool cursor_visible;
};

Shown shown(const Emulator& screen) {
    Shown s{{}, {}, screen.cursor_row(), screen.cursor_column(), screen.cursor_visible()};
    for (int row = 0; row < screen.rows(); ++row) {
        s.glyphs.push_back(screen.row_glyphs(row));
        s.attributes.push_back(screen.row_attributes(row));
    }
    return s;
}

// The glyphs of a row with `text` over those from `column` on (ASCII text only).
std::string overwritten(const std::string& row, int column, const std::string& text) {
    const std::string before = first_glyphs(row, column);
    const std::string after =
        row.substr(first_glyphs(row, column + static_cast<int>(text.size())).size());
    return before + text + after;
}

// What the ending must leave: "^C" where the cursor stood (for Ctrl-C), then everything up
// by one row when the viewer showed rows down to the terminal's last, and a blank last row.
Shown expected_end(Shown before, bool ctrl_c, int columns) {
    const int rows = static_cast<int>(before.glyphs.size());
    if (ctrl_c && before.cursor_visible) {
        auto& row = before.glyphs[static_cast<std::size_t>(before.cursor_row)];
        row = overwritten(row, before.cursor_column, "^C");
    }
    const int last_shown = std::min(rows, pc::screen_rows) - 1;
    if (last_shown == rows - 1) {
        before.glyphs.erase(before.glyphs.begin());
        before.attributes.erase(before.attributes.begin());
        before.glyphs.emplace_back(static_cast<std::size_t>(columns), ' ');
        before.attributes.emplace_back(static_cast<std::size_t>(columns), '?');
    }
    before.cursor_row = std::min(last_shown + 1, rows - 1);
    before.cursor_column = 0;
    before.cursor_visible = true;
    return before;
}

testing::AssertionResult same_screen(const Shown& seen, const Shown& expected) {
    std::ostringstream differences;
    for (std::size_t row = 0; row < expected.glyphs.size(); ++row) {
        if (seen.glyphs[row] != expected.glyphs[row]) {
            differences << "row " << row + 1 << " glyphs\n  seen     |" << seen.glyphs[row]
                        << "|\n  expected |" << expected.glyphs[row] << "|\n";
        }
        if (seen.attributes[row] != expected.attributes[row]) {
            differences << "row " << row + 1 << " colours\n  seen     |" << seen.attributes[row]
                        << "|\n  expected |" << expected.attributes[row] << "|\n";
        }
    }
    if (seen.cursor_row != expected.cursor_row || seen.cursor_column != expected.cursor_column) {
        differences << "cursor at " << seen.cursor_row + 1 << " " << seen.cursor_column + 1
                    << ", expected " << expected.cursor_row + 1 << " " << expected.cursor_column + 1
                    << "\n";
    }
    if (!seen.cursor_visible) differences << "cursor hidden\n";
    if (differences.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.str();
}

class EndingLeavesALineForTheShell : public testing::TestWithParam<Ending> {};

TEST_P(EndingLeavesALineForTheShell, BelowWhatTheViewerShowed) {
    const Ending& e = GetParam();
    SessionOptions options;
    options.rows = e.rows;
    options.columns = e.columns;
    Viewer run(sample_document(), options);
    // Keys are read once the screen is up: raw mode comes before the first frame.
    ASSERT_TRUE(run->wait_for([&] { return run->output().find("\x1b[2J") != std::string::npos; }));
    run->type(std::string("\x1b[B") + e.typed_before);
    run->settle();
    const Shown before = shown(run->screen());
    if (e.ctrl_c) {
        run->type("\x03");
    } else {
        run->signal_viewer(SIGTERM);
    }
    const std::optional<int> status = run->wait_exit();
    ASSERT_TRUE(status.has_value());
    if (e.ctrl_c) {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == pc::interrupted_exit_code)
            << "status " << *status;
    } else {
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    }
    EXPECT_TRUE(same_screen(shown(run->screen()), expected_end(before, e.ctrl_c, e.columns)));
    EXPECT_TRUE(clean_output(run->output()));
    EXPECT_TRUE(terminal_handed_back(*run));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EndingLeavesALineForTheShell,
    testing::Values(Ending{"ctrl_c_80x25", 25, 80, "", true},
                    Ending{"ctrl_c_at_the_prompt_80x25", 25, 80, "sZei", true},
                    Ending{"sigterm_80x25", 25, 80, "", false},
                    Ending{"sigterm_at_the_prompt_80x25", 25, 80, "sZei", false},
                    Ending{"ctrl_c_80x24", 24, 80, "", true},
                    Ending{"ctrl_c_at_the_prompt_80x24", 24, 80, "sZei", true},
                    Ending{"sigterm_80x24", 24, 80, "", false},
                    Ending{"ctrl_c_60x15", 15, 60, "", true},
                    Ending{"ctrl_c_at_the_prompt_60x15", 15, 60, "sZei", true},
                    Ending{"sigterm_60x15", 15, 60, "", false},
                    // Below the screen's 25 rows the terminal has blank rows of its own.
                    Ending{"ctrl_c_100x30", 30, 100, "", true},
                    Ending{"sigterm_100x30", 30, 100, "", false}),
    named_cases::by_name);

}  // namespace
}  // namespace e2e
