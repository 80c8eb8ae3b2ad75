#include "memory_run.h"

#include <algorithm>

#include "pc/memory/memory_machine.h"

namespace cases {

Case run_on_memory_machine(const Case& input) {
    using pc::memory::machine;
    pc::memory::reset();
    machine.document = input.document;
    machine.input = input.keys;
    Case outcome = input;
    outcome.exit_code = pc::memory::run();
    outcome.standard_output.reset();
    if (!machine.standard_output.empty()) outcome.standard_output = machine.standard_output;
    outcome.cursor_row = 0;
    outcome.cursor_column = 0;
    if (!machine.cursor_moves.empty()) {
        outcome.cursor_row = machine.cursor().row + 1;
        outcome.cursor_column = machine.cursor().column + 1;
    }
    outcome.has_screen = std::any_of(machine.video.begin(), machine.video.end(),
                                     [](uint16_t cell) { return cell != 0; });
    for (int row = 0; row < 25; ++row) {
        const uint16_t* cells = machine.video.data() + row * 80;
        outcome.glyphs[static_cast<std::size_t>(row)] = outcome.has_screen ? glyph_row(cells) : "";
        outcome.attributes[static_cast<std::size_t>(row)] =
            outcome.has_screen ? attribute_row(cells) : "";
    }
    return outcome;
}

}  // namespace cases
