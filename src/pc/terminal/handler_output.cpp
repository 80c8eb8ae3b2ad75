// What the signal handlers send to the terminal, with async-signal-safe calls alone.
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "pc/terminal/calls.h"
#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/hand_back.h"
#include "pc/terminal/renderer/sequences.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

// A terminal that reads at all takes the last bytes within this time; one that has stopped
// reading must not keep the process from ending.
constexpr int hand_back_ms = 500;

bool shown_on_a_terminal() {
    return machine.tty >= 0 && !machine.output_lost && machine.front.shown;
}

// As much of `out` as the terminal takes before the deadline; a hang-up ends it at once.
void write_within(const FrameBuffer& out, int timeout_ms) {
    const long long deadline = monotonic_ms() + timeout_ms;
    std::size_t written = 0;
    while (written < out.length) {
        const ssize_t count = write(machine.tty, out.bytes + written, out.length - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        const long long left = deadline - monotonic_ms();
        if (count == 0 || errno != EAGAIN || left <= 0) return;
        pollfd watched{machine.tty, POLLOUT, 0};
        [[maybe_unused]] const int ready = poll(&watched, 1, static_cast<int>(left));
    }
}

}  // namespace

// The frame being sent is given up, but a glyph or sequence it cut is finished first, so that
// the terminal never reads half of one; its buffer then holds what goes out.
void hand_back_from_handler() {
    if (!shown_on_a_terminal()) return;
    FrameBuffer& out = machine.frame;
    const std::size_t taken = machine.sending != 0 ? machine.frame_taken : 0;
    const bool cut = taken > 0 && taken < out.length;
    const std::size_t rest = cut ? unit_end(out.bytes, out.length, taken) - taken : 0;
    std::memmove(out.bytes, out.bytes + taken, rest);
    out.length = rest;
    // The cut frame may have set a scroll region that it would have ended later.
    if (cut) append_text(out, sequences::whole_scroll_region);
    // Where the cut frame left the cursor is not known.
    append_line_end(out, unknown_position, machine.size, machine.no_line_controls);
    write_within(out, hand_back_ms);
}

}  // namespace pc::terminal
