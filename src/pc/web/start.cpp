// What the web machine sets up before the viewer runs: the screen a PC shows after a clear, shown
// at once, so that the page is never black while the document comes.
#include "pc/common/video/video_memory.h"
#include "pc/web/calls.h"

namespace pc::web {

void start_machine() {
    for (int cell = 0; cell < screen_cells; ++cell) video_memory.cells[cell] = text_blank_cell;
    video_memory.cursor = {0, 0};
    present();
}

}  // namespace pc::web
