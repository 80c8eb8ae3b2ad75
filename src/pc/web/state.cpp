#include "pc/web/state.h"

namespace pc::web {

State machine;

}  // namespace pc::web
