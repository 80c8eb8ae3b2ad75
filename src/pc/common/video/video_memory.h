#pragma once
// Video memory as the machines that keep the PC's screen in their own memory hold it (the
// terminal, the Windows console, the web page), with what the video BIOS keeps beside it. Their
// four video and BIOS functions are written once over it (video_memory.cpp); each machine shows
// the cells in its own way at the next wait for a key.
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc {

struct VideoMemory {
    Position cursor;     // the BIOS cursor
    bool cursor_placed;  // the program has set the cursor: a message then lands there
    int scrolled;        // rows the whole screen has scrolled up, at most a screen's height
    // The whole of video memory's segment, so that a cell written at any offset lands inside
    // it without a test; the screen is its first screen_cells cells.
    uint16_t cells[video_segment_cells];
};

// Zero-initialised, as every static is; clang-tidy takes it for dynamically initialised when it
// reads the header for the wasm target.
extern VideoMemory video_memory;  // NOLINT(bugprone-dynamic-static-initializers)

}  // namespace pc
