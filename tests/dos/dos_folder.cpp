#include "dos_folder.h"

#include <stdlib.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "screen_fill.h"

namespace dos {

namespace fs = std::filesystem;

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

std::string exit_code_lines() {
    return "IF ERRORLEVEL 1 ECHO 1 > LEVEL1\r\n"
           "IF ERRORLEVEL 2 ECHO 2 > LEVEL2\r\n"
           "IF ERRORLEVEL 130 ECHO 130 > LEVEL130\r\n"
           "IF ERRORLEVEL 131 ECHO 131 > LEVEL131\r\n";
}

int exit_code(const fs::path& folder) {
    const auto reached = [&](const char* name) { return !read_file(folder / name).empty(); };
    if (reached("LEVEL131")) return -1;
    if (reached("LEVEL130")) return 130;
    if (reached("LEVEL2")) return -1;
    return reached("LEVEL1") ? 1 : 0;
}

void read_dump(const std::string& dump, std::size_t at, cases::Case& outcome) {
    if (dump.size() < at + dos_screen::dump_bytes) throw std::runtime_error("a dump cut short");
    std::array<uint16_t, pc::screen_cells> cells{};
    outcome.has_screen = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<uint16_t>(static_cast<uint8_t>(dump[at + 2 * i]) |
                                         static_cast<uint8_t>(dump[at + 2 * i + 1]) << 8);
        if (cells[i] != dos_screen::fill_cell(static_cast<uint16_t>(i))) outcome.has_screen = true;
    }
    for (std::size_t row = 0; row < pc::screen_rows; ++row) {
        const uint16_t* row_cells = &cells[row * pc::screen_columns];
        outcome.glyphs[row] = outcome.has_screen ? cases::glyph_row(row_cells) : "";
        outcome.attributes[row] = outcome.has_screen ? cases::attribute_row(row_cells) : "";
    }
    const auto row = static_cast<uint8_t>(dump[at + pc::video_bytes]);
    const auto column = static_cast<uint8_t>(dump[at + pc::video_bytes + 1]);
    const bool moved =
        row != dos_screen::fill_cursor_row || column != dos_screen::fill_cursor_column;
    outcome.cursor_row = moved ? row + 1 : 0;
    outcome.cursor_column = moved ? column + 1 : 0;
}

}  // namespace dos
