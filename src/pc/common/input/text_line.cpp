/*
 * Builds one line from input bytes, holding back each CR until the next byte shows whether it
 * belongs to a line end. read_text_line feeds the bytes in until an LF, a 1Ah or the end of the
 * input; the last two set line_input.ended, so later calls give -1 at once.
 */
#include "pc/common/input/text_line.h"

#include "pc/common/input/typed_line.h"
#include "pc/pc_facts.h"

namespace pc {

namespace {

void keep(TextLine& line, uint8_t byte) {
    // A full buffer drops even the LF, so an overlong line comes without one.
    if (line.count < line.capacity) line.buffer[line.count++] = byte;
}

}  // namespace

TextLine start_text_line(uint8_t* buffer, uint16_t capacity) {
    return {buffer, capacity, 0, false};
}

TextStep add_text_byte(TextLine& line, uint8_t byte) {
    if (byte == end_of_file) return TextStep::input_ends;
    // For CR CR LF the second CR releases the first and the LF replaces the second: CR LF is kept.
    if (line.after_cr && byte != line_feed) keep(line, carriage_return);
    line.after_cr = byte == carriage_return;
    if (line.after_cr) return TextStep::more;
    keep(line, byte);
    return byte == line_feed ? TextStep::line_done : TextStep::more;
}

int16_t finish_text_line(TextLine& line) {
    // A 1Ah or the end of the input leaves a held CR unstored, so it is added here.
    if (line.after_cr) keep(line, carriage_return);
    line.after_cr = false;
    return line.count == 0 ? int16_t{-1} : line.count;
}

int16_t read_text_line(uint8_t* buffer, uint16_t capacity) {
    if (line_input.ended) return -1;
    TextLine line = start_text_line(buffer, capacity);
    for (int16_t byte = next_input_byte(); byte >= 0; byte = next_input_byte()) {
        const TextStep step = add_text_byte(line, static_cast<uint8_t>(byte));
        if (step == TextStep::line_done) return line.count;
        if (step == TextStep::input_ends) break;
    }
    line_input.ended = true;
    return finish_text_line(line);
}

}  // namespace pc
