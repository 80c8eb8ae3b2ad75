// LORIMAND.COM typed into by hand at DOSBox's console: real key presses, and the screens they
// leave, each compared with what the in-memory machine shows for the same keys at the console.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "keys.h"
#include "memory_run.h"
#include "named_cases.h"
#include "same_outcome.h"
#include "typed_run.h"

namespace {

using dos::Press;
using dos::snapshot;

const Press enter{"Return", "\r"};
const Press backspace{"BackSpace", "\b"};
const Press escape{"Escape", keys::escape};
const Press ctrl_z{"ctrl+z", "\x1a"};
const Press ctrl_c{"ctrl+c", keys::ctrl_c};
const Press down{"Down", keys::down};
const Press up{"Up", keys::up};
const Press page_down{"Next", keys::page_down};
const Press page_up{"Prior", keys::page_up};
const Press home{"Home", keys::home};
const Press end{"End", keys::end};
const Press left{"Left", keys::extended(pc::scan_left)};
const Press right{"Right", keys::extended(pc::scan_right)};
const Press insert{"Insert", keys::extended(pc::scan_insert)};
const Press del{"Delete", keys::extended(pc::scan_delete)};
const Press f1{"F1", keys::extended(pc::scan_f1)};
const Press f2{"F2", keys::extended(pc::scan_f2)};
const Press f3{"F3", keys::extended(pc::scan_f3)};
const Press f4{"F4", keys::extended(pc::scan_f4)};
const Press f5{"F5", keys::extended(pc::scan_f5)};

// The keys of a text of letters and blanks, as a US keyboard types them.
std::vector<Press> text(const std::string& letters) {
    std::vector<Press> presses;
    for (const char letter : letters) {
        const std::string name = letter == ' ' ? "space" : std::string(1, letter);
        presses.push_back({name, std::string(1, letter)});
    }
    return presses;
}

struct Script {
    std::vector<Press> presses;

    Script& operator<<(const Press& press) {
        presses.push_back(press);
        return *this;
    }
    Script& operator<<(const std::vector<Press>& more) {
        presses.insert(presses.end(), more.begin(), more.end());
        return *this;
    }
};

struct TypedCase {
    const char* name;
    Script script;
    // Row 24 at some snapshots (counted from 0): the prompt and what its line shows.
    std::vector<std::pair<std::size_t, std::string>> echoes{};
};

using named_cases::PrintTo;

std::string sample_document() {
    std::ifstream in(LORIMAND_SAMPLE_DOCUMENT, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The keys as DOS gives them, and where in them each snapshot is taken.
cases::Case memory_input(const TypedCase& c, std::vector<std::size_t>& snapshots) {
    cases::Case input;
    input.name = c.name;
    input.document = sample_document();
    for (const Press& press : c.script.presses) {
        if (press.codes.empty()) snapshots.push_back(input.keys.size());
        input.keys += press.codes;
    }
    return input;
}

class Typed : public testing::TestWithParam<TypedCase> {};

TEST_P(Typed, DosConsoleShowsWhatTheMemoryMachineShows) {
    std::vector<std::size_t> snapshot_at;
    const cases::Case input = memory_input(GetParam(), snapshot_at);
    const cases::TypedRun expected = cases::run_typed_on_memory_machine(input, snapshot_at);
    for (const auto& [at, echo] : GetParam().echoes) {
        ASSERT_LT(at, expected.snapshots.size());
        const std::string row_24 = "Suche nach: " + echo;
        EXPECT_EQ(expected.snapshots[at].glyphs[23],
                  row_24 + std::string(pc::screen_columns - row_24.size(), ' '))
            << "snapshot " << at;
    }
    const std::string xvfb_log = (std::filesystem::temp_directory_path() /
                                  ("lorimand-xvfb-" + std::to_string(getpid()) + ".log"))
                                     .string();
    std::optional<dos::XDisplay> display;
    try {
        display.emplace(xvfb_log);
    } catch (const dos::NoDisplay& no_display) {
        GTEST_SKIP() << no_display.what();
    }
    std::filesystem::remove(xvfb_log);
    const dos::TypedRun run = dos::type_into_dosbox(input, GetParam().script.presses, *display);
    std::printf("DOSBox ran %.2f s after %d start(s)\n", run.seconds, run.starts);
    ASSERT_EQ(run.snapshots.size(), expected.snapshots.size());
    for (std::size_t i = 0; i < run.snapshots.size(); ++i) {
        SCOPED_TRACE("snapshot " + std::to_string(i + 1));
        dos::expect_same(expected.snapshots[i], run.snapshots[i]);
    }
    SCOPED_TRACE("after the end");
    dos::expect_same(expected.outcome, run.outcome);
    if (HasFailure()) {
        std::printf("the run's files: %s\n", run.folder.string().c_str());
    } else {
        std::filesystem::remove_all(run.folder);
    }
}

// Snapshots along a long word: before the echo reaches the end of the row, at it, past it, at
// the longest line and beyond it.
Script ninety_letters() {
    Script script;
    script << text("s");
    for (int i = 1; i <= 90; ++i) {
        script << text(std::string(1, static_cast<char>('a' + i % 26)));
        if (i == 30 || i == 67 || i == 68 || i == 79 || i == 90) script << snapshot;
    }
    return script << enter << snapshot << escape;
}

// DOS's template keys at the prompt, after a first search has left "Wachbuch" as the line
// entered last: the echo after each key, then what the edited word finds.
Script after_a_search() {
    return Script() << text("sWachbuch") << enter << snapshot << text("s");
}

INSTANTIATE_TEST_SUITE_P(
    Template, Typed,
    testing::Values(
        TypedCase{"f3_after_a_search",
                  after_a_search() << f3 << snapshot << enter << snapshot << escape,
                  {{1, "Wachbuch"}}},
        TypedCase{"f1_three_times",
                  after_a_search() << f1 << f1 << f1 << snapshot << right << snapshot << enter
                                   << snapshot << escape,
                  {{1, "Wac"}, {2, "Wach"}}},
        TypedCase{"f2_and_f4_with_a_character",
                  after_a_search() << f2 << text("b") << snapshot << f4 << text("h") << f3
                                   << snapshot << enter << snapshot << escape,
                  {{1, "Wach"}, {2, "Wachh"}}},
        TypedCase{"del_then_f3",
                  after_a_search() << del << f3 << snapshot << enter << snapshot << escape,
                  {{1, "achbuch"}}},
        TypedCase{"ins_then_a_letter_then_f3",
                  after_a_search() << f1 << insert << text("x") << snapshot << f3 << snapshot
                                   << enter << snapshot << escape,
                  {{1, "Wx"}, {2, "Wxachbuch"}}},
        TypedCase{"left_after_f3",
                  after_a_search() << f3 << left << left << snapshot << enter << snapshot << escape,
                  {{1, "Wachbu"}}},
        TypedCase{"f5_makes_the_line_the_template",
                  after_a_search() << text("Boot") << f5 << snapshot << f3 << snapshot << enter
                                   << snapshot << escape,
                  {{1, ""}, {2, "Boot"}}},
        TypedCase{"up_recalls_the_last_line",
                  after_a_search()
                      << text("Insel") << up << snapshot << enter << snapshot << escape,
                  {{1, "Wachbuch"}}},
        TypedCase{"ctrl_z_after_a_word_then_more",
                  after_a_search() << text("Boot") << ctrl_z << text("xy") << snapshot << enter
                                   << snapshot << text("s") << snapshot << escape,
                  {{1, "Boot^Zxy"}}}),
    named_cases::by_name);

INSTANTIATE_TEST_SUITE_P(
    Keys, Typed,
    testing::Values(
        TypedCase{"search_typed_and_found", Script() << snapshot << text("s") << snapshot
                                                     << text("Wachbuch") << snapshot << enter
                                                     << snapshot << escape},
        TypedCase{"backspace_over_a_typo", Script() << text("sWachbux") << snapshot << backspace
                                                    << snapshot << text("ch") << enter << snapshot
                                                    << escape},
        TypedCase{"backspace_at_the_prompts_start", Script() << text("s") << backspace << backspace
                                                             << snapshot << text("Boot") << snapshot
                                                             << enter << snapshot << escape},
        TypedCase{"escape_at_the_prompt_then_a_word", Script() << text("sInsel") << snapshot
                                                               << escape << snapshot << text("Boot")
                                                               << enter << snapshot << escape},
        TypedCase{"ninety_letter_word", ninety_letters()},
        TypedCase{"l_after_a_typed_search", Script()
                                                << text("sZeile") << enter << snapshot << text("l")
                                                << snapshot << text("l") << snapshot << escape},
        TypedCase{"ctrl_z_then_enter", Script()
                                           << text("sZei") << snapshot << ctrl_z << snapshot
                                           << enter << snapshot << text("s") << snapshot << escape},
        TypedCase{"moves", Script() << page_down << snapshot << page_down << down << snapshot << up
                                    << snapshot << end << snapshot << page_up << snapshot << home
                                    << snapshot << escape},
        TypedCase{"exit_screen", Script() << page_down << down << escape},
        TypedCase{"ctrl_c_while_viewing", Script() << down << ctrl_c},
        TypedCase{"ctrl_c_at_the_prompt", Script() << text("sZei") << snapshot << ctrl_c}),
    named_cases::by_name);

}  // namespace
