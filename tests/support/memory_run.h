#pragma once
#include <cstddef>
#include <vector>

#include "case_file.h"

namespace cases {

// Runs a case's document and input on the in-memory machine and gives what it ended with,
// in the form of a case (cursor 0 0 when the cursor was never moved). A typed case's keys are
// typed at its console.
Case run_on_memory_machine(const Case& input);

// The same with the input's keys typed at the console: a line is typed and edited at the
// cursor, Ctrl-C ends the run.
struct TypedRun {
    Case outcome;
    std::vector<Case> snapshots;  // the screen and cursor at each of the reads asked for
};

// `snapshot_before` holds, in order, the offsets in input.keys of the keys before whose read the
// screen is taken; an offset at the end of the keys takes the screen at the read after the last.
TypedRun run_typed_on_memory_machine(const Case& input,
                                     const std::vector<std::size_t>& snapshot_before);

}  // namespace cases
