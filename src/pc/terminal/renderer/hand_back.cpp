#include "pc/terminal/renderer/hand_back.h"

#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/sequences.h"

namespace pc::terminal {

namespace {

// A control sequence, ESC [ with parameters, ends with its final byte; any other escape
// sequence after its intermediate bytes (ESC ( B) with the byte that follows them (ESC >); a
// glyph's lead byte is followed by its continuation bytes.
std::size_t next_unit(const char* bytes, std::size_t length, std::size_t start) {
    const auto byte = [bytes](std::size_t at) { return static_cast<uint8_t>(bytes[at]); };
    std::size_t end = start + 1;
    if (byte(start) == escape && end < length && byte(end) == '[') {
        end = start + 2;
        while (end < length && (byte(end) < 0x40 || byte(end) > 0x7E)) ++end;
        ++end;
    } else if (byte(start) == escape) {
        while (end < length && byte(end) >= 0x20 && byte(end) <= 0x2F) ++end;
        ++end;
    } else if (byte(start) >= 0xC0) {
        while (end < length && (byte(end) & 0xC0) == 0x80) ++end;
    }
    return end < length ? end : length;
}

}  // namespace

std::size_t unit_end(const char* bytes, std::size_t length, std::size_t at) {
    std::size_t end = 0;
    while (end < at && end < length) end = next_unit(bytes, length, end);
    return end;
}

void append_line_end(FrameBuffer& out, Position cursor, TerminalSize size, bool no_line_controls) {
    const auto last_shown =
        static_cast<int16_t>((size.rows < screen_rows ? size.rows : screen_rows) - 1);
    // The colours first: the row the terminal scrolls in takes the colours then set.
    append_text(out, sequences::autowrap_on);
    append_text(out, sequences::reset_colours);
    // A CR where the line discipline may turn it into a line feed would go a row too far.
    if (cursor.row != last_shown || no_line_controls) append_cursor_position(out, {last_shown, 0});
    append_text(out, no_line_controls ? "\n" : "\r\n");
    append_text(out, sequences::show_cursor);
}

}  // namespace pc::terminal
