#pragma once
// A shared case's standard input (key codes, and the prompt's lines as DOS's line input reads
// them) as the keys a user types for it, for the machines whose keys are typed.
#include <string>
#include <vector>

#include "pc/common/input/key.h"

namespace cases {

// Key codes become keys: 00h and a scan code an extended key, ESC and the other codes
// themselves. Each line the search prompt reads becomes its bytes as characters and Enter
// (CR), a 1Ah there Ctrl-Z and Enter. Which bytes are lines follows the viewer's reading: after 's'
// a line is typed only when no word is left over from the one before. It ends with the first ESC
// key; a 03h is left out, which typed would end the program.
std::vector<pc::Key> typed_keys(const std::string& dos_keys);

// Key codes as DOS's function 08h gives typed keys: 00h and a scan code an extended key, a
// byte below 20h a control key, any other a character.
std::vector<pc::Key> console_keys(const std::string& codes);

struct Case;

// A shared case's keys as typed: console_keys for a typed case, typed_keys for the others.
std::vector<pc::Key> keys_of(const Case& c);

}  // namespace cases
