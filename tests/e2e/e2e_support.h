#pragma once
// What the end-to-end tests share: the reference outcome from the in-memory machine, and
// comparisons of the emulator's screen and the terminal's modes with what they must be.
#include <gtest/gtest.h>
#include <termios.h>

#include <optional>
#include <string>

#include "case_file.h"
#include "emulator.h"
#include "pty_session.h"

namespace e2e {

// What the in-memory machine shows for a document and its input as DOS gives it.
cases::Case reference(const std::optional<std::string>& document, const std::string& dos_keys);

// Every cell's glyph and colours, and the cursor, against a case's outcome.
testing::AssertionResult shows(const Emulator& screen, const cases::Case& expected);

// Every field of the modes.
testing::AssertionResult same_modes(const termios& seen, const termios& expected);

// The raw modes the viewer runs in.
testing::AssertionResult raw_modes(const termios& seen);

// Nothing but glyphs and the viewer's few sequences went to the terminal.
testing::AssertionResult clean_output(const std::string& output);

std::string status_bar_glyphs();

// A folder with the document and a session on it, keys typed at the terminal.
struct Viewer {
    TempFolder folder;
    std::optional<Session> session;

    explicit Viewer(const std::optional<std::string>& document, SessionOptions options = {});
    Session& operator*() { return *session; }
    Session* operator->() { return &*session; }
};

// Document text: the lines joined with CR LF, each ended by one.
std::string crlf_lines(int count, const std::string& prefix = "Zeile ");

}  // namespace e2e
