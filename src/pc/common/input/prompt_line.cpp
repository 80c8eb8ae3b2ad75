#include "pc/common/input/prompt_line.h"

namespace pc {

namespace {

EditResult edit_control(PromptLine& line, uint8_t code) {
    switch (code) {
        case carriage_return:
        case line_feed: return EditResult::entered;
        case end_of_file: return EditResult::ended;
        case backspace:
            if (line.length > 0) --line.length;
            return EditResult::editing;
        case escape:
            line.length = 0;  // as DOS does, the line starts over
            return EditResult::editing;
        default: return EditResult::editing;
    }
}

// A tab shows as a blank, as it does in DOS's echo; every other byte as its glyph.
uint16_t echo_cell(uint8_t byte) {
    return byte == tab ? text_blank_cell : static_cast<uint16_t>(text_attribute << 8 | byte);
}

}  // namespace

PromptLine start_line(Position cursor, uint16_t capacity) {
    PromptLine line{};
    // One byte of the capacity is the line's LF.
    const uint16_t room = capacity > 0 ? static_cast<uint16_t>(capacity - 1) : 0;
    line.limit = room < longest_console_line ? static_cast<uint8_t>(room) : longest_console_line;
    line.origin = cursor;
    line.echo = cursor.row >= 0 && cursor.row < screen_rows - 1 && cursor.column >= 0 &&
                cursor.column < screen_columns;
    return line;
}

EditResult edit_line(PromptLine& line, Key key) {
    const bool typed =
        key.kind == KeyKind::character || (key.kind == KeyKind::control && key.code == tab);
    if (key.kind == KeyKind::control && !typed) return edit_control(line, key.code);
    // A typed character that does not fit is refused, as DOS refuses it with a beep.
    if (typed && line.length < line.limit) line.bytes[line.length++] = key.code;
    return EditResult::editing;
}

Position draw_line(const PromptLine& line, uint16_t* row) {
    if (!line.echo) return line.origin;
    // The field holds the cursor too: its last cell stays free for it.
    const int shown = screen_columns - line.origin.column - 1;
    const int first = line.length > shown ? line.length - shown : 0;
    uint16_t* field = row + line.origin.column;
    int column = 0;
    for (int i = first; i < line.length; ++i, ++column) field[column] = echo_cell(line.bytes[i]);
    const int cursor_column = column;
    for (; line.origin.column + column < screen_columns; ++column) field[column] = text_blank_cell;
    return {line.origin.row, static_cast<int16_t>(line.origin.column + cursor_column)};
}

int16_t take_line(const PromptLine& line, uint8_t* buffer) {
    for (uint8_t i = 0; i < line.length; ++i) buffer[i] = line.bytes[i];
    buffer[line.length] = line_feed;
    return static_cast<int16_t>(line.length + 1);
}

}  // namespace pc
