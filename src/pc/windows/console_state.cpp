#include "pc/windows/console_state.h"

namespace pc::windows {

ConsoleState con;

}  // namespace pc::windows
