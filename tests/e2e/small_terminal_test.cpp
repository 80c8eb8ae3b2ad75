// Terminals of fewer rows than the screen: the status bar on the last row and above it the rows
// from the top of the screen, or, at the prompt, those that end with the prompt's row; after a
// resize, in every state, the same rule at once.
#include "e2e_support.h"
#include "keys.h"
#include "named_cases.h"

namespace e2e {
namespace {

struct Sizes {
    const char* name;
    int rows;
    int columns;
    int other_rows;  // the size it is resized to and back from, in each state
    int other_columns;
};

using named_cases::PrintTo;

class FewerRows : public testing::TestWithParam<Sizes> {
  protected:
    static SessionOptions sized() {
        SessionOptions options;
        options.rows = GetParam().rows;
        options.columns = GetParam().columns;
        return options;
    }

    // The screen row on the terminal's first row at the prompt: the rows end with the prompt's
    // row 24, above the status bar.
    static int prompt_first(int rows) {
        return rows >= pc::screen_rows ? 1 : pc::screen_rows + 1 - rows;
    }

    // Shows `expected` from `first` on at this size, then resized to the other and back, from
    // the row `first_of(rows)` gives for each size.
    void shows_at_both_sizes(const cases::Case& expected, int (*first_of)(int)) {
        const Sizes& size = GetParam();
        EXPECT_TRUE(comes_to_show_rows(*run, expected, rows_shown(size.rows, first_of(size.rows))));
        run->resize(size.other_rows, size.other_columns);
        EXPECT_TRUE(comes_to_show_rows(*run, expected,
                                       rows_shown(size.other_rows, first_of(size.other_rows))))
            << "resized to " << size.other_columns << "x" << size.other_rows;
        run->resize(size.rows, size.columns);
        EXPECT_TRUE(comes_to_show_rows(*run, expected, rows_shown(size.rows, first_of(size.rows))))
            << "resized back";
    }

    static int from_the_top(int) { return 1; }

    const std::string document = sample_document();
    Viewer run{document, sized()};
};

TEST_P(FewerRows, ShowTheStatusBarAndTheCursorsRowWhileViewingAtThePromptAndAfterIt) {
    const std::string& down = keys::down;
    run->type("\x1b[B");  // read once the screen is up: raw mode comes before the first frame
    const cases::Case viewing = waiting_screen(document, down);
    EXPECT_TRUE(comes_to_show_rows(*run, viewing, rows_shown(GetParam().rows, 1)));
    shows_at_both_sizes(viewing, from_the_top);

    run->type("s12");
    shows_at_both_sizes(prompt_screen(viewing, "12", 15), prompt_first);

    run->type(":\r");
    shows_at_both_sizes(waiting_screen(document, down + "s12:\r\n"), from_the_top);
    EXPECT_TRUE(clean_output(run->output()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FewerRows,
                         testing::Values(Sizes{"80x24_and_80x15", 24, 80, 15, 80},
                                         Sizes{"80x15_and_80x25", 15, 80, 25, 80},
                                         Sizes{"60x15_and_80x24", 15, 60, 24, 80}),
                         named_cases::by_name);

}  // namespace
}  // namespace e2e
