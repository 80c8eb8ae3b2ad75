#include "console/console.h"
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
constexpr char prompt[] =
    "Suche nach:                                                                     ";
static_assert(sizeof prompt == pc::screen_columns + 1);

uint16_t term_length(const char* term) {
    uint16_t length = 0;
    while (term[length] != 0) ++length;
    return length;
}

bool occurs_at(const uint8_t* p, const char* term, uint16_t length) {
    if (view.text_end - p < length) return false;
    for (uint16_t i = 0; i < length; ++i) {
        if (p[i] != static_cast<uint8_t>(term[i])) return false;
    }
    return true;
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

void find_next(const char* term) {
    const uint16_t length = term_length(term);
    const uint8_t* const start = view.search_pos;
    const uint8_t* const begin = view.text_begin;
    const uint8_t* const end = view.text_end;
    const uint8_t* p = start;
    if (p == end) {
        view.top_line = 1;
        p = begin;
        if (p == start) return not_found(start);
    }
    for (;;) {
        if (occurs_at(p, term, length)) return found_at(p, start);
        ++p;
        if (p == end && start != end) {
            view.top_line = 1;
            p = begin;
        } else if (p < end && *p == carriage_return) {
            view.top_line = wrapped_add(view.top_line, 1);
        }
        if (p == start) return not_found(start);
    }
}

void search_command(char* term) {
    set_video_pos(cell_offset(rule_row, 1));
    put_string(rule.text, pc::text_attribute);
    set_video_pos(cell_offset(prompt_row, 1));
    put_string(prompt, pc::text_attribute);
    set_cursor(echo_column, prompt_row);
    read_word(term, search_term_size);
    set_cursor(1, pc::status_row);
    view.search_pos = view.page_top;
    find_next(term);
}

void repeat_command(const char* term) {
    if (view.search_found != 0) find_next(term);
}
