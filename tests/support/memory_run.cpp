#include "memory_run.h"

#include <algorithm>

#include "pc/memory/memory_machine.h"

namespace cases {

namespace {

using pc::memory::machine;

// The screen and the cursor as the machine has them now.
void take_screen(Case& outcome) {
    outcome.cursor_row = 0;
    outcome.cursor_column = 0;
    if (!machine.cursor_moves.empty()) {
        outcome.cursor_row = machine.cursor().row + 1;
        outcome.cursor_column = machine.cursor().column + 1;
    }
    outcome.has_screen = std::any_of(machine.video.begin(), machine.video.end(),
                                     [](uint16_t cell) { return cell != 0; });
    for (int row = 0; row < pc::screen_rows; ++row) {
        const uint16_t* cells = machine.video.data() + row * pc::screen_columns;
        outcome.glyphs[static_cast<std::size_t>(row)] = outcome.has_screen ? glyph_row(cells) : "";
        outcome.attributes[static_cast<std::size_t>(row)] =
            outcome.has_screen ? attribute_row(cells) : "";
    }
}

Case run_prepared(const Case& input) {
    machine.document = input.document;
    machine.input = input.keys;
    Case outcome = input;
    outcome.exit_code = pc::memory::run();
    outcome.standard_output.reset();
    if (!machine.standard_output.empty()) outcome.standard_output = machine.standard_output;
    take_screen(outcome);
    return outcome;
}

}  // namespace

Case run_on_memory_machine(const Case& input) {
    if (input.typed) return run_typed_on_memory_machine(input, {}).outcome;
    pc::memory::reset();
    return run_prepared(input);
}

TypedRun run_typed_on_memory_machine(const Case& input,
                                     const std::vector<std::size_t>& snapshot_before) {
    TypedRun run;
    pc::memory::reset();
    machine.console = true;
    machine.before_key = [&] {
        while (run.snapshots.size() < snapshot_before.size() &&
               snapshot_before[run.snapshots.size()] == machine.input_pos) {
            Case& snapshot = run.snapshots.emplace_back();
            snapshot.name = input.name;
            take_screen(snapshot);
        }
    };
    run.outcome = run_prepared(input);
    machine.before_key = nullptr;  // it refers to this run
    return run;
}

}  // namespace cases
