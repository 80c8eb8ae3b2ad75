#include "pc/common/input/prompt_line.h"

namespace pc {

namespace {

// Copies up to `count` bytes of the template at its position; as in DOS, a copy ends
// insertion, and it stops at the end of the template or of the line.
void copy_template(PromptLine& line, int count) {
    line.inserting = false;
    for (; count > 0 && line.length < line.limit && line.old_at < line.old->length; --count)
        line.bytes[line.length++] = line.old->bytes[line.old_at++];
}

// How far the template's next `byte` lies beyond its position, 0 when it does not come. As DOS
// looks, the byte at the position itself does not count: F2 x copies at least one byte.
int distance_to(const PromptLine& line, uint8_t byte) {
    for (int at = line.old_at + 1; at < line.old->length; ++at) {
        if (line.old->bytes[at] == byte) return at - line.old_at;
    }
    return 0;
}

void keep_as_template(const PromptLine& line) {
    for (uint8_t i = 0; i < line.length; ++i) line.old->bytes[i] = line.bytes[i];
    line.old->length = line.length;
}

void type(PromptLine& line, uint8_t byte) {
    // A typed byte that does not fit is refused, as DOS refuses it with a beep.
    if (line.length >= line.limit) return;
    line.bytes[line.length++] = byte;
    if (!line.inserting && line.old_at < line.old->length) ++line.old_at;
}

void rub_out(PromptLine& line) {
    if (line.length > 0) --line.length;
    if (!line.inserting && line.old_at > 0) --line.old_at;
}

// ESC, F5 and Up: the line starts over at the template's start.
void start_over(PromptLine& line) {
    line.length = 0;
    line.old_at = 0;
    line.inserting = false;
}

// F2 and F4 take the key after them as the byte to go up to; a special key cancels them.
void go_up_to(PromptLine& line, Key key) {
    const uint8_t command = line.awaiting;
    line.awaiting = 0;
    if (key.kind != KeyKind::character && key.kind != KeyKind::control) return;
    const int distance = distance_to(line, key.code);
    if (command == scan_f2) {
        copy_template(line, distance);
    } else {
        line.old_at = static_cast<uint8_t>(line.old_at + distance);
    }
}

void edit_special(PromptLine& line, uint8_t scan_code) {
    switch (scan_code) {
        case scan_f1:
        case scan_right: copy_template(line, 1); break;
        case scan_f2:
        case scan_f4: line.awaiting = scan_code; break;
        case scan_f3: copy_template(line, longest_console_line); break;
        case scan_f5:
            keep_as_template(line);
            start_over(line);
            break;
        case scan_f6: type(line, end_of_file); break;
        case scan_delete:
            if (line.old_at < line.old->length) ++line.old_at;
            break;
        case scan_insert: line.inserting = !line.inserting; break;
        case scan_left: rub_out(line); break;
        // As a command line's history gives the last command back: the whole template.
        case scan_up:
            start_over(line);
            copy_template(line, longest_console_line);
            break;
        default: break;
    }
}

EditResult edit_control(PromptLine& line, uint8_t code) {
    switch (code) {
        case carriage_return:
        case line_feed: keep_as_template(line); return EditResult::entered;
        case backspace: rub_out(line); break;
        case escape:
            start_over(line);
            break;  // as DOS does, the line starts over
        // A tab is part of the line; Ctrl-Z too, as DOS keeps it, until Enter.
        case tab:
        case end_of_file: type(line, code); break;
        default: break;
    }
    return EditResult::editing;
}

int echo_width(uint8_t byte) {
    return byte == end_of_file ? 2 : 1;
}

}  // namespace

PromptLine start_line(Position cursor, uint16_t capacity, LineTemplate& last) {
    PromptLine line{};
    // One byte of the capacity is the line's LF.
    const uint16_t room = capacity > 0 ? static_cast<uint16_t>(capacity - 1) : 0;
    line.limit = room < longest_console_line ? static_cast<uint8_t>(room) : longest_console_line;
    line.old = &last;
    line.origin = cursor;
    line.echo = cursor.row >= 0 && cursor.row < screen_rows - 1 && cursor.column >= 0 &&
                cursor.column < screen_columns;
    return line;
}

EditResult edit_line(PromptLine& line, Key key) {
    if (key.kind == KeyKind::need_more || key.kind == KeyKind::ignored) return EditResult::editing;
    if (line.awaiting != 0) {
        go_up_to(line, key);
        return EditResult::editing;
    }
    if (key.kind == KeyKind::extended) {
        edit_special(line, key.code);
        return EditResult::editing;
    }
    if (key.kind == KeyKind::control) return edit_control(line, key.code);
    type(line, key.code);
    return EditResult::editing;
}

uint8_t echo_characters(const PromptLine& line, uint8_t* characters) {
    const int shown = screen_columns - line.origin.column - 1;
    int first = line.length;
    for (int width = 0; first > 0 && width + echo_width(line.bytes[first - 1]) <= shown;)
        width += echo_width(line.bytes[--first]);
    uint8_t count = 0;
    for (int i = first; i < line.length; ++i) {
        const uint8_t byte = line.bytes[i];
        // A tab shows as a blank, as it does in DOS's echo; every other byte as its glyph.
        if (byte == end_of_file) {
            characters[count++] = '^';
            characters[count++] = 'Z';
        } else {
            characters[count++] = byte == tab ? blank : byte;
        }
    }
    return count;
}

int16_t take_line(const PromptLine& line, uint8_t* buffer, bool& ended) {
    uint8_t count = 0;
    for (; count < line.length; ++count) {
        if (line.bytes[count] == end_of_file) {
            ended = true;
            return count == 0 ? int16_t{-1} : int16_t{count};
        }
        buffer[count] = line.bytes[count];
    }
    buffer[count] = line_feed;
    return static_cast<int16_t>(count + 1);
}

}  // namespace pc
