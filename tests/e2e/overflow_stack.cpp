// Preloaded into the viewer: its first wait for input overflows the stack, as a fault deep in
// the program would, so that the fault's handler must run on a stack of its own.
#include <poll.h>

#include <climits>

namespace {

int deeper(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return depth < INT_MAX ? deeper(depth + 1) + frame[0] : 0;
}

}  // namespace

extern "C" int poll(pollfd*, nfds_t, int) {
    return deeper(0);
}
