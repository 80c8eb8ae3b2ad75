#include "pc/terminal/renderer/row_sender.h"

#include <bit>
#include <cstring>

#include "pc/terminal/renderer/plain_cells.h"

namespace pc::terminal {

namespace {

// Runs shorter than this are cheaper as blanks than as an erase.
constexpr int shortest_erase = 4;

// Where the closing blanks from `end` on first differ from what the terminal shows; `columns`
// when they show already.
int first_difference(const uint16_t* wanted, const uint16_t* shown, int end, int columns) {
    if (end >= columns) return end;
    const auto bytes = static_cast<std::size_t>(columns - end) * sizeof(uint16_t);
    if (std::memcmp(wanted + end, shown + end, bytes) == 0) return columns;
    while (shown[end] == wanted[end]) ++end;
    return end;
}

// From `column` on, where the first cell that the terminal does not show as wanted stands, or
// near `limit` when none does before it: eight cells at a time where the machine can, else four.
int past_what_shows(const uint16_t* wanted, const uint16_t* shown, int column, int limit) {
    if constexpr (eight_at_once) {
        while (column + 8 <= limit) {
            const uint32_t differs =
                ~EightCells(wanted + column).same_as(EightCells(shown + column)) & 0xFFFF;
            if (differs != 0) return column + first_cell_in(differs);
            column += 8;
        }
    }
    while (column + 4 <= limit && four_cells(wanted + column) == four_cells(shown + column))
        column += 4;
    return column;
}

// The changed cells of a row; with `only_attribute` (not -1) only those in that attribute.
// Gives whether the row is done.
bool send_row(CellWriter& writer, int row, int end, int only_attribute, bool line_ends_there) {
    const uint16_t* wanted = writer.video + row_start(row);
    const uint16_t* shown = writer.front.cells + row_start(row);
    const int columns = writer.columns;
    // The closing blanks, where they differ, go by an erase if they are enough.
    const int erase_at = first_difference(wanted, shown, end, columns);
    const bool erase = erase_at < columns && columns - erase_at >= shortest_erase;
    const int limit = erase || erase_at == columns ? end : columns;
    bool done = true;
    for (int column = 0; column < limit;) {
        const uint16_t cell = wanted[column];
        if (shown[column] == cell) {
            column = past_what_shows(wanted, shown, column + 1, limit);
        } else if (only_attribute >= 0 && cell_attribute(cell) != only_attribute) {
            done = false;
            ++column;
        } else {
            writer.move_to({static_cast<int16_t>(row), static_cast<int16_t>(column)}, false);
            writer.set_colours(cell_attribute(cell));
            column = writer.write_run(row, column, limit);
        }
    }
    if (!erase) return done;
    if (only_attribute >= 0 && cell_attribute(wanted[erase_at]) != only_attribute) return false;
    writer.erase_rest(row, erase_at, line_ends_there);
    return done;
}

}  // namespace

void send_changed_rows(CellWriter& writer, const RowSurvey& rows, bool line_ends_there) {
    const int first_colours = writer.front.attribute;
    uint32_t left = 0;  // rows with cells in other colours
    for (uint32_t changed = rows.changed; changed != 0; changed &= changed - 1) {
        const int row = std::countr_zero(changed);
        if (!send_row(writer, row, rows.end[row], first_colours, line_ends_there))
            left |= 1u << row;
        writer.front.row_end[row] = rows.end[row];
    }
    for (; left != 0; left &= left - 1) {
        const int row = std::countr_zero(left);
        send_row(writer, row, rows.end[row], -1, line_ends_there);
    }
}

uint32_t send_in_current_colours(CellWriter& writer, uint32_t which, const RowSurvey& rows,
                                 bool line_ends_there) {
    const int colours = writer.front.attribute;
    uint32_t done = 0;
    for (; which != 0; which &= which - 1) {
        const int row = std::countr_zero(which);
        if (!send_row(writer, row, rows.end[row], colours, line_ends_there)) continue;
        writer.front.row_end[row] = rows.end[row];
        done |= 1u << row;
    }
    return done;
}

}  // namespace pc::terminal
