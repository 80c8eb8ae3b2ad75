#include "pc/terminal/terminal_state.h"

namespace pc::terminal {

TerminalState term;

}  // namespace pc::terminal
