#pragma once
// What the end-to-end tests share: the reference outcome from the in-memory machine, and
// comparisons of the emulator's screen and the terminal's modes with what they must be.
#include <gtest/gtest.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "case_file.h"
#include "emulator.h"
#include "pty_session.h"

namespace e2e {

// Why no stand-in can be preloaded in front of this viewer's calls, or nothing when one can.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* no_preloading =
    "a viewer built with AddressSanitizer must have its runtime loaded first, and that runtime "
    "brings its own malloc: the preloaded stand-ins cannot go in front";
#elif defined(LORIMAND_STATIC_VIEWER)
constexpr const char* no_preloading =
    "a statically linked viewer has no dynamic loader: nothing can be preloaded into it";
#else
constexpr const char* no_preloading = nullptr;
#endif

// What the in-memory machine shows for a document and its input as DOS gives it.
cases::Case reference(const std::optional<std::string>& document, const std::string& dos_keys);

// What the in-memory machine shows while it waits for a key after all of dos_keys: the screen
// a terminal shows once those keys have been typed.
cases::Case waiting_screen(const std::optional<std::string>& document, const std::string& dos_keys);

// The same screen with the search prompt on rows 23 and 24, `typed` (glyphs) echoed after it
// and the cursor at `cursor_column` (from 1) of row 24.
cases::Case prompt_screen(cases::Case screen, const std::string& typed, int cursor_column);

// Every cell's glyph and colours, and the cursor, against a case's outcome.
testing::AssertionResult shows(const Emulator& screen, const cases::Case& expected);

// Every field of the modes.
testing::AssertionResult same_modes(const termios& seen, const termios& expected);

// The terminal's modes as they were, its own colours and a visible cursor: what comes next is
// drawn as the user's. Writes a glyph to the emulator to see its colours.
testing::AssertionResult terminal_handed_back(Session& session);

// What an ending by a signal sends last to an 80x25 terminal: its own colours, the cursor to
// column 1 of row 25, a line end that scrolls a blank row in below the screen, the cursor shown.
inline const std::string signal_ending_on_80x25 = "\x1b[0m\x1b[25H\r\n\x1b[?25h";

// The last `count` bytes of what went to the terminal.
std::string last_bytes(const std::string& output, std::size_t count);

// The raw modes the viewer runs in.
testing::AssertionResult raw_modes(const termios& seen);

// Nothing but glyphs and the viewer's few sequences went to the terminal.
testing::AssertionResult clean_output(const std::string& output);

int glyph_count(const std::string& glyphs);

// The first `count` glyphs of a row of glyphs.
std::string first_glyphs(const std::string& row, int count);

// The rows of the screen (from 1) that a terminal of `terminal_rows` shows, top to bottom: all
// 25 on one of 25 rows or more; on a smaller one `first` and the rows after it above its last
// row, and the status bar, row 25, on that.
std::vector<int> rows_shown(int terminal_rows, int first);

// The emulator shows those rows of `expected`, as much of each as fits, in their colours, and
// nothing beyond them; its cursor stands where it shows `expected`'s, or is hidden where that
// place is not shown.
testing::AssertionResult shows_rows(const Emulator& screen, const cases::Case& expected,
                                    const std::vector<int>& rows);

// Waits until the emulator shows them, then checks it.
testing::AssertionResult comes_to_show_rows(Session& session, const cases::Case& expected,
                                            const std::vector<int>& rows);

// A folder with the document and a session on it, keys typed at the terminal.
struct Viewer {
    TempFolder folder;
    std::optional<Session> session;

    explicit Viewer(const std::optional<std::string>& document, SessionOptions options = {});
    Session& operator*() { return *session; }
    Session* operator->() { return &*session; }
};

// Sixty lines of German in code page 437: umlauts, tabs, a line over 80 columns, control and
// box-drawing bytes, empty lines.
std::string sample_document();

// Waits until the emulator shows `expected`, then checks it (the check tells what differs).
testing::AssertionResult comes_to_show(Session& session, const cases::Case& expected,
                                       int timeout_ms = 3000);

}  // namespace e2e
