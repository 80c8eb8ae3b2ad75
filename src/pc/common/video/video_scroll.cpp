#include "pc/common/video/video_scroll.h"

#include "pc/pc_facts.h"

namespace pc {

void scroll_video_up(uint16_t* video, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                     uint8_t bottom, uint8_t right) {
    if (bottom >= screen_rows) bottom = screen_rows - 1;
    if (right >= screen_columns) right = screen_columns - 1;
    const int height = bottom - top + 1;
    const int by = lines == 0 || lines > height ? height : lines;
    const uint16_t fill = static_cast<uint16_t>(attribute << 8 | blank);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int from = row + by;
            video[row * screen_columns + column] =
                from <= bottom ? video[from * screen_columns + column] : fill;
        }
    }
}

}  // namespace pc
