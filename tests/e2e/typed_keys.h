#pragma once
// DOS key codes as a terminal sends them: a shared case's standard input (key codes, and the
// prompt's lines as DOS's line input reads them) turned into what a user types at a terminal.
#include <string>
#include <vector>

#include "pc/common/input/key.h"

namespace e2e {

// The terminal's bytes for the PC scan code of an extended key; empty for keys no terminal
// has (the viewer ignores those anyway).
std::string terminal_sequence(unsigned char scan_code);

// The whole input as typed: key codes become keys (00h and a scan code its sequence, a
// character its UTF-8), each line the search prompt reads becomes its characters and Enter,
// a 1Ah there Ctrl-Z. Which bytes are lines follows the viewer's reading: after 's' a line is
// typed only when no word is left over from the one before. It ends with the first ESC key.
std::string typed_input(const std::string& dos_keys);

// Keys as a terminal sends them.
std::string terminal_input(const std::vector<pc::Key>& keys);

// A 1Ah among the keys, which ends DOS's line input at the prompt: typed at a Unix terminal,
// Ctrl-Z stops the viewer instead, or does nothing.
bool ends_lines_by_ctrl_z(const std::string& dos_keys);

}  // namespace e2e
