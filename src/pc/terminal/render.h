#pragma once
// Turns what the terminal shows into what video memory holds, as terminal output.
#include "pc/terminal/screen.h"

namespace pc::terminal {

// Appends to `out` the bytes that bring the terminal from `front` to `video` with the cursor at
// `cursor`, and updates `front` to match. Nothing is appended when the terminal already shows
// it. The first frame, and the first after a resize or a stop, clears the terminal and sends
// every cell; a terminal smaller than the screen gets the part that fits.
void render_frame(Front& front, const uint16_t* video, Position cursor, TerminalSize size,
                  FrameBuffer& out);

// What the last frame before the exit adds: the terminal's own colours and a visible cursor.
void append_leaving(FrameBuffer& out);

// A cursor move alone, for text that goes to the terminal by another way (standard output).
void append_cursor_move(Front& front, Position cursor, FrameBuffer& out);

}  // namespace pc::terminal
