#include "dosbox_run.h"

#include <signal.h>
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

constexpr auto time_out = std::chrono::seconds(30);

// @echo off and cls keep the shell off the screen; SCREEN F then sets the screen that tells
// what the viewer left alone.
std::string batch_file(Launch launch) {
    std::string program = "LORIMAND";
    if (launch == Launch::low_memory) program = "LOWMEM";
    if (launch == Launch::startup_memory) {
        // The prefix and the file, and 40 paragraphs more, from which DOSBox takes the
        // environment's copy and its own room for a .COM: the data and stack do not fit.
        const auto file_bytes = fs::file_size(LORIMAND_DOS_COM);
        program = "LOWMEM " + std::to_string((file_bytes + 0x100 + 15) / 16 + 40);
    }
    return "@echo off\r\ncls\r\nSCREEN F\r\n" + program + " < KEYS > OUT\r\n" + exit_code_lines() +
           "SCREEN\r\n";
}

void prepare(const fs::path& folder, const cases::Case& input, Launch launch) {
    if (input.document) write_file(folder / document_name, *input.document);
    write_file(folder / "KEYS", input.keys);
    write_file(folder / "RUN.BAT", batch_file(launch));
    write_file(folder / "dosbox.conf", configuration(folder));
    copy_program(LORIMAND_DOS_COM, folder, "LORIMAND.COM");
    copy_program(LORIMAND_SCREEN_COM, folder, "SCREEN.COM");
    if (launch != Launch::direct) copy_program(LORIMAND_LOWMEM_COM, folder, "LOWMEM.COM");
}

// DOSBox's own exit code says nothing about the program; the files it leaves do.
void run_dosbox(const fs::path& folder) {
    const std::string conf = (folder / "dosbox.conf").string();
    const std::string log = (folder / "dosbox.log").string();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
        if (!freopen("/dev/null", "r", stdin)) _exit(126);
        execl(LORIMAND_DOSBOX, "dosbox", "-conf", conf.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = Clock::now() + time_out;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            throw std::runtime_error("DOSBox timed out; see " + log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void read_screen(const fs::path& folder, cases::Case& outcome) {
    const std::string dump = read_file(folder / "SCREEN.DAT");
    if (dump.size() != dos_screen::dump_bytes) {
        throw std::runtime_error("no screen dump; see " + (folder / "dosbox.log").string());
    }
    read_dump(dump, 0, outcome);
}

}  // namespace

Run run_in_dosbox(const cases::Case& input, Launch launch) {
    Run run;
    run.folder = make_folder();
    prepare(run.folder, input, launch);
    const auto start = Clock::now();
    run_dosbox(run.folder);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.outcome = input;
    run.outcome.has_screen = false;
    run.outcome.exit_code = exit_code(run.folder);
    run.outcome.standard_output.reset();
    const std::string out = read_file(run.folder / "OUT");
    if (!out.empty()) run.outcome.standard_output = out;
    read_screen(run.folder, run.outcome);
    return run;
}

}  // namespace dos
