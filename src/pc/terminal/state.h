#pragma once
// The terminal machine's one state: what it found at start, the PC's video memory and cursor,
// what the terminal shows, the input waiting, and the flags the signal handlers raise.
#include <termios.h>
#include <csignal>
#include <cstdint>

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

    // The PC.
    Position cursor;  // the BIOS cursor
    int scrolled;     // rows the whole screen has scrolled up through the BIOS: at the exit

    // The terminal.
    TerminalSize size;
    bool output_lost;  // writes to the terminal failed: it hung up
    // While a frame is sent: the bytes of it the terminal has taken, counted with every signal
    // held back, so that a handler sees the count of every write that has been made.
    volatile sig_atomic_t sending;
    std::size_t frame_taken;

    // Input.
    uint8_t pending_scan;  // the second half of an extended key, for the next read_key
    bool scan_pending;

    // Raised by signal handlers, acted on by the input wait.
    volatile sig_atomic_t raw;      // raw mode is on: the handlers know to undo it
    volatile sig_atomic_t resized;  // SIGWINCH
    volatile sig_atomic_t resumed;  // SIGCONT, after a stop

    // The buffers. Each is used from its start, and a session uses little of the input's
    // room, of the frame's and of video memory's segment: in this order the pages it touches
    // lie together (the small fields, the input's first bytes, what the terminal shows and the
    // frame's first kilobytes), and the screen's cells come after the frame's room.
    PendingBytes input;
    Front front;        // what the terminal shows
    FrameBuffer frame;  // the frame being built or sent
    // The whole of video memory's segment, so that a cell written at any offset lands inside
    // it without a test; the screen is its first screen_cells cells.
    uint16_t video[video_segment_cells];
};

extern State machine;

}  // namespace pc::terminal
