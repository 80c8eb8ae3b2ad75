#pragma once
// A planned frame turned into terminal output, in the plan's order: the clear, the shift, the
// rows, the cursor.
#include "pc/terminal/renderer/frame_plan.h"

namespace pc::terminal {

// Appends the frame that `plan` describes to `out` and updates `front` to match. `wanted` and
// `map` are what the plan was made for.
void send_plan(Front& front, const uint16_t* wanted, const FramePlan& plan, const RowMap& map,
               FrameBuffer& out);

}  // namespace pc::terminal
