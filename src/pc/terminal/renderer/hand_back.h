#pragma once
// How the terminal is handed back when the viewer ends by Ctrl-C or by a signal: plain work on
// frame bytes, shared by the program and its signal handlers, which may do nothing more.
#include <cstddef>

#include "pc/terminal/renderer/screen.h"

namespace pc::terminal {

// Where the glyph, control sequence or control byte that byte `at` of a frame belongs to ends:
// `at` itself when one starts there. A frame is whole glyphs and sequences, so that a frame cut
// at `at` is mended by the bytes from `at` to there.
std::size_t unit_end(const char* bytes, std::size_t length, std::size_t at);

// The terminal's own colours, then a line end below the last row the viewer shows, so that the
// shell starts at column 1 of a blank row (when that row is the terminal's last, the terminal
// scrolls up by one), and the cursor shown. `cursor` is where the terminal's cursor stands,
// unknown_position when that is not known.
void append_line_end(FrameBuffer& out, Position cursor, TerminalSize size, bool no_line_controls);

}  // namespace pc::terminal
