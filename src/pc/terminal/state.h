#pragma once
// The terminal machine's one state beside video memory (pc/common/video): what it found at start,
// what the terminal shows, the input waiting, and the flags the signal handlers raise.
#include <termios.h>
#include <csignal>
#include <cstdint>

#include "pc/common/input/key_reads.h"
#include "pc/terminal/pending_bytes.h"
#include "pc/terminal/renderer/screen.h"

namespace pc::terminal {

struct State {
    // Found at start.
    bool keys_from_terminal;  // standard input is a terminal: raw mode and decoded keys
    termios saved_modes;      // standard input's modes, put back at every exit
    // The controlling terminal the screen goes to; -1 without one. Written without blocking, so
    // that how far a frame got is known at every moment, to the handlers too.
    int tty;
    // Self-pipe: a signal handler wakes the input wait through it. Made at the first wait, after
    // the document; -1 when there was no descriptor left for it.
    int wake_read;
    int wake_write;
    bool wake_pipe_tried;
    bool message_written;  // to standard output: a start-up message

    // The terminal.
    TerminalSize size;
    // The line discipline may turn a CR into an LF or drop it (OCRNL, ONOCR): the frames then
    // move the cursor by control sequences alone.
    bool no_line_controls;
    bool output_lost;  // writes to the terminal failed: it hung up
    // How the terminal draws the glyphs of East Asian "ambiguous" width: one cell wide until the
    // answer to a probe says two. The probe goes with the first clear and the first after a
    // continue (the terminal may be another), only where its answer comes in with the keys.
    bool wide_glyphs;
    bool answers_with_keys;  // the keys come from the terminal the screen goes to
    bool probe_due;
    int probes_unanswered;
    long long probe_sent_ms;  // the last, on the monotonic clock
    // While a frame is sent: the bytes of it the terminal has taken, counted with every signal
    // held back, so that a handler sees the count of every write that has been made.
    volatile sig_atomic_t sending;
    std::size_t frame_taken;

    // Input.
    KeyReads key_reads;

    // Raised by signal handlers, acted on by the input wait.
    volatile sig_atomic_t raw;      // raw mode is on: the handlers know to undo it
    volatile sig_atomic_t resized;  // SIGWINCH
    volatile sig_atomic_t resumed;  // SIGCONT, after a stop

    // The buffers. Each is used from its start, and a session uses little of the input's
    // room and of the frame's: in this order the pages it touches lie together (the small
    // fields, the input's first bytes, what the terminal shows and the frame's first kilobytes).
    PendingBytes input;
    Front front;        // what the terminal shows
    FrameBuffer frame;  // the frame being built or sent
};

extern State machine;

}  // namespace pc::terminal
