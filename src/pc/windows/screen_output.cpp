// Video memory onto the console: the changed cells in one write per wait for input, straight
// into the console's own buffer, so that the last screen stays there after the exit.
#include <algorithm>

#include "pc/common/video/video_memory.h"
#include "pc/windows/calls.h"
#include "pc/windows/changed_cells.h"
#include "pc/windows/state.h"

namespace pc::windows {

namespace {

bool can_show() {
    return machine.screen != INVALID_HANDLE_VALUE;
}

void move_window(SHORT columns, SHORT rows) {
    const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(machine.screen, TRUE, &window);
}

// The buffer and the window become 80x25 where the console allows it; the window must fit in
// the buffer at every step, so it shrinks first (a console without a window under wine takes
// the new size only so). Where the buffer keeps its size (a terminal that sizes it itself), the
// screen is its top-left 80x25, and the window keeps its size at the top, where that is.
void fit_to_pc_screen() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(machine.screen, &info) == 0) {
        machine.screen = INVALID_HANDLE_VALUE;
        return;
    }
    const SHORT columns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    machine.found_size = info.dwSize;
    machine.found_window_size = {columns, rows};
    const COORD pc_screen{screen_columns, screen_rows};
    if (info.dwSize.X == pc_screen.X && info.dwSize.Y == pc_screen.Y) {
        move_window(columns, rows);
        return;
    }
    move_window(std::min(columns, pc_screen.X), std::min(rows, pc_screen.Y));
    if (SetConsoleScreenBufferSize(machine.screen, pc_screen) != 0) {
        InterlockedExchange(&machine.buffer_resized, 1);
        move_window(pc_screen.X, pc_screen.Y);
    } else {
        move_window(columns, rows);
    }
}

void set_up_screen() {
    if (machine.screen_set_up) return;
    machine.screen_set_up = true;
    fit_to_pc_screen();
}

void send_cells() {
    const CellRect rect =
        machine.cells_known ? changed_cells(machine.shown, video_memory.cells) : whole_screen;
    if (rect.empty()) return;
    CHAR_INFO cells[screen_cells];
    console_cells(video_memory.cells, rect, cells);
    SMALL_RECT region{rect.left, rect.top, rect.right, rect.bottom};
    const COORD size{rect.width(), rect.height()};
    if (WriteConsoleOutputW(machine.screen, cells, size, {0, 0}, &region) == 0) {
        machine.cells_known = false;
        return;
    }
    for (int row = rect.top; row <= rect.bottom; ++row) {
        const std::ptrdiff_t from = row_start(row) + rect.left;
        std::copy(video_memory.cells + from, video_memory.cells + from + rect.width(),
                  machine.shown + from);
    }
    machine.cells_known = true;
    machine.drawn = true;
}

void send_cursor() {
    if (!video_memory.cursor_placed ||
        (machine.cursor_known && video_memory.cursor == machine.shown_cursor))
        return;
    machine.cursor_known = SetConsoleCursorPosition(machine.screen, {video_memory.cursor.column,
                                                                     video_memory.cursor.row}) != 0;
    machine.shown_cursor = video_memory.cursor;
}

}  // namespace

void present() {
    if (!can_show()) return;
    set_up_screen();
    if (!can_show()) return;
    send_cells();
    send_cursor();
}

// Before the first screen only the cursor goes out, so that a message written to a console
// standard output lands where the BIOS cursor stands and the console keeps what it shows.
void present_cursor_only() {
    if (!can_show() || !video_memory.cursor_placed) return;
    if (machine.drawn) {
        present();
        return;
    }
    set_up_screen();
    if (can_show()) send_cursor();
}

void leave_screen() {
    if (machine.drawn) present();
}

}  // namespace pc::windows
