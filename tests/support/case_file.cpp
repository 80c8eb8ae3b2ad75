#include "case_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pc/common/input/cp437.h"
#include "pc/pc_facts.h"
#include "viewer/viewer.h"

namespace cases {

namespace {

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string strip_bars(const std::string& line, const std::string& where) {
    if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
        throw std::runtime_error(where + ": row not between bars: " + line);
    }
    return line.substr(1, line.size() - 2);
}

void read_rows(std::istream& in, std::array<std::string, pc::screen_rows>& rows,
               const std::string& where) {
    std::string line;
    for (auto& row : rows) {
        if (!std::getline(in, line)) throw std::runtime_error(where + ": fewer than 25 rows");
        row = strip_bars(line, where);
    }
}

}  // namespace

Case load_case(const std::filesystem::path& dir) {
    Case c;
    c.name = dir.filename().string();
    c.document = read_file(dir / document_name);
    const std::optional<std::string> typed = read_file(dir / "typed");
    c.typed = typed.has_value();
    c.keys = c.typed ? *typed : read_file(dir / "keys").value_or("");
    std::istringstream in(read_file(dir / "expect").value_or(""));
    const std::string where = c.name + "/expect";
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("exit ", 0) == 0) {
            c.exit_code = std::stoi(line.substr(5));
        } else if (line.rfind("cursor ", 0) == 0) {
            std::istringstream numbers(line.substr(7));
            numbers >> c.cursor_row >> c.cursor_column;
        } else if (line.rfind("stdout ", 0) == 0) {
            c.standard_output = unescape(line.substr(7));
        } else if (line == "screen") {
            c.has_screen = true;
            read_rows(in, c.glyphs, where);
        } else if (line == "attributes") {
            read_rows(in, c.attributes, where);
        } else if (!line.empty()) {
            throw std::runtime_error(where + ": unknown line: " + line);
        }
    }
    return c;
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::vector<Case> load_cases(const std::string& dir) {
    std::vector<std::filesystem::path> dirs;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_directory()) dirs.push_back(entry.path());
    }
    std::sort(dirs.begin(), dirs.end());
    std::vector<Case> all;
    for (const auto& d : dirs) all.push_back(load_case(d));
    return all;
}

std::string format_expect(const Case& outcome) {
    std::ostringstream out;
    out << "exit " << outcome.exit_code << "\n";
    out << "cursor " << outcome.cursor_row << " " << outcome.cursor_column << "\n";
    if (outcome.standard_output) out << "stdout " << escape(*outcome.standard_output) << "\n";
    if (outcome.has_screen) {
        out << "screen\n";
        for (const auto& row : outcome.glyphs) out << "|" << row << "|\n";
        out << "attributes\n";
        for (const auto& row : outcome.attributes) out << "|" << row << "|\n";
    }
    return out.str();
}

std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string glyph_row(const uint16_t* cells) {
    std::string row;
    for (int i = 0; i < pc::screen_columns; ++i)
        row += utf8(pc::cp437_glyph[pc::cell_character(cells[i])]);
    return row;
}

std::string attribute_row(const uint16_t* cells) {
    std::string row;
    for (int i = 0; i < pc::screen_columns; ++i) {
        const uint8_t attribute = pc::cell_attribute(cells[i]);
        row += attribute == pc::status_attribute ? '#'
               : attribute == pc::text_attribute ? '.'
                                                 : '?';
    }
    return row;
}

}  // namespace cases
