#pragma once
// What the DOS machine asks of the video BIOS beyond what the core needs.
#include "pc/pc_facts.h"

namespace pc::dos {

// Interrupt 10h, function 03h, page 0: where the cursor stands.
Position cursor_position();

}  // namespace pc::dos
