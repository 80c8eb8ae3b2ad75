#include "emulator.h"

#include <vterm.h>

#include <algorithm>

#include "case_file.h"
#include "pc/pc_facts.h"

namespace e2e {

struct EmulatorCallbacks {
    static Emulator& of(void* user) { return *static_cast<Emulator*>(user); }

    static int set_property(VTermProp property, VTermValue* value, void* user) {
        Emulator& e = of(user);
        switch (property) {
            case VTERM_PROP_CURSORVISIBLE: e.cursor_visible_ = value->boolean != 0; break;
            case VTERM_PROP_ALTSCREEN: e.alternate_screen_ = value->boolean != 0; break;
            case VTERM_PROP_REVERSE: e.reverse_video_ = value->boolean != 0; break;
            case VTERM_PROP_MOUSE: e.mouse_mode_ = value->number; break;
            case VTERM_PROP_TITLE: e.title_ = value->string; break;
            case VTERM_PROP_ICONNAME: e.icon_name_ = value->string; break;
            default: break;
        }
        return 1;
    }
    static int bell(void* user) {
        ++of(user).bells_;
        return 1;
    }
    static int push_line(int, const VTermScreenCell*, void* user) {
        ++of(user).lines_scrolled_off_;
        return 1;
    }
    // Whatever libvterm does not understand is counted: the viewer sends nothing of the kind.
    static int unknown_control(unsigned char, void* user) {
        ++of(user).unknown_sequences_;
        return 1;
    }
    static int unknown_csi(const char*, const long[], int, const char*, char, void* user) {
        ++of(user).unknown_sequences_;
        return 1;
    }
    static int unknown_string(const char*, size_t, void* user) {
        ++of(user).unknown_sequences_;
        return 1;
    }
};

namespace {

// ANSI colour index (red 1, blue 4) back to the PC's colour number (blue 1, red 4).
int pc_colour(const VTermColor& colour) {
    if (!VTERM_COLOR_IS_INDEXED(&colour) || (colour.type & VTERM_COLOR_DEFAULT_MASK) != 0)
        return -1;
    constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int index = colour.indexed.idx;
    if (index > 15) return -1;
    return order[index & 7] | (index & 8);
}

}  // namespace

Emulator::Emulator(int rows, int columns)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static VTermScreenCallbacks callbacks{};
    callbacks.settermprop = EmulatorCallbacks::set_property;
    callbacks.bell = EmulatorCallbacks::bell;
    callbacks.sb_pushline = EmulatorCallbacks::push_line;
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    static VTermParserCallbacks fallbacks{};
    fallbacks.control = EmulatorCallbacks::unknown_control;
    fallbacks.csi = EmulatorCallbacks::unknown_csi;
    fallbacks.osc = EmulatorCallbacks::unknown_string;
    fallbacks.dcs = EmulatorCallbacks::unknown_string;
    vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

Emulator::~Emulator() {
    vterm_free(vt_);
}

void Emulator::draw_wide(const std::vector<char32_t>& glyphs) {
    // CJK ideographs, which every terminal draws two cells wide.
    for (const char32_t glyph : glyphs) {
        const auto stand_in = static_cast<char32_t>(0x4E00 + wide_.size());
        wide_[glyph] = stand_in;
        narrow_[stand_in] = glyph;
    }
}

void Emulator::feed(const std::string& bytes) {
    std::string fed;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = wide_.empty() || lead < 0xC0 ? 1
                                   : lead < 0xE0                ? 2
                                   : lead < 0xF0                ? 3
                                                                : 4;
        if (length == 1 || i + length > bytes.size()) {
            fed += bytes[i++];
            continue;
        }
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) code = code << 6 | (bytes[i + k] & 0x3F);
        const auto wide = wide_.find(code);
        fed += wide == wide_.end() ? bytes.substr(i, length) : cases::utf8(wide->second);
        i += length;
    }
    if (wide_.empty()) {
        vterm_input_write(vt_, fed.data(), fed.size());
    } else {
        feed_counting_wraps(fed);
    }
    vterm_screen_flush_damage(screen_);
}

// Byte by byte, each glyph whole, with the cursor's row looked at around each glyph.
void Emulator::feed_counting_wraps(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        const bool glyph = escape_state_ == 0 && b >= 0x20 && b != 0x7F;
        if (glyph && b >= 0xC0) length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (escape_state_ == 1)
            escape_state_ = b == '[' ? 2 : b >= 0x20 && b <= 0x2F ? 3 : 0;
        else if (escape_state_ == 2)
            escape_state_ = b >= 0x40 && b <= 0x7E ? 0 : 2;
        else if (escape_state_ == 3)
            escape_state_ = b >= 0x20 && b <= 0x2F ? 3 : 0;
        else if (b == 0x1B)
            escape_state_ = 1;
        const int row = cursor_row();
        const int scrolled = lines_scrolled_off_;
        vterm_input_write(vt_, bytes.data() + i, std::min(length, bytes.size() - i));
        // On the last row the wrap scrolls the screen instead.
        if (glyph && (cursor_row() != row || lines_scrolled_off_ != scrolled)) ++wraps_;
        i += length;
    }
}

void Emulator::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
}

CellLook Emulator::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    CellLook look;
    const auto narrow = narrow_.find(c.chars[0]);
    look.glyph = c.chars[0] == 0              ? " "
                 : c.chars[0] == ~uint32_t{0} ? ""
                 : narrow != narrow_.end()    ? cases::utf8(narrow->second)
                                              : cases::utf8(c.chars[0]);
    for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i)
        look.glyph += cases::utf8(c.chars[i]);
    const int fg = pc_colour(c.fg);
    const int bg = pc_colour(c.bg);
    look.attribute = fg < 0 || bg < 0 ? -1 : fg | bg << 4;
    look.plain = !c.attrs.bold && !c.attrs.underline && !c.attrs.italic && !c.attrs.blink &&
                 !c.attrs.reverse && !c.attrs.strike && c.attrs.font == 0;
    return look;
}

std::string Emulator::row_glyphs(int row) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) text += cell(row, column).glyph;
    return text;
}

std::string Emulator::row_attributes(int row) const {
    std::string marks;
    for (int column = 0; column < columns_; ++column) {
        const CellLook look = cell(row, column);
        marks += !look.plain                              ? '?'
                 : look.attribute == pc::text_attribute   ? '.'
                 : look.attribute == pc::status_attribute ? '#'
                                                          : '?';
    }
    return marks;
}

namespace {

std::string sent_for(VTerm* vt, VTermKey key) {
    char bytes[64];
    while (vterm_output_read(vt, bytes, sizeof bytes) > 0) {
    }
    vterm_keyboard_key(vt, key, VTERM_MOD_NONE);
    return std::string(bytes, vterm_output_read(vt, bytes, sizeof bytes));
}

}  // namespace

std::string Emulator::answers() {
    std::string sent;
    char bytes[256];
    for (std::size_t count = 0; (count = vterm_output_read(vt_, bytes, sizeof bytes)) > 0;)
        sent.append(bytes, count);
    return sent;
}

std::string Emulator::up_key() {
    return sent_for(vt_, VTERM_KEY_UP);
}

std::string Emulator::keypad_enter_key() {
    return sent_for(vt_, VTERM_KEY_KP_ENTER);
}

int Emulator::cursor_row() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int Emulator::cursor_column() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

}  // namespace e2e
