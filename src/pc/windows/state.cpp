#include "pc/windows/state.h"

namespace pc::windows {

State machine;

}  // namespace pc::windows
