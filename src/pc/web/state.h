#pragma once
// The web machine's one state: the PC's video memory and cursor, the half of an extended key
// still to be read, the end of the line input, and the document the page fetched.
#include <cstdint>

#include "pc/pc_facts.h"
#include "pc/web/screen_markup.h"

namespace pc::web {

struct State {
    // The whole of video memory's segment, so that a cell written at any offset lands inside
    // it without a test; the screen is its first 2000 cells.
    uint16_t video[video_segment_cells];
    Position cursor;  // the BIOS cursor

    uint8_t pending_scan;  // the second half of an extended key, for the next read_key
    bool scan_pending;
    uint32_t keys_taken;  // key events the program has read, shown to the page

    // The page holds the document's bytes; the reads take them in order.
    int32_t document_length;
    int32_t document_read;

    char key_name[32];  // of the key event the page asks about
    char16_t markup[longest_screen_markup];
};

// Zero-initialised, as every static is; clang-tidy takes it for dynamically initialised when it
// reads the header for the wasm target.
extern State machine;  // NOLINT(bugprone-dynamic-static-initializers)

}  // namespace pc::web
