#include "pc/common/input/typed_line.h"

#include "pc/common/input/prompt_line.h"
#include "pc/machine.h"

namespace pc {

namespace {

// Only the field is written: the cells before the cursor's column keep what the prompt drew.
void show_line(const PromptLine& line) {
    uint16_t row[screen_columns];
    const Position cursor = draw_line(line, row);
    if (line.echo) {
        const auto row_start = static_cast<uint16_t>(line.origin.row * row_bytes);
        for (int column = line.origin.column; column < screen_columns; ++column)
            poke_video(static_cast<uint16_t>(row_start + column * 2), row[column]);
    }
    bios_set_cursor(static_cast<uint8_t>(cursor.row), static_cast<uint8_t>(cursor.column));
}

}  // namespace

Key read_console_key() {
    const uint8_t code = dos_read_key();
    if (code == extended_key) return {KeyKind::extended, dos_read_key()};
    if (code < blank) return {KeyKind::control, code};
    return {KeyKind::character, code};
}

int16_t read_typed_line(uint8_t* buffer, uint16_t capacity, Position cursor) {
    PromptLine line = start_line(cursor, capacity);
    EditResult result = EditResult::editing;
    while (result == EditResult::editing) {
        show_line(line);
        result = edit_line(line, read_console_key());
    }
    bios_set_cursor(static_cast<uint8_t>(cursor.row), static_cast<uint8_t>(cursor.column));
    return result == EditResult::ended ? int16_t{-1} : take_line(line, buffer);
}

}  // namespace pc
