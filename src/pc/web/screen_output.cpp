// The page's screen element as the PC's screen: shown whenever the program waits for a key,
// with the number of keys it has taken, so that whoever watches the page knows which key the
// screen follows.
#include "pc/common/video/video_memory.h"
#include "pc/web/calls.h"
#include "pc/web/page.h"
#include "pc/web/state.h"

namespace pc::web {

void present() {
    const std::size_t length =
        screen_markup(video_memory.cells, video_memory.cursor, machine.markup);
    page_show_screen(machine.markup, static_cast<int32_t>(length), video_memory.cursor.row + 1,
                     video_memory.cursor.column + 1, machine.keys_taken);
}

}  // namespace pc::web
