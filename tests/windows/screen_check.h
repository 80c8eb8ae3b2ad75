#pragma once
// What a console run is held to: the screen and cursor of a case, cell by cell.
#include "case_file.h"
#include "console_run.h"

namespace windows_tests {

// The glyphs and attributes of all 25 rows and the cursor (from 1) match the case's.
void expect_screen(const ConsoleRun& run, const cases::Case& expected);

// How many cells from row `first_row` (from 1) on differ from what a fresh console holds: blanks
// in light grey on black.
int touched_cells(const ConsoleRun& run, int first_row);

}  // namespace windows_tests
