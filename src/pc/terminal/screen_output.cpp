// Video memory onto the controlling terminal: one frame per wait for input, one write each.
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>

#include "pc/terminal/render.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_state.h"

namespace pc::terminal {

namespace {

FrameBuffer frame;

bool can_show() {
    return term.tty >= 0 && !term.output_lost;
}

RowMap row_map() {
    return map_rows(term.size, term.cursor, term.scrolled);
}

void send_frame() {
    const char* bytes = frame.bytes;
    std::size_t count = frame.length;
    frame.length = 0;
    while (count > 0) {
        const ssize_t written = write(term.tty, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            // The terminal hung up; the input ends with it, and the program with the input.
            term.output_lost = true;
            return;
        }
    }
}

}  // namespace

void find_size() {
    winsize size{};
    if (term.tty >= 0 && ioctl(term.tty, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
        size.ws_col > 0) {
        term.size = {size.ws_row, size.ws_col};
    } else {
        term.size = {screen_rows, screen_columns};
    }
}

void present() {
    if (!can_show()) return;
    render_frame(term.front, term.video, term.cursor, row_map(), frame);
    send_frame();
}

// Before the first screen only the cursor goes out, so that a message written to standard
// output lands where the BIOS cursor stands and the terminal keeps what it shows.
void present_cursor_only() {
    // A cursor the program never placed stays where the terminal has it.
    if (!can_show() || term.cursor == unknown_position) return;
    if (term.front.shown) {
        present();
        return;
    }
    append_cursor_move(term.front, term.cursor, frame);
    send_frame();
}

void leave_screen() {
    if (!can_show() || !term.front.shown) return;
    const RowMap map = row_map();
    render_frame(term.front, term.video, term.cursor, map, frame);
    append_leaving(frame, map);
    send_frame();
}

}  // namespace pc::terminal
