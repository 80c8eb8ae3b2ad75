#pragma once
// An in-memory PC for tests: video memory to read back, a document to load, one standard input
// that keys and prompt lines are taken from, and a record of what the program asked of the BIOS
// and DOS. The end of the process comes back to the test as the exception Exited.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/common/input/ctrl_c.h"
#include "pc/pc_facts.h"

namespace pc::memory {

struct Exited {
    uint8_t code;
};

// The exit code of a console run whose keys ran out while a line was being typed: a code the
// program never gives.
constexpr uint8_t keys_ran_out = 255;

struct CursorMove {
    uint8_t row;
    uint8_t column;
    bool operator==(const CursorMove&) const = default;
};

struct Scroll {
    uint8_t lines, attribute, top, left, bottom, right;
    bool operator==(const Scroll&) const = default;
};

using Video = std::array<uint16_t, screen_cells>;

// The characters of one row (from 1), trailing blanks kept.
std::string row_text(const Video& video, int row);

// What the screen shows: its cells and where the cursor stands.
struct Screen {
    Video video;
    CursorMove cursor;
};

struct Machine {
    // What the program finds.
    std::optional<std::string> document;     // nullopt: no LORIMAND.TXT
    std::optional<int32_t> reported_length;  // what the length query says, if not the size
    bool fail_allocation = false;
    std::string input;  // standard input: key codes and prompt lines, as DOS would give them
    std::size_t input_pos = 0;
    // Standard input is the keyboard, not a file: the bytes of `input` are typed keys, a line
    // is typed and edited at the cursor, and Ctrl-C ends the run.
    bool console = false;
    ConsoleCodes console_codes{};
    bool escape_past_end = false;      // the one ESC given once the keys have run out
    std::function<void()> before_key;  // called at every key read, before the key is taken

    // What the program did.
    Video video{};
    Video cell_writes{};  // how often each cell was written; a test may set it back to zero
    std::vector<Screen> at_line_reads;  // the screen as each line read found it
    std::vector<CursorMove> cursor_moves;
    std::vector<Scroll> scrolls;
    std::string standard_output;
    std::vector<std::string> opened;
    int key_reads = 0;
    int line_reads = 0;
    std::unique_ptr<uint8_t[]> text_buffer;
    std::size_t text_buffer_size = 0;
    bool file_open = false;
    std::size_t document_pos = 0;

    CursorMove cursor() const {
        return cursor_moves.empty() ? CursorMove{0, 0} : cursor_moves.back();
    }
    uint16_t cell(int row, int column) const {
        return video[static_cast<std::size_t>((row - 1) * screen_columns + column - 1)];
    }
    std::string row_text(int row) const { return memory::row_text(video, row); }
};

extern Machine machine;

// A fresh machine and a fresh process: ViewState and every other static of the program zeroed.
void reset();

// Runs the program until it ends and gives its exit code.
uint8_t run();

}  // namespace pc::memory
