#include "navigation/navigation.h"
#include "viewer/view_state.h"

namespace {
constexpr uint8_t line_feed = 0x0A;
}

const uint8_t* line_start(const uint8_t* q) {
    for (const uint8_t* k = q; k > view.text_begin; --k) {
        if (*k == line_feed) return k + 1;
    }
    return view.text_begin;
}
