#pragma once
// Runs the program on the in-memory machine and records ViewState at every key read, so that a
// test can follow a script of keys step by step.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "keys.h"
#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

namespace trace {

// ViewState as offsets into the text: -1 for a search position not yet set.
struct Step {
    std::ptrdiff_t page_top;
    int16_t top_line;
    std::ptrdiff_t search_pos;
    int16_t search_found;
    bool operator==(const Step&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << "{page_top " << s.page_top << ", top_line " << s.top_line << ", search_pos "
               << s.search_pos << ", found " << s.search_found << "}";
}

inline Step now() {
    return {view.page_top - view.text_begin, view.top_line,
            view.search_pos ? view.search_pos - view.text_begin : -1, view.search_found};
}

// What take() gives before each key read that starts a command: the first is taken after
// start-up.
template <class Take>
auto record(const std::string& document, const std::string& input, Take take) {
    pc::memory::reset();
    pc::memory::machine.document = document;
    pc::memory::machine.input = input;
    std::vector<decltype(take())> steps;
    // A scan code after 00h is the second half of one key: no command ran in between.
    bool scan_code_next = false;
    pc::memory::machine.before_key = [&steps, &scan_code_next, &take] {
        const auto& m = pc::memory::machine;
        const bool extended = m.input_pos < m.input.size() &&
                              static_cast<uint8_t>(m.input[m.input_pos]) == pc::extended_key;
        if (scan_code_next) {
            scan_code_next = false;
            return;
        }
        steps.push_back(take());
        scan_code_next = extended;
    };
    pc::memory::run();
    return steps;
}

// The states before each key read: the first is the state after start-up.
inline std::vector<Step> run(const std::string& document, const std::string& input) {
    return record(document, input, now);
}

// How often each cell was written from one key read that starts a command to the next: the
// first entry holds start-up's drawing, each further one a command's with the redraw after it.
inline std::vector<pc::memory::Video> cell_writes(const std::string& document,
                                                  const std::string& input) {
    return record(document, input, [] {
        return std::exchange(pc::memory::machine.cell_writes, pc::memory::Video{});
    });
}

// One redraw's writes: every cell of the text rows and of the line-number field, once.
inline pc::memory::Video redraw_writes() {
    pc::memory::Video writes{};
    for (int cell = 0; cell < pc::text_rows * pc::screen_columns; ++cell) writes[cell] = 1;
    for (int column = 9; column <= 13; ++column)
        writes[(pc::status_row - 1) * pc::screen_columns + column - 1] = 1;
    return writes;
}

// The cells written other than expected, by row and column from 1.
inline testing::AssertionResult written_as(const pc::memory::Video& seen,
                                           const pc::memory::Video& expected) {
    std::ostringstream wrong;
    for (std::size_t cell = 0; cell < seen.size(); ++cell) {
        if (seen[cell] == expected[cell]) continue;
        wrong << "row " << cell / pc::screen_columns + 1 << " column "
              << cell % pc::screen_columns + 1 << " written " << seen[cell] << " times, not "
              << expected[cell] << "\n";
    }
    if (wrong.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong.str();
}

using keys::down, keys::end, keys::home, keys::page_down, keys::page_up, keys::up;

}  // namespace trace
