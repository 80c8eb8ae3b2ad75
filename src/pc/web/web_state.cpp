#include "pc/web/web_state.h"

namespace pc::web {

WebState machine;

}  // namespace pc::web
