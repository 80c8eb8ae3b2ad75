#pragma once
// The viewer in a console of its own without a window, as a test drives it: the console is
// made by a holder program, the test attaches to it, starts the viewer in it, types into it
// and reads its cells and cursor back once the viewer has ended.
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc_facts.h"

namespace windows_tests {

enum class Input : uint8_t {
    console,  // keys typed as console input events
    file,     // standard input redirected from a file holding `keys_file`
    pipe,     // standard input a pipe that `keys_file` is written into, then closed
};

struct RunOptions {
    std::optional<std::string> document;  // LORIMAND.TXT, if there is one
    Input input = Input::console;
    std::string keys_file;
    std::vector<INPUT_RECORD> typed;  // typed once the first screen shows (at once without one)
    bool wait_for_first_screen = true;
    COORD buffer_size{80, 150};       // the console as the viewer finds it
    std::optional<DWORD> input_mode;  // the console input's mode it finds; the console's own if not
    bool output_to_console = false;   // standard output is the console, not a file
    bool detached = false;            // the viewer has no console at all
};

struct ConsoleRun {
    bool ended = false;  // false: it did not end in time and was stopped
    DWORD exit_code = 0;
    std::string standard_output;
    std::string standard_error;
    // The console's top-left 80x25 as PC cells: code page 437 byte (3Fh for a character that
    // has none) and attribute.
    std::array<uint16_t, pc::screen_cells> cells{};
    COORD cursor{};
    COORD buffer_size{};                  // after the end
    COORD buffer_size_at_first_screen{};  // while it ran
    DWORD input_mode_before = 0;
    DWORD input_mode_after = 0;
    double first_screen_ms = -1;  // from the start until the status bar showed; -1: never
};

ConsoleRun run_in_console(const RunOptions& options);

// The characters of a row (from 1) of the cells read back.
std::string row_text(const ConsoleRun& run, int row);

}  // namespace windows_tests
