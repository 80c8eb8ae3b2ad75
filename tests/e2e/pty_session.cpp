#include "pty_session.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

constexpr uid_t nobody = 65534;

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void set_nonblocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void make_pipe(int (&fds)[2]) {
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
}

// Appends what the descriptor has now; false when nothing came.
bool read_available(int fd, std::string& into) {
    bool any = false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return any;
        into.append(buffer, static_cast<std::size_t>(got));
        any = true;
    }
}

// A build folder below one that only its owner may enter is out of nobody's reach: an
// unprivileged viewer runs from a copy in an open folder of its own.
std::string open_copy_of_viewer() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "lorimand-viewer-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp");
    const std::string copy = folder + "/lorimand";
    std::filesystem::copy_file(viewer_path(), copy);
    if (chmod(folder.c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0)
        throw std::runtime_error("chmod");
    return copy;
}

void default_signals() {
    for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

std::string viewer_path() {
    return LORIMAND_EXECUTABLE;
}

Session::Session(SessionOptions options)
    : options_(std::move(options)), emulator_(options_.rows, options_.columns) {
    if (!options_.wide_glyphs.empty()) emulator_.draw_wide(options_.wide_glyphs);
    spawn();
}

Session::~Session() {
    if (!status_) {
        if (viewer_ > 0) kill(viewer_, SIGKILL);
        if (child_ > 0 && child_ != viewer_) kill(child_, SIGKILL);
    }
    if (child_ > 0) waitpid(child_, nullptr, 0);
    for (int fd : {master_, slave_, stdout_pipe_[0], stderr_pipe_[0], report_pipe_[0]}) {
        if (fd >= 0) close(fd);
    }
    std::error_code ignored;
    if (!viewer_copy_.empty())
        std::filesystem::remove_all(std::filesystem::path(viewer_copy_).parent_path(), ignored);
}

void Session::spawn() {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_col = static_cast<unsigned short>(options_.columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    // The kernel's defaults, as a fresh terminal has them, plus what a user's terminal usually
    // adds: a break is an interrupt, a full input line rings, the input is UTF-8.
    termios modes{};
    tcgetattr(slave_, &modes);
    modes.c_iflag |= BRKINT | IMAXBEL | IUTF8;
    tcsetattr(slave_, TCSANOW, &modes);
    tcgetattr(slave_, &initial_modes_);
    if (options_.unprivileged && geteuid() == 0) viewer_copy_ = open_copy_of_viewer();
    make_pipe(stdout_pipe_);
    make_pipe(stderr_pipe_);
    make_pipe(report_pipe_);
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork");
    if (child_ == 0) run_child(report_pipe_[1]);
    for (int* fd : {&stdout_pipe_[1], &stderr_pipe_[1], &report_pipe_[1]}) {
        close(*fd);
        *fd = -1;
    }
    set_nonblocking(master_);
    set_nonblocking(stdout_pipe_[0]);
    set_nonblocking(stderr_pipe_[0]);
    viewer_ = child_;
    if (options_.job_control && read(report_pipe_[0], &viewer_, sizeof viewer_) != sizeof viewer_) {
        throw std::runtime_error("job-control parent gave no pid");
    }
}

void Session::run_child(int report_fd) {
    default_signals();
    setsid();
    const auto exec_viewer = [&]() {
        const int keys = options_.no_controlling_terminal ? open("/dev/null", O_RDONLY)
                         : options_.keys_file ? open(options_.keys_file->c_str(), O_RDONLY)
                                              : slave_;
        dup2(keys, STDIN_FILENO);
        dup2(options_.stdout_to_terminal ? slave_ : stdout_pipe_[1], STDOUT_FILENO);
        dup2(stderr_pipe_[1], STDERR_FILENO);
        // The viewer starts with the standard descriptors alone, as a shell starts a program.
        close_range(3, ~0U, 0);
        for (int fd : options_.closed_descriptors) close(fd);
        for (int s : options_.ignored_signals) signal(s, SIG_IGN);
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int s : options_.blocked_signals) sigaddset(&blocked, s);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);  // the fatal signals' tests dump nothing
        if (options_.open_files_limit > 0) {
            const auto limit = static_cast<rlim_t>(options_.open_files_limit);
            const rlimit files{limit, limit};
            if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(126);
        }
        if (chdir(options_.folder.c_str()) != 0) _exit(126);
        for (const std::string& variable : options_.environment) putenv(strdup(variable.c_str()));
        if (options_.unprivileged && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(126);
        }
        const std::string viewer = viewer_copy_.empty() ? viewer_path() : viewer_copy_;
        execl(viewer.c_str(), "lorimand", static_cast<char*>(nullptr));
        _exit(127);
    };
    if (options_.no_controlling_terminal) exec_viewer();
    ioctl(slave_, TIOCSCTTY, 0);
    if (!options_.job_control) exec_viewer();
    const pid_t viewer = fork();
    if (viewer == 0) {
        // As a shell starts a job: its own process group, made the terminal's foreground first.
        setpgid(0, 0);
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, nullptr);
        tcsetpgrp(slave_, getpid());
        sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
        exec_viewer();
    }
    setpgid(viewer, viewer);
    if (write(report_fd, &viewer, sizeof viewer) != sizeof viewer) _exit(1);
    for (;;) {
        int status = 0;
        if (waitpid(viewer, &status, WUNTRACED | WCONTINUED) < 0) {
            if (errno == EINTR) continue;
            _exit(1);
        }
        if (write(report_fd, &status, sizeof status) != sizeof status) _exit(1);
        if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
    }
}

void Session::drain_pipes() {
    read_available(stdout_pipe_[0], stdout_);
    read_available(stderr_pipe_[0], stderr_);
}

bool Session::pump(int timeout_ms) {
    pollfd watched{master_, POLLIN, 0};
    const int ready = poll(&watched, 1, timeout_ms);
    drain_pipes();
    if (ready <= 0 || master_ < 0) return false;
    std::string got;
    if (!read_available(master_, got)) return false;
    output_ += got;
    emulator_.feed(got);
    if (options_.answers) {
        const std::string answers = emulator_.answers();
        for (std::size_t sent = 0; sent < answers.size();) {
            const ssize_t n = write(master_, answers.data() + sent, answers.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    return true;
}

void Session::type(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else {
            pump(10);  // the terminal's input queue is full until the viewer reads
        }
    }
}

bool Session::wait_for(const std::function<bool()>& done, int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    while (!done()) {
        if (now_ms() >= deadline) return false;
        pump(10);
    }
    return true;
}

void Session::settle(int quiet_ms) {
    while (pump(quiet_ms)) {
    }
}

bool Session::wait_for_first_screen(int timeout_ms) {
    // The first screen ends with the cursor placed at row 25, after the status bar.
    return wait_for(
        [this] {
            return emulator_.row_glyphs(24).find("ESC") != std::string::npos &&
                   emulator_.cursor_row() == 24 && emulator_.cursor_column() == 0;
        },
        timeout_ms);
}

std::optional<int> Session::reap(bool block) {
    if (status_) return status_;
    if (!options_.job_control) {
        // Its counts are read while it is ended but not yet reaped.
        siginfo_t ended{};
        if (waitid(P_PID, child_, &ended, WEXITED | WNOWAIT | (block ? 0 : WNOHANG)) != 0 ||
            ended.si_pid != child_)
            return status_;
        const std::optional<long> reads = read_calls();
        int status = 0;
        if (waitpid(child_, &status, 0) == child_) {
            status_ = status;
            reads_at_exit_ = reads;
        }
        return status_;
    }
    if (!block) set_nonblocking(report_pipe_[0]);
    int status = 0;
    while (read(report_pipe_[0], &status, sizeof status) == sizeof status) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            status_ = status;
            break;
        }
    }
    return status_;
}

std::optional<int> Session::wait_exit(int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    while (!reap(false)) {
        if (now_ms() >= deadline) return std::nullopt;
        pump(5);
    }
    while (pump(0)) {
    }
    drain_pipes();
    return status_;
}

std::optional<int> Session::wait_exit_unread(int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    while (!reap(false)) {
        if (now_ms() >= deadline) return std::nullopt;
        usleep(2000);
    }
    return status_;
}

void Session::resize(int rows, int columns) {
    settle(50);
    emulator_.resize(rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the foreground job
}

void Session::hang_up() {
    close(master_);
    master_ = -1;
}

void Session::signal_viewer(int signal_number) const {
    kill(viewer_, signal_number);
}

std::optional<long> Session::read_calls() const {
    if (status_) return reads_at_exit_;
    std::ifstream io("/proc/" + std::to_string(viewer_) + "/io");
    std::string name;
    long count = 0;
    while (io >> name >> count) {
        if (name == "syscr:") return count;
    }
    return std::nullopt;
}

bool Session::viewer_stopped() const {
    std::ifstream stat("/proc/" + std::to_string(viewer_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t close_paren = text.rfind(')');
    return close_paren != std::string::npos && close_paren + 2 < text.size() &&
           text[close_paren + 2] == 'T';
}

bool Session::viewer_started() const {
    std::ifstream comm("/proc/" + std::to_string(viewer_) + "/comm");
    std::string name;
    return std::getline(comm, name) && name == "lorimand";
}

std::string Session::standard_output() {
    drain_pipes();
    return stdout_;
}

std::string Session::standard_error() {
    drain_pipes();
    return stderr_;
}

int Session::unread_input() const {
    // In canonical mode a line not yet ended counts as nothing to read: it does without.
    termios modes{};
    tcgetattr(slave_, &modes);
    modes.c_lflag &= static_cast<tcflag_t>(~ICANON);
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &modes);
    int count = 0;
    return ioctl(slave_, FIONREAD, &count) == 0 ? count : -1;
}

termios Session::modes() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lorimand-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
}

}  // namespace e2e
