#include <cstddef>

#include "console/console.h"
#include "navigation/find_byte.h"
#include "navigation/navigation.h"
#include "viewer/view_state.h"

namespace {

using pc::carriage_return;
constexpr uint8_t double_line = 0xCD;

// The prompt's two rows are the last two text rows; the echo starts one blank after the colon.
constexpr int16_t rule_row = pc::text_rows - 1;
constexpr int16_t prompt_row = pc::text_rows;
constexpr int16_t echo_column = sizeof "Suche nach: ";

struct Rule {
    char text[pc::screen_columns + 1];
};

constexpr Rule make_rule() {
    Rule rule{};
    for (int i = 0; i < pc::screen_columns; ++i) rule.text[i] = static_cast<char>(double_line);
    return rule;
}

constexpr Rule rule = make_rule();
// The prompt row is the prompt and blanks to the end of the row.
constexpr char prompt[] = "Suche nach:";

uint16_t term_length(const char* term) {
    uint16_t length = 0;
    while (term[length] != 0) ++length;
    return length;
}

// Whether the rest of the term follows p, whose byte is the term's first: the bytes compared
// in turn while they are equal. The index counts up to 0 from below the term's end, which
// spares the loop a compare of its own.
bool rest_follows(const uint8_t* p, const char* term, uint16_t length) {
    if (view.text_end - p < length) return false;
    const uint8_t* const text_at_end = p + length;
    const auto* const term_end = reinterpret_cast<const uint8_t*>(term) + length;
    for (std::ptrdiff_t i = 1 - std::ptrdiff_t{length}; i < 0; ++i) {
        if (text_at_end[i] != term_end[i]) return false;
    }
    return true;
}

// The next place from p on, before limit, that holds `byte`. The next byte is looked at first:
// in a text where every place holds it, a call of memchr would cost more than the compare.
const uint8_t* next_of(const uint8_t* p, const uint8_t* limit, uint8_t byte) {
    if (p < limit && *p == byte) return p;
    return find_byte(p, limit, byte);
}

// Tries the places from p on, before limit, in order, and gives the first that holds an
// occurrence, or limit. Only where the term's first byte or a CR stands can an occurrence begin
// or the line count change: the scan goes from one such place to the next, line by line,
// counting each CR it steps onto. p itself is tried but not counted.
const uint8_t* scan(const uint8_t* p, const uint8_t* limit, const char* term, uint16_t length) {
    if (length == 0) return p;  // the empty term occurs everywhere
    const auto first = static_cast<uint8_t>(term[0]);
    const uint8_t* line_end = next_of(p + 1, limit, carriage_return);
    while (*p != first || !rest_follows(p, term, length)) {
        p = next_of(p + 1, line_end, first);
        if (p == line_end) {
            if (p == limit) return limit;
            view.top_line = wrapped_add(view.top_line, 1);
            line_end = next_of(p + 1, limit, carriage_return);
        }
    }
    return p;
}

void found_at(const uint8_t* p, const uint8_t* start) {
    view.search_pos = p + 1;
    view.search_found = (view.search_pos == start) ? 0 : 1;
    const uint8_t* look_from =
        (view.search_pos == view.text_end) ? view.text_end - 1 : view.search_pos;
    view.page_top = line_start(look_from);
}

void not_found(const uint8_t* start) {
    view.search_found = 0;
    view.search_pos = start;
}

}  // namespace

// From search_pos to the end of the text, then from its start back to search_pos, which is
// stepped onto last: a CR there is counted only then.
void find_next(const char* term) {
    const uint16_t length = term_length(term);
    const uint8_t* const start = view.search_pos;
    const uint8_t* const end = view.text_end;
    if (start != end) {
        const uint8_t* const found = scan(start, end, term, length);
        if (found != end) return found_at(found, start);
    }
    view.top_line = 1;
    if (view.text_begin == start) return not_found(start);
    const uint8_t* const found = scan(view.text_begin, start, term, length);
    if (found != start) return found_at(found, start);
    if (start != end && *start == carriage_return) view.top_line = wrapped_add(view.top_line, 1);
    not_found(start);
}

void search_command(char* term) {
    set_video_pos(cell_offset(rule_row, 1));
    put_string(rule.text, pc::text_attribute);
    set_video_pos(cell_offset(prompt_row, 1));
    put_run(reinterpret_cast<const uint8_t*>(prompt), sizeof prompt - 1, pc::screen_columns,
            pc::text_attribute);
    set_cursor(echo_column, prompt_row);
    read_word(term, search_term_size);
    set_cursor(1, pc::status_row);
    view.search_pos = view.page_top;
    find_next(term);
}

void repeat_command(const char* term) {
    if (view.search_found != 0) find_next(term);
}
