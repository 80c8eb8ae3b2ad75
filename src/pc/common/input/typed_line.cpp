#include "pc/common/input/typed_line.h"

#include "pc/machine.h"

namespace pc {

constinit LineInput line_input{};

namespace {

void set_cursor(Position at) {
    bios_set_cursor(static_cast<uint8_t>(at.row), static_cast<uint8_t>(at.column));
}

// Only the field is written: the cells before the cursor's column keep what the prompt drew.
void show_line(const PromptLine& line) {
    Position cursor = line.origin;
    if (line.echo) {
        uint8_t characters[screen_columns];
        const uint8_t count = echo_characters(line, characters);
        const auto field =
            static_cast<uint16_t>(line.origin.row * row_bytes + line.origin.column * 2);
        poke_video_run(field, characters, count,
                       static_cast<uint16_t>(screen_columns - line.origin.column), text_attribute);
        cursor.column = static_cast<int16_t>(cursor.column + count);
    }
    set_cursor(cursor);
}

}  // namespace

int16_t read_typed_line(uint8_t* buffer, uint16_t capacity, Position cursor) {
    if (line_input.ended) return -1;
    PromptLine line = start_line(cursor, capacity, line_input.last);
    Key key{};
    bool entered = false;
    while (!entered) {
        show_line(line);
        if (!next_line_key(key)) break;
        entered = edit_line(line, key) == EditResult::entered;
    }
    set_cursor(cursor);  // as a CR would leave it: a further line starts there
    if (!entered) {
        line_input.ended = true;
        return -1;
    }
    return take_line(line, buffer, line_input.ended);
}

}  // namespace pc
