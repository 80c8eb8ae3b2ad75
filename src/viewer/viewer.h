#pragma once
#include <cstdint>

constexpr const char document_name[] = "LORIMAND.TXT";
constexpr uint16_t text_capacity = 50000;

// The program: loads the document, runs the command loop until ESC and ends the process
// (exit code 0, or 1 when start-up fails). It never returns.
[[noreturn]] void run_viewer();
