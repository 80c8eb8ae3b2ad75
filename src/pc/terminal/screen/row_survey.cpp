#include "pc/terminal/screen/row_survey.h"

#include <cstring>

namespace pc::terminal {

// Most frames change most rows: a row is marked changed at its first cells that differ, and only
// a row that shows already takes the end the front buffer has for it.
RowSurvey survey_rows(const Front& shown, const uint16_t* wanted, const RowMap& map) {
    RowSurvey rows;
    rows.changed = 0;
    std::memset(rows.end, 0xFF, sizeof rows.end);  // -1: not yet looked for
    for (int row = 0; row < map.rows; ++row) {
        if (same_cells(shown.cells + row_start(row), wanted + row_start(row), map.columns)) {
            rows.end[row] = shown.row_end[row];
        } else {
            rows.changed |= 1u << row;
        }
    }
    return rows;
}

}  // namespace pc::terminal
