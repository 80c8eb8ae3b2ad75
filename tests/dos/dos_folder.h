#pragma once
// A DOS test run's folder, DOSBox's drive C:, and what DOS leaves in it: the pieces that every
// way of running LORIMAND.COM in DOSBox shares.
#include <filesystem>
#include <string>

#include "case_file.h"

namespace dos {

void write_file(const std::filesystem::path& path, const std::string& bytes);

// Empty when there is no such file.
std::string read_file(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder.
std::filesystem::path make_folder();

// Fast, silent, the keyboard left as the BIOS gives it, and RUN.BAT run from drive C:, the
// folder. With -conf given DOSBox writes nothing to the home folder.
std::string configuration(const std::filesystem::path& folder);

void copy_program(const char* from, const std::filesystem::path& folder, const char* name);

// Batch lines that tell the exit code of the program run just before them. DOS opens the
// redirection of an IF line whether or not the condition holds, so each level has its own file
// and is judged by its content.
std::string exit_code_lines();

// What those lines tell: 0, 1 or 130, -1 for any other.
int exit_code(const std::filesystem::path& folder);

// The screen and cursor of a dump as SCREEN.COM and SNAP.COM write it, `at` bytes into `dump`,
// into `outcome` as the memory runner gives them: cursor 0 0 when the cursor is where
// screen_fill.h put it, no screen when every cell is still the fill.
void read_dump(const std::string& dump, std::size_t at, cases::Case& outcome);

}  // namespace dos
