// One fuzz input is one whole run of the viewer on the in-memory machine: start-up, the command
// loop over the scripted keys and prompt lines, and the exit. AddressSanitizer watches the text
// buffer past text_end; the checks at every key read hold the state to its invariants.
#include <sanitizer/asan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "navigation/navigation.h"
#include "pc/memory/memory_machine.h"
#include "plain_search.h"
#include "viewer/view_state.h"
#include "viewer/viewer.h"

namespace {

using pc::memory::machine;

// Enough for every path through the commands, few enough that one run stays quick: a search
// that finds nothing in 50000 bytes with a long term costs tens of milliseconds here.
constexpr int key_limit = 512;
constexpr int prompt_line_limit = 32;

constexpr char status_bar[] =
    " Zeile: 1      Filename: LORIMAND.TXT             \x18 \x19 PGUP PGDOWN HOME END  ESC ";

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "lorimand_fuzz: %s\n", what);
    std::abort();
}

struct Watch {
    int keys = 0;
    const uint8_t* poisoned_from = nullptr;
    const uint8_t* poisoned_to = nullptr;
};

Watch watch;

// From here on the bytes after the text are off limits: any look at them is a fault.
void poison_after_text() {
    const uint8_t* const buffer_end = machine.text_buffer.get() + machine.text_buffer_size;
    require(view.text_end <= buffer_end, "text_end beyond the buffer");
    watch.poisoned_from = view.text_end;
    watch.poisoned_to = buffer_end;
    ASAN_POISON_MEMORY_REGION(watch.poisoned_from,
                              static_cast<std::size_t>(buffer_end - view.text_end));
}

void unpoison() {
    if (watch.poisoned_from == nullptr) return;
    ASAN_UNPOISON_MEMORY_REGION(watch.poisoned_from,
                                static_cast<std::size_t>(watch.poisoned_to - watch.poisoned_from));
    watch.poisoned_from = watch.poisoned_to = nullptr;
}

std::string decimal(int16_t number) {
    return std::to_string(number);
}

void check_status_bar() {
    const std::string number = decimal(view.top_line).substr(0, 5);
    for (int column = 1; column <= 80; ++column) {
        const uint16_t cell = machine.cell(25, column);
        char expected = status_bar[column - 1];
        if (column >= 9 && column <= 13) {
            const std::size_t at = static_cast<std::size_t>(column - 9);
            expected = at < number.size() ? number[at] : ' ';
        }
        require(cell == (0x7000 | static_cast<uint8_t>(expected)),
                "row 25 differs from the status bar");
    }
}

void check_state() {
    require(view.text_begin == machine.text_buffer.get(), "text_begin moved");
    require(view.text_end - view.text_begin <= 50000, "text longer than 50000 bytes");
    require(view.text_begin <= view.page_top && view.page_top <= view.text_end,
            "page_top outside the text");
    require(view.search_pos == nullptr ||
                (view.text_begin <= view.search_pos && view.search_pos <= view.text_end),
            "search_pos outside the text");
    require(machine.cursor().row == 24 && machine.cursor().column == 0,
            "cursor not at the start of row 25 between commands");
    bool text_attributes = true;
    for (std::size_t cell = 0; cell < 24 * 80; ++cell)
        text_attributes &= (machine.video[cell] >> 8) == 0x07;
    require(text_attributes, "a text row cell not in attribute 07h");
    check_status_bar();
}

// A term of up to three bytes of the text near the page's top, which the text then holds at
// least once, chosen anew at every key.
std::string nearby_term() {
    const uint8_t* from = view.page_top + (watch.keys / 4) % 8;
    std::string term;
    for (; from < view.text_end && term.size() < static_cast<std::size_t>(watch.keys % 4); ++from) {
        if (*from == 0) break;
        term += static_cast<char>(*from);
    }
    return term;
}

// The core's scan, which skips from one place where the term's first byte or a CR stands to
// the next, must end as the plain scan of one position at a time does; the view is put back.
void check_scan_against_plain_scan() {
    const ViewState before = view;
    if (view.search_pos == nullptr) view.search_pos = view.page_top;
    const std::string term = nearby_term();
    ViewState expected = view;
    plain::find_next(expected, term.c_str());
    find_next(term.c_str());
    require(view.search_pos == expected.search_pos && view.search_found == expected.search_found &&
                view.page_top == expected.page_top && view.top_line == expected.top_line,
            "find_next ends otherwise than the plain scan");
    view = before;
}

void before_key() {
    if (watch.keys == 0) poison_after_text();
    check_state();
    check_scan_against_plain_scan();
    // Past a limit the input runs dry, and the machine answers every key read with ESC.
    if (++watch.keys > key_limit || machine.line_reads >= prompt_line_limit) {
        machine.input_pos = machine.input.size();
    }
}

bool is_start_up_message(const std::string& text) {
    return text == "Datei LORIMAND.TXT nicht gefunden" ||
           text == " Angegebene Datei ist zu lang (>50000 Zeichen)" ||
           text == "Zu wenig freier Speicher";
}

void check_exit(uint8_t code) {
    if (code == 1) {
        require(is_start_up_message(machine.standard_output), "exit code 1 without its message");
        require(watch.keys == 0, "exit code 1 after the command loop began");
        return;
    }
    require(code == 0, "exit code neither 0 nor 1");
    require(machine.standard_output.empty(), "output on a normal run");
    require(machine.scrolls.size() == 1, "the exit does not scroll once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::Run run = fuzz::decode(data, size);
    pc::memory::reset();
    watch = Watch{};
    machine.document = run.document;
    machine.reported_length = run.reported_length;
    machine.fail_allocation = run.fail_allocation;
    machine.input = run.input;
    machine.before_key = before_key;
    const uint8_t code = pc::memory::run();
    unpoison();
    check_exit(code);
    return 0;
}
