#pragma once
// The built viewer in a pseudo-terminal of its own, with a terminal emulator reading what it
// writes there. The pseudo-terminal starts in a user's usual cooked modes.
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "emulator.h"
#include "pc/pc_facts.h"

namespace e2e {

struct SessionOptions {
    std::string folder;                    // the current directory the viewer starts in
    std::optional<std::string> keys_file;  // standard input from this file instead of the terminal
    bool stdout_to_terminal = false;       // else standard output is captured apart
    int rows = pc::screen_rows;            // a terminal of the PC's screen's size unless told
    int columns = pc::screen_columns;
    // The viewer as the foreground job of a small job-control parent in the terminal's session,
    // so that a stop really stops it (a process group without such a parent is orphaned).
    bool job_control = false;
    std::vector<int> ignored_signals;      // ignored when the viewer starts
    std::vector<int> blocked_signals;      // blocked in the mask the viewer starts with
    std::vector<std::string> environment;  // NAME=value added for the viewer
    bool unprivileged = false;             // run as nobody (when the tests run as root)
    bool no_controlling_terminal = false;  // a new session without a terminal; stdin /dev/null
    std::vector<int> closed_descriptors;   // of 0, 1 and 2: closed when the viewer starts
    int open_files_limit = 0;              // the viewer's RLIMIT_NOFILE; 0 leaves it as it is
    // The emulator draws these glyphs two cells wide (Emulator::draw_wide) from the start.
    std::vector<char32_t> wide_glyphs;
    // What the emulator sends back, its answers to requests, goes to the viewer's terminal as a
    // terminal's does; else nothing answers.
    bool answers = true;
};

class Session {
  public:
    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void type(const std::string& bytes);
    // Reads the terminal until `done` holds (true) or timeout_ms passed (false).
    bool wait_for(const std::function<bool()>& done, int timeout_ms = 5000);
    // Reads until the terminal has been quiet for quiet_ms.
    void settle(int quiet_ms = 150);
    bool wait_for_first_screen(int timeout_ms = 5000);
    // Waits for the viewer to end and reads what it left; its wait status, or nothing.
    std::optional<int> wait_exit(int timeout_ms = 5000);
    // The same without reading the terminal meanwhile, as a terminal that has stopped reading.
    std::optional<int> wait_exit_unread(int timeout_ms);

    void resize(int rows, int columns);
    void hang_up();  // closes the terminal's master side
    void signal_viewer(int signal_number) const;
    bool viewer_stopped() const;  // from /proc: state T
    bool viewer_started() const;  // from /proc: the viewer's program runs in its process

    Emulator& screen() { return emulator_; }
    const std::string& output() const { return output_; }  // all the viewer wrote to the terminal
    std::string standard_output();
    std::string standard_error();
    termios modes() const;  // of the terminal, now
    // Bytes typed at the terminal that nobody has read: after the exit, what the shell would read.
    // Leaves the terminal out of canonical mode.
    int unread_input() const;
    const termios& initial_modes() const { return initial_modes_; }
    // The read calls the viewer has made, from /proc: so far while it runs, in all once it has
    // ended (without job control). Nothing where the system does not count them.
    std::optional<long> read_calls() const;

  private:
    void spawn();
    [[noreturn]] void run_child(int report_fd);
    bool pump(int timeout_ms);  // reads what is there; false when nothing came in time
    void drain_pipes();
    std::optional<int> reap(bool block);

    SessionOptions options_;
    Emulator emulator_;
    int master_ = -1;
    int slave_ = -1;
    int stdout_pipe_[2] = {-1, -1};
    int stderr_pipe_[2] = {-1, -1};
    int report_pipe_[2] = {-1, -1};
    pid_t child_ = -1;
    pid_t viewer_ = -1;
    std::string viewer_copy_;  // of the viewer, for nobody to reach in an unprivileged run
    std::optional<int> status_;
    termios initial_modes_{};
    std::string output_;
    std::string stdout_;
    std::string stderr_;
    std::optional<long> reads_at_exit_;
};

// A fresh folder for one test, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;

  private:
    std::string path_;
};

std::string viewer_path();

}  // namespace e2e
