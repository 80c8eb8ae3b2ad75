#pragma once
// The page position and line number as each command finds them, for tests of long runs of
// moves: what the status bar's number field shows with them.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace trace {

struct Step {
    std::ptrdiff_t page_top;  // from text_begin
    int16_t top_line;
    std::string field;  // row 25, columns 9-13
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* out);

// Runs the document with the input on a fresh in-memory machine and gives one Step for every
// key read that starts a command (not the scan code after 00h), the first one included.
std::vector<Step> run(const std::string& document, const std::string& input);

// The field as the line number should show in it: its first five characters, blank-padded.
std::string field_of(int16_t number);

}  // namespace trace
