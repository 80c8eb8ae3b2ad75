#pragma once
// The console line that the search prompt reads: typed into, edited and echoed into video
// memory as DOS's console input does, on the one row the cursor stands on, with DOS's template
// keys over the line entered last. Every machine whose keys are typed by hand drives it with the
// keys it reads.
#include <cstdint>

#include "pc/common/input/key.h"
#include "pc/pc_facts.h"

namespace pc {

// What the template keys copy from: the line entered last, empty at first. It outlives the
// line that edits it.
struct LineTemplate {
    uint8_t length;
    uint8_t bytes[longest_console_line];
};

struct PromptLine {
    uint8_t length;
    uint8_t limit;      // at most longest_console_line
    LineTemplate* old;  // the template; Enter and F5 make the line itself the template
    uint8_t old_at;     // the template's next byte, which F1 copies
    bool inserting;     // Ins: typed bytes stand beside the template instead of over it
    uint8_t awaiting;   // F2 or F4 (its scan code): the next key names the byte to go up to
    Position origin;    // where the echo starts; it runs to the end of that row
    bool echo;          // false on the status bar's row, which the echo never touches
    uint8_t bytes[longest_console_line];  // last: the other fields at short offsets, short code
};

enum class EditResult : uint8_t {
    editing,
    entered,  // Enter: the line is complete
};

// An empty line whose echo starts at the cursor, for a reader's buffer of `capacity` bytes,
// with `last` as its template.
PromptLine start_line(Position cursor, uint16_t capacity, LineTemplate& last);

// Enter leaves the entered line as the template of the next.
EditResult edit_line(PromptLine& line, Key key);

// The echo field's characters from the origin on, all in the text colours, the rest of the row
// blank: the tail of a line longer than the field (whose last cell stays free for the cursor),
// a tab as a blank, a 1Ah as ^Z in two cells. Gives their count, which puts the cursor that
// far right of the origin. Only for a line with an echo.
uint8_t echo_characters(const PromptLine& line, uint8_t* characters);

// The echo field written into the cells of the origin's row (`row` holds that row's cells, from
// column 0), and the cursor; nothing on the status bar's row.
inline Position draw_line(const PromptLine& line, uint16_t* row) {
    if (!line.echo) return line.origin;
    uint8_t characters[screen_columns];
    const uint8_t count = echo_characters(line, characters);
    for (int i = 0; line.origin.column + i < screen_columns; ++i)
        row[line.origin.column + i] = video_cell(text_attribute, i < count ? characters[i] : blank);
    return {line.origin.row, static_cast<int16_t>(line.origin.column + count)};
}

// The entered line as DOS's text mode gives it: its bytes and an LF. A 1Ah in it ends the line
// there, without LF, and sets `ended`, as a file's 1Ah ends the input. Gives the count, -1 when
// the 1Ah came first.
int16_t take_line(const PromptLine& line, uint8_t* buffer, bool& ended);

}  // namespace pc
