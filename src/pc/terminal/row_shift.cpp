#include "pc/terminal/row_shift.h"

#include <cstring>

namespace pc::terminal {

namespace {

// The text rows move when the page moves; the whole screen moves once, at the exit.
constexpr RowShift regions[] = {{0, text_rows - 1, 0}, {0, screen_rows - 1, 0}};

// The scroll and its cursor moves cost about as much as one short row.
constexpr int shift_cost_rows = 1;

struct Rows {
    const Front& front;
    const uint16_t* video;
    std::size_t row_bytes;

    // Whether video row `wanted` is what the terminal shows on row `shown`.
    bool same(int wanted, int shown) const {
        return front.row_known[shown] &&
               std::memcmp(video + wanted * screen_columns, front.cells + shown * screen_columns,
                           row_bytes) == 0;
    }
};

int rows_to_send(const Rows& rows, RowShift shift) {
    int count = 0;
    for (int row = shift.top; row <= shift.bottom; ++row) {
        const int from = row + shift.by;
        if (from < shift.top || from > shift.bottom || !rows.same(row, from)) ++count;
    }
    return count;
}

// A shift is worth counting only when the row at its leading edge lands on what it wants:
// that test fails at the first differing byte for nearly every other distance.
bool leading_row_fits(const Rows& rows, RowShift shift) {
    return shift.by > 0 ? rows.same(shift.top, shift.top + shift.by)
                        : rows.same(shift.bottom, shift.bottom + shift.by);
}

}  // namespace

RowShift find_row_shift(const Front& front, const uint16_t* video, int columns) {
    const Rows rows{front, video, static_cast<std::size_t>(columns) * sizeof(uint16_t)};
    RowShift best{0, 0, 0};
    int best_saving = shift_cost_rows;  // a shift must save more rows than it costs
    for (RowShift region : regions) {
        const int unshifted = rows_to_send(rows, region);
        const int height = region.bottom - region.top + 1;
        for (int by = 1 - height; by < height; ++by) {
            const RowShift shift{region.top, region.bottom, by};
            if (by == 0 || !leading_row_fits(rows, shift)) continue;
            const int saving = unshifted - rows_to_send(rows, shift);
            if (saving > best_saving) {
                best = shift;
                best_saving = saving;
            }
        }
    }
    return best;
}

void shift_front(Front& front, RowShift shift) {
    const int height = shift.bottom - shift.top + 1;
    const int kept = height - (shift.by > 0 ? shift.by : -shift.by);
    const int from = shift.by > 0 ? shift.top + shift.by : shift.top;
    const int to = shift.by > 0 ? shift.top : shift.top - shift.by;
    std::memmove(front.cells + to * screen_columns, front.cells + from * screen_columns,
                 static_cast<std::size_t>(kept * screen_columns) * sizeof(uint16_t));
    std::memmove(front.row_known + to, front.row_known + from, static_cast<std::size_t>(kept));
    const int fresh = shift.by > 0 ? shift.top + kept : shift.top;
    for (int row = fresh; row < fresh + height - kept; ++row) front.row_known[row] = false;
}

}  // namespace pc::terminal
