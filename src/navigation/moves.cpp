#include "navigation/find_byte.h"
#include "navigation/navigation.h"
#include "pc/pc_facts.h"
#include "viewer/view_state.h"

namespace {

using pc::carriage_return;
using pc::line_feed;
constexpr int16_t page_lines = pc::text_rows - 1;  // a page keeps one line of the last in view

}  // namespace

void line_up() {
    if (view.page_top == view.text_begin) return;
    view.top_line = wrapped_add(view.top_line, -1);
    // Back over the line end before this line; from text_begin + 1 there is nothing to look at.
    view.page_top =
        (view.page_top - view.text_begin >= 2) ? line_start(view.page_top - 2) : view.text_begin;
}

void line_down() {
    const uint8_t* const end = view.text_end;
    const uint8_t* const k = find_byte(view.page_top, end, carriage_return);
    if (k == end) {
        view.page_top = end;
        return;
    }
    view.page_top = (end - k >= 2) ? k + 2 : end;
    view.top_line = wrapped_add(view.top_line, 1);
}

void page_up() {
    for (int16_t i = 0; i < page_lines; ++i) line_up();
}

void page_down() {
    for (int16_t i = 0; i < page_lines; ++i) line_down();
}

void go_home() {
    view.page_top = view.text_begin;
    view.top_line = 1;
}

void go_end() {
    const uint8_t* const end = view.text_end;
    uint16_t passed = 0;
    if (view.page_top != end) {
        for (const uint8_t* k = view.page_top + 1; k < end; ++k) {
            if (*k == line_feed) ++passed;
        }
    }
    view.top_line = wrapped_add(view.top_line, static_cast<int16_t>(passed));
    view.page_top = end;
}
