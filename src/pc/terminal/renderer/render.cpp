#include "pc/terminal/renderer/render.h"

#include <cstring>

#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/frame_sender.h"
#include "pc/terminal/renderer/sequences.h"

namespace pc::terminal {

namespace {

// The largest frame: every cell with its own cursor move (8 bytes), colours (10) and a glyph of
// three bytes, with the clear, a scroll and the cursor around it.
static_assert(FrameBuffer::capacity >= screen_cells * (8 + 10 + 3) + 256);

// The rows the terminal is to show, one after the other, as video memory holds the screen's;
// blanks after them, which no row of the terminal shows.
const uint16_t* lay_out(const RowMap& map, const uint16_t* video,
                        uint16_t (&wanted)[screen_cells]) {
    for (int row = 0; row < screen_rows; ++row) {
        uint16_t* cells = wanted + row_start(row);
        if (row < map.rows) {
            std::memcpy(cells, video + row_start(screen_row(map, row)), row_bytes);
        } else {
            for (int column = 0; column < screen_columns; ++column) cells[column] = text_blank_cell;
        }
    }
    return wanted;
}

}  // namespace

// The rows wanted on the terminal are video memory's own where the terminal shows them in
// place, else laid out anew. First the plan, against what the terminal shows; then the frame,
// as the plan has it.
void render_frame(Front& front, const uint16_t* video, Position cursor, const RowMap& map,
                  FrameBuffer& out) {
    uint16_t laid_out[screen_cells];
    const uint16_t* wanted = map.in_place ? video : lay_out(map, video, laid_out);
    const FramePlan plan = plan_frame(front, wanted, cursor, map);
    send_plan(front, wanted, plan, map, out);
}

void append_leaving(FrameBuffer& out, const RowMap& map) {
    append_text(out, sequences::leaving.data());
    if (!map.in_place && map.scrolled > 0) append_text(out, sequences::erase_line);
}

void append_cursor_move(Front& front, Position cursor, FrameBuffer& out) {
    if (front.cursor == cursor) return;
    append_cursor_position(out, cursor);
    front.cursor = cursor;
}

}  // namespace pc::terminal
