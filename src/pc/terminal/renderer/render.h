#pragma once
// Turns what the terminal shows into what video memory holds, as terminal output.
#include "pc/terminal/renderer/row_map.h"

namespace pc::terminal {

// Appends to `out` the bytes that bring the terminal from `front` to the rows of `video` that
// `map` puts on it, with the cursor at `cursor` (a place on the screen), and updates `front` to
// match. Nothing is appended when the terminal already shows it. The first frame, and the first
// after a resize or a stop, clears the terminal and sends every cell.
void render_frame(Front& front, const uint16_t* video, Position cursor, const RowMap& map,
                  FrameBuffer& out);

// What the last frame before the exit adds: the terminal's own colours and a visible cursor.
// A terminal smaller than the screen, after the exit's scroll, also gets the row the cursor
// stands on, its last, in its own colours: the shell's prompt goes there.
void append_leaving(FrameBuffer& out, const RowMap& map);

// A cursor move alone, for text that goes to the terminal by another way (standard output).
void append_cursor_move(Front& front, Position cursor, FrameBuffer& out);

}  // namespace pc::terminal
