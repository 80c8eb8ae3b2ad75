#include "typed_run.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "dos_folder.h"
#include "screen_fill.h"
#include "viewer/viewer.h"

namespace dos {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto time_out = std::chrono::seconds(20);
constexpr int most_starts = 4;
constexpr const char* key_delay_ms = "20";

// SNAP R before anything is drawn; READY tells the test that DOS has reached the viewer and
// that keys now go to the keyboard, not to a DOSBox still starting.
std::string batch_file() {
    return "@echo off\r\ncls\r\nSNAP R\r\nSCREEN F\r\nECHO ready > READY\r\nLORIMAND > OUT\r\n" +
           exit_code_lines() + "SCREEN\r\nSNAP D\r\n";
}

void prepare(const fs::path& folder, const cases::Case& input) {
    if (input.document) write_file(folder / document_name, *input.document);
    write_file(folder / "RUN.BAT", batch_file());
    write_file(folder / "dosbox.conf", configuration(folder));
    copy_program(LORIMAND_DOS_COM, folder, "LORIMAND.COM");
    copy_program(LORIMAND_SCREEN_COM, folder, "SCREEN.COM");
    copy_program(LORIMAND_SNAP_COM, folder, "SNAP.COM");
}

pid_t start(const char* program, const std::vector<std::string>& arguments,
            const std::string& display, const fs::path& log) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test killed on its time-out takes DOSBox along
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!freopen(log.c_str(), "a", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
    if (!freopen("/dev/null", "r", stdin)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
}

bool ended(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Until READY is there (true) or DOSBox has ended without it (false).
bool wait_until_ready(pid_t dosbox, const fs::path& folder, Clock::time_point deadline) {
    while (!fs::exists(folder / "READY")) {
        if (ended(dosbox)) return false;
        if (Clock::now() > deadline) {
            stop(dosbox);
            throw std::runtime_error("DOS did not reach the viewer; see " + folder.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void run_xdotool(const std::vector<std::string>& arguments, const std::string& display,
                 const fs::path& folder, Clock::time_point deadline) {
    const pid_t pid = start(LORIMAND_XDOTOOL, arguments, display, folder / "xdotool.log");
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() > deadline) {
            stop(pid);
            throw std::runtime_error("xdotool did not end; see " + folder.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool failed; see " + folder.string());
}

// The keyboard's focus on DOSBox's window, then the keys through the XTEST extension, as a
// keyboard gives them: keys sent to a window by name would come as synthetic events.
void type_keys(const std::vector<Press>& presses, const std::string& display,
               const fs::path& folder, Clock::time_point deadline) {
    run_xdotool({"search", "--sync", "--onlyvisible", "--name", "DOSBox", "windowfocus", "--sync",
                 "mousemove", "--window", "%1", "100", "100"},
                display, folder, deadline);
    std::vector<std::string> arguments{"key", "--delay", key_delay_ms};
    for (const auto& press : presses) arguments.push_back(press.x_key);
    run_xdotool(arguments, display, folder, deadline);
}

void wait_for_end(pid_t dosbox, const fs::path& folder, Clock::time_point deadline) {
    while (!ended(dosbox)) {
        if (Clock::now() > deadline) {
            stop(dosbox);
            throw std::runtime_error("the viewer still waits after the last key; see " +
                                     folder.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// DOSBox now and then fails to open a display that answers: it is started again.
void run_dosbox(TypedRun& run, const std::vector<Press>& presses, const XDisplay& display) {
    const fs::path log = run.folder / "dosbox.log";
    for (;;) {
        const auto started = Clock::now();
        const auto deadline = started + time_out;
        ++run.starts;
        fs::remove(log);
        const pid_t dosbox = start(
            LORIMAND_DOSBOX, {"-conf", (run.folder / "dosbox.conf").string()}, display.name(), log);
        if (wait_until_ready(dosbox, run.folder, deadline)) {
            try {
                type_keys(presses, display.name(), run.folder, deadline);
            } catch (...) {
                stop(dosbox);
                throw;
            }
            wait_for_end(dosbox, run.folder, deadline);
            run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
            return;
        }
        if (read_file(log).find("Couldn't open X11 display") == std::string::npos ||
            run.starts == most_starts)
            throw std::runtime_error("DOSBox ended before the viewer; see " + log.string());
    }
}

void read_results(TypedRun& run) {
    run.outcome.exit_code = exit_code(run.folder);
    run.outcome.standard_output.reset();
    const std::string out = read_file(run.folder / "OUT");
    if (!out.empty()) run.outcome.standard_output = out;
    const std::string screen = read_file(run.folder / "SCREEN.DAT");
    if (screen.size() != dos_screen::dump_bytes)
        throw std::runtime_error("no screen dump; see " + run.folder.string());
    read_dump(screen, 0, run.outcome);
    const std::string snaps = read_file(run.folder / "SNAPS.DAT");
    for (std::size_t at = 0; at + dos_screen::dump_bytes <= snaps.size();
         at += dos_screen::dump_bytes) {
        cases::Case& snapshot = run.snapshots.emplace_back();
        snapshot.name = run.outcome.name;
        read_dump(snaps, at, snapshot);
    }
}

}  // namespace

TypedRun type_into_dosbox(const cases::Case& input, const std::vector<Press>& presses,
                          const XDisplay& display) {
    TypedRun run;
    run.outcome = input;
    run.folder = make_folder();
    prepare(run.folder, input);
    run_dosbox(run, presses, display);
    read_results(run);
    return run;
}

}  // namespace dos
