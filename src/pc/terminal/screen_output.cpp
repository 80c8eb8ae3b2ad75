// Video memory onto the controlling terminal: one frame per wait for input, in one write while
// the terminal takes it whole.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "pc/common/video/video_memory.h"
#include "pc/terminal/calls.h"
#include "pc/terminal/renderer/hand_back.h"
#include "pc/terminal/renderer/render.h"
#include "pc/terminal/renderer/sequences.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

FrameBuffer& frame = machine.frame;

bool can_show() {
    return machine.tty >= 0 && !machine.output_lost;
}

RowMap row_map() {
    RowMap map = map_rows(machine.size, video_memory.cursor, video_memory.scrolled,
                          machine.no_line_controls);
    map.wide_glyphs = machine.wide_glyphs;
    return map;
}

// What the terminal takes of the rest of the frame, counted before any handler can run.
ssize_t write_part() {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const ssize_t written =
        write(machine.tty, frame.bytes + machine.frame_taken, frame.length - machine.frame_taken);
    const int write_errno = errno;
    if (written > 0) machine.frame_taken += static_cast<std::size_t>(written);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = write_errno;
    return written;
}

// A terminal that does not read takes nothing more: wait until it has room again. False when the
// wait itself fails: the send would spin on it, so the terminal counts as lost.
bool wait_for_room() {
    pollfd watched{machine.tty, POLLOUT, 0};
    return poll(&watched, 1, -1) > 0 || errno == EINTR;
}

void send_frame() {
    machine.frame_taken = 0;
    // A handler that sees the frame being sent sees it whole, and its count from 0.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    machine.sending = 1;
    while (machine.frame_taken < frame.length) {
        const ssize_t written = write_part();
        if (written > 0 || (written < 0 && errno == EINTR)) continue;
        if (written < 0 && errno == EAGAIN && wait_for_room()) continue;
        // The terminal hung up; the input ends with it, and the program with the input.
        machine.output_lost = true;
        break;
    }
    machine.sending = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    frame.length = 0;
}

}  // namespace

void find_size() {
    winsize size{};
    if (machine.tty >= 0 && ioctl(machine.tty, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
        size.ws_col > 0) {
        machine.size = {size.ws_row, size.ws_col};
    } else {
        machine.size = {screen_rows, screen_columns};
    }
}

// The probe of the glyphs' width goes with a clear, which every frame after a fresh or trashed
// front makes, and its answer is awaited from then on.
void present() {
    if (!can_show()) return;
    RowMap map = row_map();
    const bool clears = !machine.front.shown || machine.front.trashed;
    map.probe_glyph_width = machine.probe_due && clears;
    render_frame(machine.front, video_memory.cells, video_memory.cursor, map, frame);
    send_frame();
    if (!map.probe_glyph_width) return;
    machine.probe_due = false;
    ++machine.probes_unanswered;
    machine.probe_sent_ms = monotonic_ms();
}

void take_glyph_width_answer(int column) {
    if (machine.probes_unanswered > 0) --machine.probes_unanswered;
    const bool wide = column >= sequences::probe_column_if_wide;
    if (wide == machine.wide_glyphs) return;
    machine.wide_glyphs = wide;
    machine.front.trashed = true;
}

// Before the first screen only the cursor goes out, so that a message written to standard
// output lands where the BIOS cursor stands and the terminal keeps what it shows.
void present_cursor_only() {
    // A cursor the program never placed stays where the terminal has it.
    if (!can_show() || video_memory.cursor == unknown_position) return;
    if (machine.front.shown) {
        present();
        return;
    }
    append_cursor_move(machine.front, video_memory.cursor, frame);
    send_frame();
}

void leave_screen() {
    if (!can_show() || !machine.front.shown) return;
    const RowMap map = row_map();
    render_frame(machine.front, video_memory.cells, video_memory.cursor, map, frame);
    append_leaving(frame, map);
    send_frame();
}

void hand_back() {
    if (!can_show() || !machine.front.shown) return;
    render_frame(machine.front, video_memory.cells, video_memory.cursor, row_map(), frame);
    append_line_end(frame, machine.front.cursor, machine.size, machine.no_line_controls);
    send_frame();
}

}  // namespace pc::terminal
