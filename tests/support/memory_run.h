#pragma once
#include "case_file.h"

namespace cases {

// Runs a case's document and input on the in-memory machine and gives what it ended with,
// in the form of a case (cursor 0 0 when the cursor was never moved).
Case run_on_memory_machine(const Case& input);

}  // namespace cases
