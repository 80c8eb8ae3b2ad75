#include "navigation/navigation.h"
#include "pc/pc_facts.h"
#include "viewer/view_state.h"

const uint8_t* line_start(const uint8_t* q) {
    for (const uint8_t* k = q; k > view.text_begin; --k) {
        if (*k == pc::line_feed) return k + 1;
    }
    return view.text_begin;
}
