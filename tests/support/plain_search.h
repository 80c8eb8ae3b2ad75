#pragma once
// find_next as its rules tell it, one position at a time, on a view of its own: the measure that
// the core's faster scan must meet, in the tests and in the fuzzer.
#include <cstdint>

#include "pc/pc_facts.h"
#include "viewer/view_state.h"

namespace plain {

// The backward rule: one past the last LF after text_begin and not after q, else text_begin.
inline const uint8_t* line_start(const ViewState& v, const uint8_t* q) {
    for (const uint8_t* k = q; k > v.text_begin; --k) {
        if (*k == pc::line_feed) return k + 1;
    }
    return v.text_begin;
}

inline bool occurs_at(const ViewState& v, const uint8_t* p, const char* term) {
    for (int i = 0; term[i] != 0; ++i) {
        if (p + i >= v.text_end || p[i] != static_cast<uint8_t>(term[i])) return false;
    }
    return true;
}

inline void found_at(ViewState& v, const uint8_t* p, const uint8_t* start) {
    v.search_pos = p + 1;
    v.search_found = v.search_pos == start ? 0 : 1;
    v.page_top = line_start(v, v.search_pos == v.text_end ? v.text_end - 1 : v.search_pos);
}

inline void not_found(ViewState& v, const uint8_t* start) {
    v.search_found = 0;
    v.search_pos = start;
}

// The steps of the rules as they stand: try a position, step on by one, wrap at the end, count
// the CR stepped onto, stop back at the start.
inline void find_next(ViewState& v, const char* term) {
    const uint8_t* const start = v.search_pos;
    const uint8_t* p = start;
    if (p == v.text_end) {
        v.top_line = 1;
        p = v.text_begin;
        if (p == start) return not_found(v, start);
    }
    for (;;) {
        if (occurs_at(v, p, term)) return found_at(v, p, start);
        ++p;
        if (p == v.text_end && start != v.text_end) {
            v.top_line = 1;
            p = v.text_begin;
        } else if (p < v.text_end && *p == pc::carriage_return) {
            v.top_line = wrapped_add(v.top_line, 1);
        }
        if (p == start) return not_found(v, start);
    }
}

}  // namespace plain
