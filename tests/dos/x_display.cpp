#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace dos {

namespace {

constexpr int start_time_out_ms = 10000;

[[noreturn]] void start_xvfb(int number_fd, const std::string& log) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test killed on its time-out takes its display along
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
    const std::string fd = std::to_string(number_fd);
    // No reset when the last client leaves: DOSBox may connect while xdotool disconnects.
    execl(LORIMAND_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
          "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
}

// Xvfb writes the number it took, and a line end, once it accepts clients.
std::string read_number(int fd) {
    std::string number;
    char c = 0;
    pollfd watched{fd, POLLIN, 0};
    while (poll(&watched, 1, start_time_out_ms) == 1 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return c == '\n' ? number : "";
}

}  // namespace

XDisplay::XDisplay(const std::string& log) {
    int number_pipe[2];
    if (pipe(number_pipe) != 0) throw NoDisplay("no pipe for Xvfb");
    pid_ = fork();
    if (pid_ < 0) throw NoDisplay("fork failed");
    if (pid_ == 0) {
        close(number_pipe[0]);
        start_xvfb(number_pipe[1], log);
    }
    close(number_pipe[1]);
    const std::string number = read_number(number_pipe[0]);
    close(number_pipe[0]);
    if (number.empty()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw NoDisplay("Xvfb did not start; see " + log);
    }
    name_ = ":" + number;
}

XDisplay::~XDisplay() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace dos
