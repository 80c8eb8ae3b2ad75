// The viewer as a real DOS program in DOSBox, held to the same expectations as the in-memory
// machine: the shared cases, and what only a real PC shows (the limits of the 64 KB segment,
// DOS's file and line input, too little memory).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "case_file.h"
#include "dosbox_run.h"
#include "keys.h"
#include "memory_run.h"
#include "named_cases.h"
#include "same_outcome.h"

namespace {

// The run's folder stays for a look when the test failed.
class DosRunTest : public testing::Test {
  protected:
    void check(const cases::Case& expected, dos::Launch launch) {
        const dos::Run run = dos::run_in_dosbox(expected, launch);
        std::printf("DOSBox ran %.2f s\n", run.seconds);
        dos::expect_same(expected, run.outcome);
        if (HasFailure()) {
            std::printf("the run's files: %s\n", run.folder.string().c_str());
        } else {
            std::filesystem::remove_all(run.folder);
        }
    }
};

class SharedCase : public DosRunTest, public testing::WithParamInterface<cases::Case> {};

TEST_P(SharedCase, DosBuildShowsTheExpectedScreen) {
    check(GetParam(), dos::Launch::direct);
}

// The cases a file can give: the typed ones are typed into DOSBox by dos-typed.
std::vector<cases::Case> file_cases() {
    std::vector<cases::Case> from_files;
    for (const cases::Case& c : cases::load_cases(LORIMAND_CASES_DIR)) {
        if (!c.typed) from_files.push_back(c);
    }
    return from_files;
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedCase, testing::ValuesIn(file_cases()), named_cases::by_name);

// A document of exactly 50000 bytes in CR LF lines, whose last line ends in the word Ende
// without a line end: the text buffer then reaches up to the stack's room.
std::string full_document() {
    std::string text;
    for (int line = 1; text.size() < 49900; ++line) {
        char row[48];
        std::snprintf(row, sizeof row, "Zeile %05d: der Text bis zum Rand\r\n", line);
        text += row;
    }
    text.append(50000 - 4 - text.size(), 'x');
    return text + "Ende";
}

// A string literal with the zero bytes in it.
template <std::size_t size>
std::string bytes(const char (&text)[size]) {
    return std::string(text, size - 1);
}

struct DosOnlyCase {
    const char* name;
    std::optional<std::string> document;
    std::string keys;
};

using named_cases::PrintTo;

cases::Case as_case(const DosOnlyCase& c) {
    cases::Case input;
    input.name = c.name;
    input.document = c.document;
    input.keys = c.keys;
    return input;
}

// Expected: whatever the in-memory machine, the reference, makes of the same input.
class DosOnly : public DosRunTest, public testing::WithParamInterface<DosOnlyCase> {};

TEST_P(DosOnly, DosBuildMatchesTheMemoryMachine) {
    const cases::Case input = as_case(GetParam());
    check(cases::run_on_memory_machine(input), dos::Launch::direct);
}

const std::string two_words_text = "erste Zeile mit eins\r\nzweite\r\ndritte mit zwei\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DosOnly,
    testing::Values(
        DosOnlyCase{"too_long", full_document() + "!", keys::escape},
        DosOnlyCase{"full_document_end_and_page_up", full_document(),
                    keys::end + keys::page_up + keys::escape},
        DosOnlyCase{"full_document_search_last_word", full_document(), "sEnde\r\nl" + keys::escape},
        // Read untranslated: 1Ah, 00h, lone LF and CR stay text; only the final 1Ah goes.
        DosOnlyCase{"raw_bytes",
                    bytes("A\x1a"
                          "B\0C\nD\r\nE\r\r\nF\xe1\r\n\x1a\x1a"),
                    keys::escape},
        // The line input reads no byte past its line: the second word comes without typing,
        // and the keys after the line are still there for the key reads.
        DosOnlyCase{"two_words_on_one_line", two_words_text, "seins zwei\r\ns" + keys::escape},
        // A CR without LF stays in the line and parts two words.
        DosOnlyCase{"lone_cr_at_prompt", two_words_text, "sZeile\rzwei\r\ns" + keys::escape},
        // A line longer than the line buffer is read up to its LF and the rest dropped: the
        // 's' at its end starts no search, and the line after it is only keys.
        DosOnlyCase{"overlong_prompt_line", two_words_text,
                    "s" + std::string(200, 'z') + " s\r\nzwei\r\n" + keys::escape},
        // 1Ah at the prompt ends the line input for good; the keys after it are still keys.
        DosOnlyCase{"end_of_input_at_prompt", two_words_text,
                    "s\x1a" + keys::down + "s" + keys::down + "l" + keys::escape},
        // A file is not typed: backspace and ESC are bytes of its line, and 03h is a key.
        DosOnlyCase{"control_bytes_in_a_file", two_words_text,
                    "szwei\b\x1bzwei\r\n\x03l" + keys::escape}),
    named_cases::by_name);

// LOWMEM.COM leaves no free block above 48 KB, so DOS gives the viewer less than its segment;
// with little more than its file, the start-up code gives up before any C++ code runs. The
// message stands at row 25, column 1 either way.
struct TooLittle {
    const char* name;
    dos::Launch launch;
};

class TooLittleMemory : public DosRunTest, public testing::WithParamInterface<TooLittle> {};

TEST_P(TooLittleMemory, EndsWithItsMessageAtRow25) {
    cases::Case expected;
    expected.name = GetParam().name;
    expected.document = two_words_text;
    expected.keys = keys::escape;
    expected.exit_code = 1;
    expected.standard_output = "Zu wenig freier Speicher";
    expected.cursor_row = 25;
    expected.cursor_column = 1;
    check(expected, GetParam().launch);
}

INSTANTIATE_TEST_SUITE_P(Memory, TooLittleMemory,
                         testing::Values(TooLittle{"for_the_text", dos::Launch::low_memory},
                                         TooLittle{"for_the_stack", dos::Launch::startup_memory}),
                         named_cases::by_name);

}  // namespace
