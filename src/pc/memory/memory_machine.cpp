#include "pc/memory/memory_machine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/stdin_line.h"
#include "pc/common/input/text_line.h"
#include "pc/common/input/typed_line.h"
#include "pc/common/video/video_scroll.h"
#include "pc/machine.h"
#include "viewer/view_state.h"
#include "viewer/viewer.h"

namespace pc::memory {

Machine machine;

std::string row_text(const Video& video, int row) {
    std::string text;
    const auto first = static_cast<std::size_t>(row - 1) * screen_columns;
    for (std::size_t cell = first; cell < first + screen_columns; ++cell)
        text += static_cast<char>(cell_character(video[cell]));
    return text;
}

void reset() {
    machine = Machine{};
    view = ViewState{};
    stdin_line = StdinLine{};
    line_input = LineInput{};
}

uint8_t run() {
    try {
        run_viewer();
    } catch (const Exited& exited) {
        return exited.code;
    }
}

}  // namespace pc::memory

namespace pc {

using memory::machine;

namespace {

// The cells about to be written, each counted as written. A write outside the screen would land
// in other memory on the PC: stop the test there.
uint16_t* cells_written_at(uint16_t offset, uint16_t count) {
    if (offset % 2 != 0 || offset + 2 * std::size_t{count} > video_bytes) std::abort();
    for (uint16_t i = 0; i < count; ++i) ++machine.cell_writes[offset / 2 + i];
    return machine.video.data() + offset / 2;
}

}  // namespace

void poke_video(uint16_t offset, uint16_t cell) {
    *cells_written_at(offset, 1) = cell;
}

void poke_video_run(uint16_t offset, const uint8_t* characters, uint16_t count, uint16_t cells,
                    uint8_t attribute) {
    if (count > cells) std::abort();
    uint16_t* run = cells_written_at(offset, cells);
    for (uint16_t i = 0; i < cells; ++i)
        run[i] = static_cast<uint16_t>(attribute << 8 | (i < count ? characters[i] : blank));
}

void bios_set_cursor(uint8_t row, uint8_t column) {
    machine.cursor_moves.push_back({row, column});
}

void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    machine.scrolls.push_back({lines, attribute, top, left, bottom, right});
    scroll_video_up(machine.video.data(), lines, attribute, top, left, bottom, right);
}

namespace {

Position cursor_position() {
    const memory::CursorMove cursor = machine.cursor();
    return {static_cast<int16_t>(cursor.row), static_cast<int16_t>(cursor.column)};
}

}  // namespace

uint8_t dos_read_key() {
    if (machine.before_key) machine.before_key();
    ++machine.key_reads;
    // Past the end of a scripted input every run ends as if ESC had been pressed. On the
    // console ESC only empties a line being typed, and the run ends at the next read.
    if (machine.input_pos >= machine.input.size()) {
        if (machine.console && machine.escape_past_end) throw memory::Exited{memory::keys_ran_out};
        machine.escape_past_end = true;
        return escape;
    }
    const auto code = static_cast<uint8_t>(machine.input[machine.input_pos++]);
    if (machine.console && is_ctrl_c(machine.console_codes, code)) end_at_ctrl_c(cursor_position());
    return code;
}

int16_t next_input_byte() {
    if (machine.input_pos >= machine.input.size()) return -1;
    return static_cast<uint8_t>(machine.input[machine.input_pos++]);
}

int16_t dos_read_line(uint8_t* buffer, uint16_t capacity) {
    ++machine.line_reads;
    machine.at_line_reads.push_back({machine.video, machine.cursor()});
    if (machine.console) return read_typed_line(buffer, capacity, cursor_position());
    return read_text_line(buffer, capacity);
}

int16_t dos_open(const char* name) {
    machine.opened.emplace_back(name);
    if (!machine.document || std::strcmp(name, document_name) != 0) return -1;
    machine.file_open = true;
    machine.document_pos = 0;
    return first_file_handle;
}

int32_t dos_file_length(int16_t) {
    if (machine.reported_length) return *machine.reported_length;
    return static_cast<int32_t>(machine.document->size());
}

uint16_t dos_read(int16_t, uint8_t* buffer, uint16_t count) {
    const std::string& text = *machine.document;
    std::size_t n = std::min<std::size_t>(count, text.size() - machine.document_pos);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(machine.document_pos), n, buffer);
    machine.document_pos += n;
    return static_cast<uint16_t>(n);
}

void dos_close(int16_t) {
    machine.file_open = false;
}

void dos_write_stdout(const char* text) {
    machine.standard_output += text;
}

void dos_exit(uint8_t code) {
    throw memory::Exited{code};
}

uint8_t* allocate_text(uint16_t size) {
    if (machine.fail_allocation) return nullptr;
    machine.text_buffer = std::make_unique<uint8_t[]>(size);
    machine.text_buffer_size = size;
    // Bytes the read does not fill are no text; make a stray look at them show.
    std::memset(machine.text_buffer.get(), 'X', size);
    return machine.text_buffer.get();
}

}  // namespace pc
