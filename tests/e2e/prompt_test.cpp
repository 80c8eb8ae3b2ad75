// The search prompt's line input on the terminal: echo at the cursor, editing, the limits of
// its field, typed umlauts, and an echo that cannot inject anything. Ctrl-C at the prompt is
// among the endings, Ctrl-Z there among the stops.
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"
#include "keys.h"

namespace e2e {
namespace {

class Prompt : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(run->wait_for_first_screen());
        first = waiting_screen(document, "");
    }

    std::string document = sample_document();
    Viewer run{document};
    cases::Case first;
};

TEST_F(Prompt, EchoesWhatIsTypedAtTheCursorAndSearchesOnEnter) {
    run->type("s");
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, "", 13)));
    run->type("Gr\xC3\xBC\xC3\x9F");  // typed in UTF-8; the document has them as 81h E1h
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, "Grüß", 17)));
    run->type("e\r");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document,
                                                   "sGr\x81\xE1"
                                                   "e\r\n")));
}

TEST_F(Prompt, BackspaceRemovesAndEscapeEmptiesTheLine) {
    run->type(
        "sabc\x7f\x7f"
        "d\x08");
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, "a", 14)));
    run->type("xyz\x1b");
    usleep(80 * 1000);  // a lone ESC
    run->type(
        "\x7f"
        "Zeile 5");
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, "Zeile 5", 20)));
    run->type("\r");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "sZeile 5\r\n")));
}

TEST_F(Prompt, ALongLineScrollsWithinRow24AndLeavesTheStatusBar) {
    std::string typed;
    for (int i = 0; i < 100; ++i) typed += static_cast<char>('a' + i % 26);
    run->type("s" + typed);
    // The last 67 characters, the cursor in column 80.
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, typed.substr(33), pc::screen_columns)));
    run->type("\r");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "s" + typed + "\r\n")));
}

TEST_F(Prompt, CharactersWithoutAPcByteAndControlKeysAreRefused) {
    run->type("s\xE2\x82\xAC\x01\x1b[A\x1b[6~x\xE2\x98\xBA");  // €, Ctrl-A, Up, PgDn, x, ☺
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, "x☺", 15)));
}

TEST_F(Prompt, ALineWithoutAWordKeepsTheFieldForTheNextLine) {
    run->type("s  \t \r");
    EXPECT_TRUE(comes_to_show(*run, prompt_screen(first, "", 13)));
    run->type("Zeile\r");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "s  \t \r\nZeile\r\n")));
}

TEST_F(Prompt, TheSecondWordOfALineIsTheNextSearchWithoutTyping) {
    run->type("s7: 12:\r");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "s7: 12:\r\n")));
    run->type("s");
    EXPECT_TRUE(comes_to_show(*run, waiting_screen(document, "s7: 12:\r\ns")));
}

TEST_F(Prompt, EchoShowsTypedEscapesAndControlsOnlyAsGlyphs) {
    // A whole string sequence is taken as a terminal's answer and dropped; after a lone ESC
    // (the line-clearing key) the same bytes are plain characters, and ESC \ is Alt+\, which
    // the prompt refuses. The glyphs of control codes come in as their code page 437 bytes and
    // go out as glyphs.
    run->type("s\x1b]0;owned\x07\x1b");
    usleep(80 * 1000);
    run->type("]0;x\x1b\\\xE2\x99\xA5\xE2\x86\x90\xE2\x97\x98\xC2\x9B");
    run->wait_for([&] { return run->screen().row_glyphs(23).find("♥←◘") != std::string::npos; });
    run->settle();
    EXPECT_TRUE(shows(run->screen(), prompt_screen(first, "]0;x♥←◘", 20)));
    EXPECT_EQ(run->screen().title(), "");
    EXPECT_EQ(run->screen().unknown_sequences(), 0);
    EXPECT_TRUE(clean_output(run->output()));
    run->type("\r\x1b");
    ASSERT_TRUE(run->wait_exit().has_value());
    EXPECT_TRUE(clean_output(run->output()));
}

}  // namespace
}  // namespace e2e
