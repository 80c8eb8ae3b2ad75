#pragma once
// Runs a case's document and keys through LORIMAND.COM in DOSBox, headless, in a fresh folder.
#include <filesystem>
#include <string>

#include "case_file.h"

namespace dos {

// How the batch file starts the viewer: as it is, or through LOWMEM.COM, which leaves it less
// than a 64 KB segment: 48 KB, too little for the text, or just the program's file and a little,
// too little for its data and stack, so that its start-up code gives up before the C++ code.
enum class Launch { direct, low_memory, startup_memory };

struct Run {
    cases::Case outcome;  // as the memory runner gives it: cursor 0 0 when the cursor was not
                          // moved, no screen when no cell was written; exit code -1 for any
                          // but 0, 1 and 130
    std::filesystem::path folder;  // the run's DOS drive C:, with DOSBox's log
    double seconds = 0;            // how long DOSBox ran
};

// Throws std::runtime_error when DOSBox leaves no result within its time-out.
Run run_in_dosbox(const cases::Case& input, Launch launch);

}  // namespace dos
