#include "pc/terminal/screen/row_survey.h"

namespace pc::terminal {

RowSurvey survey_rows(const Front& shown, const uint16_t* wanted, const RowMap& map) {
    RowSurvey rows{};
    for (int row = 0; row < map.rows; ++row) {
        const bool changed =
            !same_cells(shown.cells + row_start(row), wanted + row_start(row), map.columns);
        rows.changed |= changed ? 1u << row : 0;
        rows.end[row] = changed ? int16_t{-1} : shown.row_end[row];
    }
    return rows;
}

}  // namespace pc::terminal
