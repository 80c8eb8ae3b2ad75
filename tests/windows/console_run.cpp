#include "console_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"
#include "viewer/viewer.h"

namespace windows_tests {

namespace {

namespace fs = std::filesystem;

constexpr DWORD time_limit_ms = 20000;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + " failed, error " + std::to_string(GetLastError()));
}

std::wstring windows_path(const fs::path& path) {
    return fs::absolute(path).make_preferred().wstring();
}

struct Folder {
    fs::path path;
    Folder() {
        static int made = 0;
        path = fs::temp_directory_path() /
               ("lorimand-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// Handles the viewer inherits.
SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

HANDLE open_file(const fs::path& path, DWORD access, DWORD creation) {
    const HANDLE file = CreateFileW(windows_path(path).c_str(), access, FILE_SHARE_READ, &inherited,
                                    creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail("opening " + path.string());
    return file;
}

HANDLE open_console(const wchar_t* name) {
    const HANDLE handle =
        CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) fail("opening the console");
    return handle;
}

BOOL WINAPI ignore_console_events(DWORD) {
    return TRUE;
}

PROCESS_INFORMATION start(const char* program, DWORD flags, STARTUPINFOW& startup,
                          const fs::path& folder) {
    std::wstring command = L"\"" + windows_path(program) + L"\"";
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, flags, nullptr,
                        windows_path(folder).c_str(), &startup, &process))
        fail(std::string("starting ") + program);
    CloseHandle(process.hThread);
    return process;
}

// The holder makes the console; this process then leaves its own and attaches to it.
struct HeldConsole {
    PROCESS_INFORMATION holder{};
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE screen = INVALID_HANDLE_VALUE;

    explicit HeldConsole(const fs::path& folder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        holder = start(LORIMAND_CONSOLE_HOLDER, CREATE_NO_WINDOW, startup, folder);
        FreeConsole();
        bool attached = false;
        for (int i = 0; i < 2000 && !(attached = AttachConsole(holder.dwProcessId)); ++i) Sleep(5);
        if (!attached) fail("attaching to the console");
        SetConsoleCtrlHandler(ignore_console_events, TRUE);
        input = open_console(L"CONIN$");
        screen = open_console(L"CONOUT$");
    }
    ~HeldConsole() {
        CloseHandle(input);
        CloseHandle(screen);
        FreeConsole();
        TerminateProcess(holder.hProcess, 0);
        WaitForSingleObject(holder.hProcess, time_limit_ms);
        CloseHandle(holder.hProcess);
    }
};

// The window shrinks first, so that it fits in the buffer at every step.
void size_console(HANDLE screen, COORD size) {
    const SMALL_RECT small{0, 0, 0, 0};
    SetConsoleWindowInfo(screen, TRUE, &small);
    if (!SetConsoleScreenBufferSize(screen, size)) fail("sizing the console");
    const SMALL_RECT window{0, 0,
                            static_cast<SHORT>(std::min<SHORT>(size.X, pc::screen_columns) - 1),
                            static_cast<SHORT>(std::min<SHORT>(size.Y, pc::screen_rows) - 1)};
    SetConsoleWindowInfo(screen, TRUE, &window);
}

void read_cells(HANDLE screen, SHORT top, SHORT rows, uint16_t* cells) {
    std::vector<CHAR_INFO> read(static_cast<std::size_t>(rows * pc::screen_columns));
    SMALL_RECT region{0, top, pc::screen_columns - 1, static_cast<SHORT>(top + rows - 1)};
    if (!ReadConsoleOutputW(screen, read.data(), {pc::screen_columns, rows}, {0, 0}, &region))
        fail("reading the console");
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int16_t byte = pc::cp437_byte(read[i].Char.UnicodeChar);
        cells[i] =
            static_cast<uint16_t>((read[i].Attributes & 0xFF) << 8 | (byte < 0 ? '?' : byte));
    }
}

double elapsed_ms(const LARGE_INTEGER& since) {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - since.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// Until the status bar shows on row 25, or the viewer has ended.
void wait_for_status_bar(HANDLE screen, HANDLE viewer, const LARGE_INTEGER& started,
                         ConsoleRun& run) {
    uint16_t row[pc::screen_columns];
    while (elapsed_ms(started) < time_limit_ms) {
        read_cells(screen, pc::screen_rows - 1, 1, row);
        if ((row[1] & 0xFF) == 'Z' && (row[6] & 0xFF) == ':') {
            run.first_screen_ms = elapsed_ms(started);
            CONSOLE_SCREEN_BUFFER_INFO info{};
            GetConsoleScreenBufferInfo(screen, &info);
            run.buffer_size_at_first_screen = info.dwSize;
            return;
        }
        if (WaitForSingleObject(viewer, 1) == WAIT_OBJECT_0) return;
    }
}

void type(HANDLE input, const std::vector<INPUT_RECORD>& events) {
    std::size_t done = 0;
    while (done < events.size()) {
        DWORD written = 0;
        if (!WriteConsoleInputW(input, events.data() + done,
                                static_cast<DWORD>(events.size() - done), &written))
            fail("typing");
        done += written;
    }
}

HANDLE viewer_input(const RunOptions& options, const Folder& folder, HANDLE console,
                    HANDLE& pipe_end) {
    if (options.input == Input::console) return console;
    if (options.input == Input::file)
        return open_file(folder.path / "keys", GENERIC_READ, OPEN_EXISTING);
    HANDLE read_end = INVALID_HANDLE_VALUE;
    if (!CreatePipe(&read_end, &pipe_end, &inherited, 0)) fail("making a pipe");
    // The viewer must not hold the writing end, or the pipe would never end for it.
    SetHandleInformation(pipe_end, HANDLE_FLAG_INHERIT, 0);
    return read_end;
}

void write_pipe(HANDLE pipe_end, const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(pipe_end, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        fail("writing the pipe");
    CloseHandle(pipe_end);
}

}  // namespace

ConsoleRun run_in_console(const RunOptions& options) {
    Folder folder;
    if (options.document) folder.write(document_name, *options.document);
    folder.write("keys", options.keys_file);
    HeldConsole console(folder.path);
    size_console(console.screen, options.buffer_size);
    if (options.input_mode) SetConsoleMode(console.input, *options.input_mode);
    ConsoleRun run;
    GetConsoleMode(console.input, &run.input_mode_before);

    HANDLE pipe_end = INVALID_HANDLE_VALUE;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = viewer_input(options, folder, console.input, pipe_end);
    startup.hStdOutput = options.output_to_console
                             ? console.screen
                             : open_file(folder.path / "stdout", GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = open_file(folder.path / "stderr", GENERIC_WRITE, CREATE_ALWAYS);
    LARGE_INTEGER started{};
    QueryPerformanceCounter(&started);
    const PROCESS_INFORMATION viewer = start(
        LORIMAND_WINDOWS_VIEWER, options.detached ? DETACHED_PROCESS : 0, startup, folder.path);
    if (options.input != Input::console) CloseHandle(startup.hStdInput);
    if (!options.output_to_console) CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (options.input == Input::pipe) write_pipe(pipe_end, options.keys_file);

    if (options.wait_for_first_screen)
        wait_for_status_bar(console.screen, viewer.hProcess, started, run);
    type(console.input, options.typed);
    run.ended = WaitForSingleObject(viewer.hProcess, time_limit_ms) == WAIT_OBJECT_0;
    if (!run.ended) TerminateProcess(viewer.hProcess, 1);
    GetExitCodeProcess(viewer.hProcess, &run.exit_code);
    CloseHandle(viewer.hProcess);

    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console.screen, &info);
    run.cursor = info.dwCursorPosition;
    run.buffer_size = info.dwSize;
    read_cells(console.screen, 0, pc::screen_rows, run.cells.data());
    GetConsoleMode(console.input, &run.input_mode_after);
    run.standard_output = folder.read("stdout");
    run.standard_error = folder.read("stderr");
    return run;
}

std::string row_text(const ConsoleRun& run, int row) {
    std::string text;
    for (int column = 0; column < pc::screen_columns; ++column)
        text += static_cast<char>(
            run.cells[static_cast<std::size_t>((row - 1) * pc::screen_columns + column)] & 0xFF);
    return text;
}

}  // namespace windows_tests
