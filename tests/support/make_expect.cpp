// Writes the expect file of each case folder named on the command line from what the in-memory
// machine shows, for a new case to be read over and committed.
#include <fstream>
#include <iostream>

#include "case_file.h"
#include "memory_run.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string dir = argv[i];
        const cases::Case input = cases::load_case(dir);
        std::ofstream(dir + "/expect") << cases::format_expect(cases::run_on_memory_machine(input));
        std::cout << dir << "\n";
    }
}
