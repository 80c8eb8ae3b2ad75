#include "pc/terminal/renderer/row_map.h"

namespace pc::terminal {

RowMap map_rows(TerminalSize terminal, Position cursor, int scrolled) {
    const int columns = terminal.columns < screen_columns ? terminal.columns : screen_columns;
    if (terminal.rows >= screen_rows)
        return {terminal, screen_rows, columns, 0, text_rows, scrolled};
    // The rows above the status bar's row; with one row there are none.
    const int above = terminal.rows - 1;
    int first = 0;
    if (above > 0 && cursor.row >= above && cursor.row < text_rows) first = cursor.row - above + 1;
    const int top = above > scrolled ? above - scrolled : 0;
    return {terminal, terminal.rows, columns, first, top, scrolled};
}

int screen_row(const RowMap& map, int row) {
    return row < map.top ? map.first + row : screen_rows - map.rows + row;
}

int terminal_row(const RowMap& map, int row) {
    if (row >= map.first && row < map.first + map.top) return row - map.first;
    const int below = screen_rows - map.rows;  // how far the last rows lie below their places
    if (row >= below + map.top && row < screen_rows) return row - below;
    return -1;
}

}  // namespace pc::terminal
