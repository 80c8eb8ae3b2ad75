// Searching: each script on a small text, with the whole search state after each command.
#include <gtest/gtest.h>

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

// A case prints as its name in test listings, not as a dump of its bytes.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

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

INSTANTIATE_TEST_SUITE_P(Scripts, Search, testing::ValuesIn(search_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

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

TEST(SearchPrompt, DrawsRuleAndPromptAndReadsAtColumnThirteen) {
    pc::memory::reset();
    auto& m = pc::memory::machine;
    m.document = "Zeile eins\r\n";
    m.input = "s" + std::string("eins\r\n");
    std::array<uint16_t, 2000> at_prompt{};
    std::vector<pc::memory::CursorMove> cursor_at_prompt;
    m.before_key = [&] {
        if (m.key_reads == 1) {
            at_prompt = m.video;
            cursor_at_prompt = m.cursor_moves;
        }
    };
    pc::memory::run();
    // The prompt is still on screen when the next key is read only if nothing redrew it: the
    // redraw must cover it.
    EXPECT_EQ(at_prompt[22 * 80] & 0xFF, 0x20);
    EXPECT_EQ(cursor_at_prompt.back(), (pc::memory::CursorMove{24, 0}));
    ASSERT_GE(cursor_at_prompt.size(), 3u);
    EXPECT_EQ(cursor_at_prompt[cursor_at_prompt.size() - 2], (pc::memory::CursorMove{23, 12}));
}

TEST(SearchPrompt, RowsWhileTheWordIsRead) {
    pc::memory::reset();
    auto& m = pc::memory::machine;
    m.document = "Zeile eins\r\n";
    m.input = "s";  // the input ends at the prompt: what it shows is left on screen
    std::array<uint16_t, 2000> seen{};
    m.before_key = [&] {
        if (m.key_reads == 1) seen = m.video;
    };
    pc::memory::run();
    for (int column = 0; column < 80; ++column) {
        EXPECT_EQ(seen[static_cast<std::size_t>(22 * 80 + column)], 0x0720);  // redrawn
    }
    EXPECT_EQ(m.line_reads, 1);
}

}  // namespace
