// Standard input: one buffer for keys and prompt lines, filled by poll and read. The wait is
// where resizes and stops are acted on and where the screen is shown.
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "pc/terminal/calls.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/state.h"

namespace pc::terminal {

namespace {

PendingBytes& input = machine.input;

void read_more() {
    if (input.begin > 0) {
        std::memmove(input.bytes, input.bytes + input.begin,
                     static_cast<std::size_t>(input.end - input.begin));
        input.end -= input.begin;
        input.begin = 0;
    }
    if (input.end == PendingBytes::capacity) return;  // the reader takes what is there first
    const ssize_t count = read(STDIN_FILENO, input.bytes + input.end,
                               static_cast<std::size_t>(PendingBytes::capacity - input.end));
    if (count > 0) {
        input.end += static_cast<int>(count);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of a file or pipe, a terminal that hung up (EIO), or no input at all.
        input.ended = true;
    }
}

void drain_wake_pipe() {
    char bytes[64];
    while (read(machine.wake_read, bytes, sizeof bytes) > 0) {
    }
}

// The self-pipe comes after the document: with few descriptors allowed the document must not go
// unfound for it. Without one a signal still breaks the wait; only one that comes just before
// the wait begins is then acted on at the next key.
void make_wake_pipe() {
    if (machine.wake_pipe_tried) return;
    machine.wake_pipe_tried = true;
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return;
    machine.wake_read = wake[0];
    machine.wake_write = wake[1];
}

int remaining(long long deadline) {
    if (deadline < 0) return -1;
    const long long left = deadline - monotonic_ms();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

int pending_bytes() {
    return input.end - input.begin;
}

const uint8_t* pending_input() {
    return input.bytes + input.begin;
}

void consume_input(int count) {
    input.begin += count;
    if (input.begin == input.end) input.begin = input.end = 0;
}

bool wait_for_input(int timeout_ms) {
    make_wake_pipe();
    const long long deadline = timeout_ms < 0 ? -1 : monotonic_ms() + timeout_ms;
    for (;;) {
        act_on_signals();
        present();
        if (input.ended) return true;
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {machine.wake_read, POLLIN, 0}};
        const int ready = poll(watched, 2, remaining(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            input.ended = true;
            return true;
        }
        if (ready == 0) return false;
        if (watched[1].revents != 0) drain_wake_pipe();
        // A hang-up shows as POLLHUP or POLLERR; the read then ends the input.
        if (watched[0].revents != 0) {
            read_more();
            return true;
        }
    }
}

void drop_late_answers() {
    // A terminal answers within a round trip; over a slow remote link that is a few hundred
    // milliseconds.
    constexpr int answer_wait_ms = 300;
    while (machine.probes_unanswered > 0 && !input.ended) {
        for (;;) {
            const DecodedKey decoded =
                decode_key(pending_input(), static_cast<std::size_t>(pending_bytes()), 0, true);
            if (decoded.key.kind == KeyKind::need_more) break;
            consume_input(decoded.length);
            if (decoded.reported_column != 0) --machine.probes_unanswered;
        }
        if (machine.probes_unanswered == 0) return;
        pollfd watched{STDIN_FILENO, POLLIN, 0};
        if (poll(&watched, 1, remaining(machine.probe_sent_ms + answer_wait_ms)) <= 0) return;
        read_more();
    }
}

long long monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace pc::terminal
