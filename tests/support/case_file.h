#pragma once
// End-to-end cases shared by every machine's runner: a document, the standard input as DOS
// gives it, and what must be seen afterwards. A case folder holds its input as `keys` (key
// codes and prompt lines, as a file or the console gives them) or as `typed` (key codes typed
// at the console, the prompt's editing keys among them, which no file gives).
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc_facts.h"

namespace cases {

struct Case {
    std::string name;
    std::optional<std::string> document;  // LORIMAND.TXT, if the case has one
    std::string keys;                     // key codes and prompt lines, ending with ESC
    // The keys are typed at a console only, each as DOS's function 08h gives it (00h and a
    // scan code for a special key), in the prompt too.
    bool typed = false;
    int exit_code = 0;
    int cursor_row = 0;  // from 1
    int cursor_column = 0;
    std::optional<std::string> standard_output;
    bool has_screen = false;
    std::array<std::string, pc::screen_rows> glyphs;      // UTF-8, 80 glyphs a row
    std::array<std::string, pc::screen_rows> attributes;  // '.' 07h, '#' 70h, 80 a row
};

// Test names and failure reports name a case instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out);

// The case in the folder dir (its expect file may be missing).
Case load_case(const std::filesystem::path& dir);

// Every case below dir, in name order.
std::vector<Case> load_cases(const std::string& dir);

// The expect file's text for a case's outcome.
std::string format_expect(const Case& outcome);

// UTF-8 glyph row and attribute row of 80 video cells (character low, attribute high).
std::string glyph_row(const uint16_t* cells);
std::string attribute_row(const uint16_t* cells);

std::string utf8(char32_t code_point);

}  // namespace cases
