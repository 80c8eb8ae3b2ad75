#include "pc/terminal/line_editor.h"

namespace pc::terminal {

namespace {

constexpr uint8_t backspace = 0x08;
constexpr uint8_t tab = 0x09;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t ctrl_z = 0x1A;
constexpr uint8_t escape = 0x1B;
constexpr uint8_t echo_attribute = 0x07;

EditResult edit_control(LineEditor& line, uint8_t code) {
    switch (code) {
        case carriage_return:
        case line_feed: return EditResult::entered;
        case ctrl_z: return EditResult::ended;
        case backspace:
            if (line.length > 0) --line.length;
            return EditResult::editing;
        case escape:
            line.length = 0;  // as DOS does, the line starts over
            return EditResult::editing;
        default: return EditResult::editing;
    }
}

}  // namespace

LineEditor start_line(Position cursor, uint16_t capacity) {
    LineEditor line{};
    // One byte of the capacity is the line's LF.
    const uint16_t room = capacity > 0 ? static_cast<uint16_t>(capacity - 1) : 0;
    line.limit = room < longest_line ? static_cast<uint8_t>(room) : longest_line;
    line.origin = cursor;
    line.echo = cursor.row >= 0 && cursor.row < screen_rows - 1 && cursor.column >= 0 &&
                cursor.column < screen_columns;
    return line;
}

EditResult edit_line(LineEditor& line, Key key) {
    const bool typed = key.kind == KeyKind::character || (key.kind == KeyKind::control && key.code == tab);
    if (key.kind == KeyKind::control && !typed) return edit_control(line, key.code);
    // A typed character that does not fit is refused, as DOS refuses it with a beep.
    if (typed && line.length < line.limit) line.bytes[line.length++] = key.code;
    return EditResult::editing;
}

namespace {

// A tab shows as a blank, as it does in DOS's echo; every other byte as its glyph.
uint16_t echo_cell(uint8_t byte) {
    return byte == tab ? blank_cell : static_cast<uint16_t>(echo_attribute << 8 | byte);
}

}  // namespace

Position draw_line(const LineEditor& line, uint16_t* video) {
    if (!line.echo) return line.origin;
    // The field holds the cursor too: its last cell stays free for it.
    const int shown = screen_columns - line.origin.column - 1;
    const int first = line.length > shown ? line.length - shown : 0;
    uint16_t* field = video + line.origin.row * screen_columns + line.origin.column;
    int column = 0;
    for (int i = first; i < line.length; ++i, ++column) {
        field[column] = echo_cell(line.bytes[i]);
    }
    const int cursor_column = column;
    for (; line.origin.column + column < screen_columns; ++column) field[column] = blank_cell;
    return {line.origin.row, static_cast<int16_t>(line.origin.column + cursor_column)};
}

}  // namespace pc::terminal
