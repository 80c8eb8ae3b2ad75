#include <bit>
#include <climits>
#include <cstring>

#include "pc/terminal/renderer/cell_vectors.h"
#include "pc/terminal/renderer/frame_plan.h"

namespace pc::terminal {

namespace {

struct Region {
    int top;
    int bottom;
    bool whole_screen;
};

// The top rows (the text rows on a terminal of the screen's size) move when the page moves or
// slides; all the rows shown move once, at the exit, and only a shift that keeps the status
// bar is worth it there.
struct Regions {
    Region of[2];
};

Regions regions_of(const RowMap& map) {
    return {{{0, map.top - 1, false}, {0, map.rows - 1, true}}};
}

// What the parts of a frame cost in bytes, near enough to choose between shifts: a scroll
// region set and ended around a delete or insert; a cursor move to the end of the text rows
// and an erase to the start of the screen; a row's start; an erase to the end of a row.
constexpr int shift_bytes = 14;
constexpr int erase_all_bytes = 12;
constexpr int row_start_bytes = 2;
constexpr int erase_bytes = 3;

struct Costs {
    const Front& front;
    const uint16_t* wanted;
    RowSurvey& rows;
    int columns;
    bool fresh_rows_blank;                 // in the text colours
    int last;                              // the last row shown
    uint64_t wanted_start[start_slots]{};  // of the rows shown, up to `last`
    uint64_t shown_start[start_slots]{};

    Costs(const Front& front_, const uint16_t* wanted_, RowSurvey& rows_, const RowMap& map)
        : front(front_),
          wanted(wanted_),
          rows(rows_),
          columns(map.columns),
          fresh_rows_blank(map.line_ends_there),
          last(map.rows - 1) {
        // The first four cells of each row, in which most rows differ; they stay 0 where
        // fewer are shown.
        if (columns < 4) return;
        for (int row = 0; row <= last; ++row) {
            wanted_start[row] = four_cells(wanted + row_start(row));
            shown_start[row] = four_cells(front.cells + row_start(row));
        }
    }

    bool starts_alike(int row, int shown) const { return wanted_start[row] == shown_start[shown]; }

    // Whether the wanted row `row` is what the terminal shows on row `shown`.
    bool same(int row, int shown) const {
        return starts_alike(row, shown) &&
               same_cells(wanted + row_start(row), front.cells + row_start(shown), columns);
    }

    // The wanted row `row` sent where the terminal shows its row `shown`.
    int over(int row, int shown, uint32_t& kept) const {
        if (row == shown ? (rows.changed & (1u << row)) == 0 : same(row, shown)) {
            kept |= 1u << row;
            return 0;
        }
        const int end = rows.end_of(row, wanted);
        return end + row_start_bytes + (front.row_end[shown] > end ? erase_bytes : 0);
    }

    int over_blank(int row, uint32_t& kept) const {
        const int end = rows.end_of(row, wanted);
        if (!fresh_rows_blank) return end + row_start_bytes + (end < columns ? erase_bytes : 0);
        if (end == 0 && wanted[row_start(row)] == text_blank_cell) {
            kept |= 1u << row;
            return 0;
        }
        return end + row_start_bytes;
    }

    // Each count stops once the cost has reached `give_up_at`.
    int unshifted(int top, int bottom, int give_up_at) const {
        uint32_t kept = 0;
        int cost = 0;
        for (int row = top; row <= bottom && cost < give_up_at; ++row) cost += over(row, row, kept);
        return cost;
    }

    // Whether all the rows that the shift keeps land on what they want. Whole rows of the
    // screen lie one after the other, and so do the kept ones: one comparison for them all.
    bool keeps_all(RowShift shift) const {
        const int distance = shift.by > 0 ? shift.by : -shift.by;
        const int kept = shift.bottom - shift.top + 1 - distance;
        if (columns != screen_columns || kept <= 0) return false;
        const int first = shift.by > 0 ? shift.top : shift.top + distance;
        return std::memcmp(wanted + row_start(first), front.cells + row_start(first + shift.by),
                           static_cast<std::size_t>(kept * screen_columns) * sizeof(uint16_t)) == 0;
    }

    int shifted(RowShift& shift, int give_up_at) const {
        const int height = shift.bottom - shift.top + 1;
        const bool erase_all = shift.by == height;
        const int distance = shift.by > 0 ? shift.by : -shift.by;
        // The rows that come in: at the bottom when the rows move up, at the top when down.
        const int fresh = shift.by > 0 ? shift.bottom + 1 - distance : shift.top;
        int cost = erase_all ? erase_all_bytes : shift_bytes;
        if (erase_all) {
            // Nothing stays.
        } else if (keeps_all(shift)) {
            const int first = shift.by > 0 ? shift.top : shift.top + distance;
            shift.kept |= ((1u << (height - distance)) - 1) << first;
        } else {
            for (int row = shift.top; row <= shift.bottom && cost < give_up_at; ++row) {
                const bool comes_in = row >= fresh && row < fresh + distance;
                if (!comes_in) cost += over(row, row + shift.by, shift.kept);
            }
        }
        for (int row = fresh; row < fresh + distance && cost < give_up_at; ++row)
            cost += over_blank(row, shift.kept);
        return cost;
    }
};

// For the whole screen the row at the trailing edge of a shift must land on what it wants
// too, besides the one at the leading edge.
bool edges_fit(const Costs& costs, RowShift shift, bool both) {
    const bool up = shift.by > 0;
    const int leading = up ? shift.top : shift.bottom;
    if (!costs.same(leading, leading + shift.by)) return false;
    if (!both) return true;
    const int trailing = up ? shift.bottom - shift.by : shift.top - shift.by;
    return costs.same(trailing, trailing + shift.by);
}

struct Choice {
    RowShift shift;
    int cost;
};

void consider(const Costs& costs, RowShift shift, int outside, Choice& best) {
    const int cost = outside + costs.shifted(shift, best.cost - outside);
    if (cost < best.cost) best = {shift, cost};
}

// A shift is worth counting only when the row at its leading edge lands on what it wants:
// that test fails at the first cells for nearly every other distance.
void consider_region(const Costs& costs, const Region& region, Choice& best) {
    if (region.bottom <= region.top) return;  // a row alone has nowhere to move
    const uint64_t top_start = costs.wanted_start[region.top];
    const uint64_t bottom_start = costs.wanted_start[region.bottom];
    int outside = -1;
    const auto consider_by = [&](int by) {
        const RowShift shift{region.top, region.bottom, by, 0};
        if (!edges_fit(costs, shift, region.whole_screen)) return;
        if (outside < 0) outside = costs.unshifted(region.bottom + 1, costs.last, INT_MAX);
        consider(costs, shift, outside, best);
    };
    // The distances whose leading edges fit, found for all rows at once: up by d where the
    // terminal's row top+d starts as the top row wants to, down by d where its row bottom-d
    // starts as the bottom row. They are taken nearest first, up before down. For the whole
    // screen the first cells at the trailing edge must fit as well.
    const uint64_t* wanted = costs.wanted_start;
    const uint64_t* shown = costs.shown_start;
    const bool both = region.whole_screen;
    const uint32_t inside = (2u << (region.bottom - region.top)) - 2;  // distances 1 to height-1
    uint32_t up = rows_starting_as(costs.shown_start, top_start, costs.last) >> region.top & inside;
    const uint32_t above_bottom = (1u << region.bottom) - (1u << region.top);
    uint32_t down_rows =
        rows_starting_as(costs.shown_start, bottom_start, costs.last) & above_bottom;
    while (up != 0 || down_rows != 0) {
        const int up_by = up != 0 ? std::countr_zero(up) : INT_MAX;
        const int down_by =
            down_rows != 0 ? region.bottom - (31 - std::countl_zero(down_rows)) : INT_MAX;
        if (up_by <= down_by) {
            up &= up - 1;
            if (!both || wanted[region.bottom - up_by] == shown[region.bottom]) consider_by(up_by);
        } else {
            down_rows &= ~(1u << (region.bottom - down_by));
            if (!both || wanted[region.top + down_by] == shown[region.top]) consider_by(-down_by);
        }
    }
}

}  // namespace

// The shifts first: the cost of leaving the rows where they are, which needs every changed
// row's length, is then counted only as far as the best shift's.
RowShift find_row_shift(const Front& front, const uint16_t* wanted, RowSurvey& rows,
                        const RowMap& map) {
    const Costs costs(front, wanted, rows, map);
    Choice best{{0, 0, 0, 0}, INT_MAX};
    for (const Region& region : regions_of(map).of) consider_region(costs, region, best);
    // A terminal of fewer rows that slid to show other rows of the screen: its top rows move by
    // as many. That shift counts even where the row at its leading edge must be sent anyway, as
    // when the prompt's rows go and the page's come back.
    const int slide = map.first - front.first_row;
    if (slide != 0 && slide > -map.top && slide < map.top) {
        consider(costs, {0, map.top - 1, slide, 0}, costs.unshifted(map.top, costs.last, INT_MAX),
                 best);
    }
    if (map.line_ends_there && map.top > 0) {
        consider(costs, {0, map.top - 1, map.top, 0}, costs.unshifted(map.top, costs.last, INT_MAX),
                 best);
    }
    if (best.cost == INT_MAX || costs.unshifted(0, costs.last, best.cost + 1) <= best.cost)
        return {0, 0, 0, 0};
    return best.shift;
}

}  // namespace pc::terminal
