#include "pc/common/input/text_line.h"

#include "pc/pc_facts.h"

namespace pc {

namespace {

void keep(TextLine& line, uint8_t byte) {
    if (line.count < line.capacity) line.buffer[line.count++] = byte;
}

}  // namespace

TextLine start_text_line(uint8_t* buffer, uint16_t capacity) {
    return {buffer, capacity, 0, false};
}

TextStep add_text_byte(TextLine& line, uint8_t byte) {
    if (byte == end_of_file) return TextStep::input_ends;
    if (line.after_cr && byte != line_feed) keep(line, carriage_return);
    line.after_cr = byte == carriage_return;
    if (line.after_cr) return TextStep::more;
    keep(line, byte);
    return byte == line_feed ? TextStep::line_done : TextStep::more;
}

int16_t finish_text_line(TextLine& line) {
    if (line.after_cr) keep(line, carriage_return);
    line.after_cr = false;
    return line.count == 0 ? int16_t{-1} : line.count;
}

}  // namespace pc
