#include "pc/terminal/state.h"

namespace pc::terminal {

State machine;

}  // namespace pc::terminal
