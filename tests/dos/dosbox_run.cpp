#include "dosbox_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "screen_fill.h"

namespace dos {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto time_out = std::chrono::seconds(30);

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path make_folder() {
    std::string pattern = (fs::temp_directory_path() / "lorimand-dos-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    return pattern;
}

// @echo off and cls keep the shell off the screen; SCREEN F then sets the screen that tells
// what the viewer left alone. DOS opens the redirection of an IF line whether or not the
// condition holds, so each level has its own file and is judged by its content.
std::string batch_file(Launch launch) {
    const char* program = launch == Launch::low_memory ? "LOWMEM" : "LORIMAND";
    return std::string("@echo off\r\ncls\r\nSCREEN F\r\n") + program +
           " < KEYS > OUT\r\n"
           "IF ERRORLEVEL 1 ECHO 1 > LEVEL1\r\n"
           "IF ERRORLEVEL 2 ECHO 2 > LEVEL2\r\n"
           "SCREEN\r\n";
}

// Fast, silent, and the keyboard left as the BIOS gives it. With -conf given DOSBox writes
// nothing to the home folder.
std::string configuration(const fs::path& folder) {
    return "[sdl]\nfullscreen=false\noutput=surface\n"
           "[cpu]\ncycles=max\n"
           "[mixer]\nnosound=true\n"
           "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
           "[sblaster]\nsbtype=none\n"
           "[gus]\ngus=false\n"
           "[midi]\nmpu401=none\nmididevice=none\n"
           "[dos]\nkeyboardlayout=none\n"
           "[autoexec]\nmount c \"" +
           folder.string() + "\"\nc:\ncall RUN.BAT\nexit\n";
}

void copy_program(const char* from, const fs::path& folder, const char* name) {
    fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing);
}

void prepare(const fs::path& folder, const cases::Case& input, Launch launch) {
    if (input.document) write_file(folder / "LORIMAND.TXT", *input.document);
    write_file(folder / "KEYS", input.keys);
    write_file(folder / "RUN.BAT", batch_file(launch));
    write_file(folder / "dosbox.conf", configuration(folder));
    copy_program(LORIMAND_DOS_COM, folder, "LORIMAND.COM");
    copy_program(LORIMAND_SCREEN_COM, folder, "SCREEN.COM");
    if (launch == Launch::low_memory) copy_program(LORIMAND_LOWMEM_COM, folder, "LOWMEM.COM");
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

int exit_code(const fs::path& folder) {
    if (read_file(folder / "LEVEL2").empty() == false) return -1;
    return read_file(folder / "LEVEL1").empty() ? 0 : 1;
}

void read_screen(const fs::path& folder, cases::Case& outcome) {
    const std::string dump = read_file(folder / "SCREEN.DAT");
    if (dump.size() != dos_screen::dump_bytes) {
        throw std::runtime_error("no screen dump; see " + (folder / "dosbox.log").string());
    }
    std::array<uint16_t, 2000> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<uint16_t>(static_cast<uint8_t>(dump[2 * i]) |
                                         static_cast<uint8_t>(dump[2 * i + 1]) << 8);
        if (cells[i] != dos_screen::fill_cell(static_cast<uint16_t>(i))) outcome.has_screen = true;
    }
    for (std::size_t row = 0; row < 25; ++row) {
        outcome.glyphs[row] = outcome.has_screen ? cases::glyph_row(&cells[row * 80]) : "";
        outcome.attributes[row] = outcome.has_screen ? cases::attribute_row(&cells[row * 80]) : "";
    }
    const auto row = static_cast<uint8_t>(dump[4000]);
    const auto column = static_cast<uint8_t>(dump[4001]);
    const bool moved =
        row != dos_screen::fill_cursor_row || column != dos_screen::fill_cursor_column;
    outcome.cursor_row = moved ? row + 1 : 0;
    outcome.cursor_column = moved ? column + 1 : 0;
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
