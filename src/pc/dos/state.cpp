#include "pc/dos/state.h"

namespace pc::dos {

State machine;

}  // namespace pc::dos
