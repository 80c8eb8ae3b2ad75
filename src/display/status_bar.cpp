#include "console/console.h"
#include "display/display.h"
#include "viewer/viewer.h"

namespace {

// One character for each column of row 25; 18h and 19h are the arrows of the Up and Down keys.
constexpr char status_text[] =
    " Zeile: 1      Filename:                          \x18 \x19 PGUP PGDOWN HOME END  ESC ";
static_assert(sizeof status_text == pc::screen_columns + 1);

constexpr int16_t name_column = 26;
// From the end of the bar back to the name's first column.
constexpr int16_t name_back_cells = pc::screen_columns - (name_column - 1);

}  // namespace

void show_status_bar() {
    set_video_pos(cell_offset(pc::status_row, 1));
    put_string(status_text, pc::status_attribute);
    move_video_pos(-name_back_cells);
    put_string(document_name, pc::status_attribute);
}
