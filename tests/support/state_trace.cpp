#include "state_trace.h"

#include <ostream>

#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

namespace trace {

std::vector<Step> run(const std::string& document, const std::string& input) {
    using pc::memory::machine;
    pc::memory::reset();
    machine.document = document;
    machine.input = input;
    std::vector<Step> steps;
    bool scan_code_next = false;
    machine.before_key = [&] {
        if (!scan_code_next) {
            steps.push_back({view.page_top - view.text_begin, view.top_line, machine.row_text(25).substr(8, 5)});
        }
        // The key about to be taken decides whether the next read is a scan code.
        scan_code_next = machine.input_pos < machine.input.size() && machine.input[machine.input_pos] == 0;
    };
    pc::memory::run();
    return steps;
}

void PrintTo(const Step& step, std::ostream* out) {
    *out << "{page_top " << step.page_top << ", top_line " << step.top_line << ", field \"" << step.field << "\"}";
}

std::string field_of(int16_t number) {
    std::string text = std::to_string(number).substr(0, 5);
    return text + std::string(5 - text.size(), ' ');
}

}  // namespace trace
