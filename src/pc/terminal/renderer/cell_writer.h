#pragma once
// Cells onto the terminal: where its cursor stands, the cheapest way from there to another cell,
// the colours it writes in, runs of glyphs and erases.
#include "pc/terminal/renderer/row_map.h"

namespace pc::terminal {

struct CellWriter {
    // What the terminal shows, its cursor among it: where the cursor stands if the terminal
    // draws every glyph one cell wide, column `map.columns` after the last visible cell of a
    // row, unknown_position when not known.
    Front& front;
    // The rows the terminal is to show, laid out as video memory's; video memory itself where
    // the terminal shows every row of the screen in its place.
    const uint16_t* wanted;
    FrameBuffer& out;
    const RowMap map;  // a copy: its fields are read at every cell
    // Glyphs of ambiguous width written since the cursor last went to a known column: on a
    // terminal that draws them two cells wide the cursor stands that many cells further right,
    // or on the next row if the row wrapped.
    int drift;

    // To `place` in the fewest bytes. Writing goes on from a cell left after a glyph of
    // ambiguous width as if it were one cell wide, which spoils no more than that row; an
    // `exact` move makes sure of the column as well.
    void move_to(Position place, bool exact);

    void set_colours(uint8_t attribute);
    void use_terminal_colours();

    // Writes the wanted cells from `column` on while they differ from what the
    // terminal shows and keep one attribute, and short stretches between them that do not
    // differ, up to `limit`; gives the column after them. The cursor stands at `column` and
    // the colours are set.
    int write_run(int row, int column, int limit);

    // Blanks from `column` to the end of the screen's row, in that cell's attribute.
    void erase_rest(int row, int column);

  private:
    bool fits(int column, uint16_t cell, int ambiguous) const;
    bool wide_in_last_column(int column, uint16_t cell) const;
    int write_last_cell(int row);
    int room_for(int row, int column, int end, int& ambiguous) const;
    bool line_controls_usable() const;
    int rewrite_cost(int row, int from, int to, int start_drift, bool exact, int budget) const;
    int through_plain_cells(int row, int end, int limit, uint8_t attribute, int ambiguous,
                            int& next_try) const;
    int stretch_to_write_over(int row, int column, int limit, uint8_t attribute,
                              int& ambiguous) const;
    void rewrite(int row, int from, int to);
    void return_and_feed(int rows);
};

}  // namespace pc::terminal
