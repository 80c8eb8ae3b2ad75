// Searching: each script on a small text, with the whole search state after each command.
#include <gtest/gtest.h>

#include "named_cases.h"
#include "navigation/navigation.h"
#include "plain_search.h"
#include "trace.h"

namespace {

using trace::Step;

struct SearchCase {
    const char* name;
    std::string document;
    std::vector<std::string> commands;  // keys, each 's' with its prompt line
    std::vector<Step> after;            // after each command
};

using named_cases::PrintTo;

std::string search(const std::string& term) {
    return "s" + term + "\r\n";
}

std::vector<SearchCase> search_cases() {
    using trace::down;
    using trace::end;
    const std::string zeile = "Zeile eins\r\nzweite Zeile\r\n";  // line 2 starts at 12
    const std::string once = "abc\r\nxyz\r\n";
    const std::string marks = "k 1\r\nx\r\nk 3\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nk 12\r\n";
    return {
        {"RepeatFindsTheNextAndWraps",
         zeile,
         {search("Zeile"), "l", "l"},
         {{0, 1, 1, 1}, {12, 2, 20, 1}, {0, 1, 1, 1}}},
        {"CaseMatters", zeile, {search("zeile"), "l"}, {{0, 1, 0, 0}, {0, 1, 0, 0}}},
        {"TermFoundOnceComesBackWithFoundZero",
         once,
         {search("xyz"), "l", "l"},
         {{5, 2, 6, 1}, {5, 2, 6, 0}, {5, 2, 6, 0}}},
        {"MatchInTheLastBytesWithoutLineEnd", "abc\r\ndef", {search("ef")}, {{5, 2, 7, 1}}},
        {"AfterEndSearchesFromTheStart",
         "aa\r\nbb\r\ncc\r\n",
         {end, search("cc")},
         {{12, 4, -1, 0}, {8, 3, 9, 1}}},
        {"EmptyText", "", {search("x"), "l"}, {{0, 1, 0, 0}, {0, 1, 0, 0}}},
        {"TermLongerThanTheText",
         "ab\r\ncd\r\n",
         {down, search("abcdefghij")},
         {{4, 2, -1, 0}, {4, 2, 4, 0}}},
        {"FromEmptyTopLineCountsOneLess",
         "a\r\n\r\nb\r\nc\r\n",
         {down, search("c")},
         {{3, 2, -1, 0}, {8, 3, 9, 1}}},
        {"RepeatBeforeAnySearchDoesNothing", zeile, {"l"}, {{0, 1, -1, 0}}},
        {"RepeatAfterAFailedSearchDoesNothing",
         zeile,
         {search("nichts"), "l"},
         {{0, 1, 0, 0}, {0, 1, 0, 0}}},
        {"RepeatGoesOnFromTheMatchNotFromTheMovedPage",
         marks,
         {search("k"), down, down, down, down, down, "l"},
         {{0, 1, 1, 1},
          {5, 2, 1, 1},
          {8, 3, 1, 1},
          {13, 4, 1, 1},
          {16, 5, 1, 1},
          {19, 6, 1, 1},
          {8, 8, 9, 1}}},
        {"RepeatWithoutMoveCountsTheTrueLine",
         marks,
         {search("k"), "l", "l"},
         {{0, 1, 1, 1}, {8, 3, 9, 1}, {37, 12, 38, 1}}},
        {"OverlappingOccurrencesOneAfterTheOther",
         "aaaa\r\n",
         {search("aa"), "l", "l", "l"},
         {{0, 1, 1, 1}, {0, 1, 2, 1}, {0, 1, 3, 1}, {0, 1, 1, 1}}},
        {"EmptyTermAfterCtrlZStaysOnThePage",
         zeile,
         {"s\x1a", "l", "s"},
         {{0, 1, 1, 1}, {0, 1, 2, 1}, {0, 1, 1, 1}}},
        {"EmptyTermFromAnEmptyTopLineMovesDownOne",
         "a\r\n\r\nb\r\n",
         {down, "s\x1a"},
         {{3, 2, -1, 0}, {5, 2, 4, 1}}},
        {"EmptyTermFromTheEndWrapsToTheStart",
         "ab\r\n",
         {end, "s\x1a"},
         {{4, 2, -1, 0}, {0, 1, 1, 1}}},
        {"NoMatchFromTheEndCountsEveryLineEnd",
         "ab\r\ncd\r\n",
         {end, search("x")},
         {{8, 3, -1, 0}, {8, 3, 8, 0}}},
        {"NoMatchFromAnEmptyTopLineCountsItsCarriageReturn",
         "a\r\n\r\nb\r\n",
         {down, search("x")},
         {{3, 2, -1, 0}, {3, 3, 3, 0}}},
        {"OneByteTermThatIsTheLastByteFromTheEnd",
         "ab\r\ncd",
         {end, search("d")},
         {{6, 2, -1, 0}, {4, 2, 6, 0}}},
        {"LineFeedOnlyTextMatchMovesToTheLineAfterTheOccurrence",
         "a\nb",
         {search("a")},
         {{2, 1, 1, 1}}},
    };
}

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FollowsTheScan) {
    const SearchCase& c = GetParam();
    std::string input;
    for (const auto& command : c.commands) input += command;
    const auto steps = trace::run(c.document, input);
    ASSERT_EQ(steps.size(), c.after.size() + 1);
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(steps[i + 1], c.after[i]) << "after command " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Search, testing::ValuesIn(search_cases()), named_cases::by_name);

// Every text of up to six bytes of a, b, CR and LF, in turn.
std::vector<std::string> short_texts() {
    const std::string bytes = "ab\r\n";
    std::vector<std::string> texts{""};
    std::size_t shorter = 0;  // where the texts one byte shorter begin
    for (int length = 1; length <= 6; ++length) {
        const std::size_t longer = texts.size();
        for (std::size_t i = shorter; i < longer; ++i)
            for (char b : bytes) texts.push_back(texts[i] + b);
        shorter = longer;
    }
    return texts;
}

std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

// The core's scan skips to the places where the term's first byte or a CR stands; from every
// start in every short text it must end as the plain scan does, the count of CRs included.
TEST(FindNext, EndsAsThePlainScanOnEveryShortText) {
    const char* const terms[] = {"", "a", "b", "ab", "ba", "aab", "\r", "\ra", "a\r\n"};
    for (const std::string& text : short_texts()) {
        const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
        for (std::size_t start = 0; start <= text.size(); ++start) {
            for (const char* term : terms) {
                view = ViewState{};
                view.text_begin = begin;
                view.text_end = begin + text.size();
                view.page_top = view.text_end;
                view.search_pos = begin + start;
                view.top_line = 5;
                ViewState expected = view;
                plain::find_next(expected, term);
                find_next(term);
                const auto at = [&](const uint8_t* p) { return p - begin; };
                ASSERT_EQ(trace::now(),
                          (trace::Step{at(expected.page_top), expected.top_line,
                                       at(expected.search_pos), expected.search_found}))
                    << "text \"" << shown(text) << "\" from " << start << ", term \"" << shown(term)
                    << "\"";
            }
        }
    }
}

// On a page whose rows 23 and 24 hold text, the line input finds the rule and the prompt over
// them and the cursor one blank after the colon; the next redraw brings the page back whole.
TEST(SearchPrompt, StandsWhileTheWordIsReadAndGoesWithTheNextRedraw) {
    using pc::memory::machine;
    pc::memory::reset();
    std::string document;
    for (int i = 1; i <= 30; ++i) document += "Zeile " + std::to_string(i) + "\r\n";
    machine.document = document;
    machine.input = search("Zeile");  // found on the top line: the page stays
    std::vector<pc::memory::Screen> at_keys;
    machine.before_key = [&] { at_keys.push_back({machine.video, machine.cursor()}); };
    pc::memory::run();
    ASSERT_EQ(machine.at_line_reads.size(), 1u);
    ASSERT_EQ(at_keys.size(), 2u);
    const pc::memory::Screen& page = at_keys[0];
    const pc::memory::Screen& prompt = machine.at_line_reads[0];

    EXPECT_EQ(pc::memory::row_text(prompt.video, 23), std::string(pc::screen_columns, '\xCD'));
    EXPECT_EQ(pc::memory::row_text(prompt.video, 24), "Suche nach:" + std::string(69, ' '));
    for (std::size_t cell = 0; cell < prompt.video.size(); ++cell) {
        const std::size_t row = cell / pc::screen_columns;
        if (row == 22 || row == 23) {
            EXPECT_EQ(pc::cell_attribute(prompt.video[cell]), pc::text_attribute)
                << "cell " << cell;
        } else {
            EXPECT_EQ(prompt.video[cell], page.video[cell]) << "cell " << cell;
        }
    }
    EXPECT_EQ(prompt.cursor, (pc::memory::CursorMove{23, 12}));

    EXPECT_TRUE(at_keys[1].video == page.video);
    EXPECT_EQ(at_keys[1].cursor, (pc::memory::CursorMove{24, 0}));
}

// Every search command draws the prompt before it takes its word, also when no line is read
// for it: rows 23 and 24 are written by the prompt and once more by the redraw.
struct PromptDrawing {
    const char* name;
    std::string before;   // what the commands before it left behind
    std::string command;  // the search command, with its line when one is read
};

class SearchCommandDraws : public testing::TestWithParam<PromptDrawing> {};

TEST_P(SearchCommandDraws, ThePromptAndThenThePage) {
    const auto writes = trace::cell_writes("Zeile eins\r\nzweite Zeile\r\n",
                                           GetParam().before + GetParam().command);
    pc::memory::Video expected = trace::redraw_writes();
    for (int cell = 22 * pc::screen_columns; cell < 24 * pc::screen_columns; ++cell)
        ++expected[static_cast<std::size_t>(cell)];
    EXPECT_TRUE(trace::written_as(writes.back(), expected));
}

INSTANTIATE_TEST_SUITE_P(Commands, SearchCommandDraws,
                         testing::Values(PromptDrawing{"reading_a_line", "", search("Zeile")},
                                         PromptDrawing{"with_a_word_left_on_the_line",
                                                       search("eins zweite"), "s"},
                                         PromptDrawing{"after_the_input_ended", "s\x1a", "s"}),
                         named_cases::by_name);

}  // namespace
