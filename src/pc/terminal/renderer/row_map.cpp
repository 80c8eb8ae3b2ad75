/*
 * Splits a terminal's rows into an upper block of screen rows from `first` and a lower one ending
 * at the screen's last row; the two lookups convert row numbers in opposite directions.
 */
#include "pc/terminal/renderer/row_map.h"

namespace pc::terminal {

RowMap map_rows(TerminalSize terminal, Position cursor, int scrolled, bool no_line_controls) {
    RowMap map{};
    map.terminal = terminal;
    map.columns = terminal.columns < screen_columns ? terminal.columns : screen_columns;
    map.scrolled = scrolled;
    map.in_place = terminal.rows >= screen_rows;
    map.line_ends_there = terminal.columns <= screen_columns;
    map.covered = terminal.rows <= screen_rows && map.line_ends_there;
    map.no_line_controls = no_line_controls;
    if (map.in_place) {
        map.rows = screen_rows;
        map.top = text_rows;
        return map;
    }
    map.rows = terminal.rows;
    // The rows above the status bar's row; with one row there are none.
    const int above = terminal.rows - 1;
    // Slides just far enough that the cursor's row ends the upper block: with 10 terminal rows and
    // the cursor on row 12, `first` is 12 - 9 + 1 = 4.
    if (above > 0 && cursor.row >= above && cursor.row < text_rows)
        map.first = cursor.row - above + 1;
    map.top = above > scrolled ? above - scrolled : 0;
    return map;
}

int screen_row(const RowMap& map, int row) {
    return row < map.top ? map.first + row : screen_rows - map.rows + row;
}

int terminal_row(const RowMap& map, int row) {
    if (row >= map.first && row < map.first + map.top) return row - map.first;
    const int below = screen_rows - map.rows;  // how far the last rows lie below their places
    // Screen rows between the two blocks fail both tests and give -1.
    if (row >= below + map.top && row < screen_rows) return row - below;
    return -1;
}

}  // namespace pc::terminal
