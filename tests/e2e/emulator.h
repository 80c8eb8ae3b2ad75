#pragma once
// A real terminal emulator (libvterm) that reads what the viewer writes to its terminal, so
// that tests can look at the screen a user would see.
#include <map>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

struct CellLook {
    std::string glyph;  // UTF-8; a cell never written reads as a blank
    int attribute;      // the PC attribute its colours stand for, -1 for the terminal's defaults
    bool plain;         // no bold, underline, italic, blink, reverse, strike, other font
};

class Emulator {
  public:
    Emulator(int rows, int columns);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void feed(const std::string& bytes);
    // From now on these glyphs are drawn two cells wide, as a terminal does that gives the glyphs
    // of East Asian "ambiguous" width two cells (each stands in for a wide glyph of its own while
    // fed, and reads back as itself). A cell they cover the second half of reads as "".
    void draw_wide(const std::vector<char32_t>& glyphs);
    // Glyphs that went on another row than the one the cursor was on, or scrolled the screen,
    // which a terminal does when a row wraps; counted once draw_wide was called.
    int wraps() const { return wraps_; }
    void resize(int rows, int columns);

    CellLook cell(int row, int column) const;  // from 0
    std::string row_glyphs(int row) const;     // 80 glyphs (or the width), UTF-8
    // '.' for 07h, '#' for 70h, '?' for anything else (default colours, other attributes).
    std::string row_attributes(int row) const;
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    int cursor_row() const;  // from 0
    int cursor_column() const;
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return alternate_screen_; }
    bool reverse_video() const { return reverse_video_; }
    int mouse_mode() const { return mouse_mode_; }
    const std::string& title() const { return title_; }
    const std::string& icon_name() const { return icon_name_; }
    int bells() const { return bells_; }
    int unknown_sequences() const { return unknown_sequences_; }
    int lines_scrolled_off() const { return lines_scrolled_off_; }
    // What the terminal sends for the Up key and for the keypad's Enter in the modes it is in:
    // ESC [ A and CR in the normal ones.
    std::string up_key();
    // What the terminal has sent back since last asked: its answers to requests, such as the
    // cursor position report (ESC [ row ; column R) that ESC [ 6 n asks for.
    std::string answers();
    std::string keypad_enter_key();

  private:
    friend struct EmulatorCallbacks;
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int columns_;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
    bool reverse_video_ = false;
    int mouse_mode_ = 0;
    std::string title_;
    std::string icon_name_;
    int bells_ = 0;
    int unknown_sequences_ = 0;
    int lines_scrolled_off_ = 0;
    std::map<char32_t, char32_t> wide_;    // a glyph drawn wide, and its stand-in
    std::map<char32_t, char32_t> narrow_;  // the stand-in, and its glyph
    int wraps_ = 0;
    int escape_state_ = 0;  // of what was fed: 0 text, 1 after ESC, 2 in a CSI, 3 after ESC (
    void feed_counting_wraps(const std::string& bytes);
};

}  // namespace e2e
