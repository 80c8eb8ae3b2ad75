// SCREEN.COM, the DOS tests' view of the PC screen. "SCREEN F" fills the screen and places the
// cursor as screen_fill.h tells; "SCREEN" writes the 4000 bytes of B800:0000 and the cursor's
// row and column to the file SCREEN.DAT.
#include "pc/dos/dos_call.h"
#include "pc/machine.h"
#include "screen_fill.h"

namespace {

uint8_t dump[dos_screen::dump_bytes];

uint16_t peek_video(uint16_t offset) {
    uint16_t cell;
    asm volatile("movw %w2, %%fs\n\tmovw %%fs:(%w1), %w0"
                 : "=r"(cell)
                 : "b"(offset), "r"(pc::video_segment));
    return cell;
}

// Interrupt 10h, function 03h, page 0: row in DH, column in DL.
uint16_t cursor_position() {
    uint16_t ax = 0x0300, bx = 0, cx, dx;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 : "+a"(ax), "+b"(bx), "=c"(cx), "=d"(dx)
                 :
                 : "cc");
    return dx;
}

// The first non-blank byte of the command line in the program segment prefix, at 81h.
bool fill_wanted() {
    const uint8_t* tail = reinterpret_cast<const uint8_t*>(0x81);
    asm("" : "+r"(tail));  // a constant address that g++ would take for out of bounds
    while (*tail == ' ') ++tail;
    return *tail == 'F' || *tail == 'f';
}

void fill() {
    for (uint16_t i = 0; i < pc::video_bytes / 2; ++i) {
        pc::poke_video(static_cast<uint16_t>(i * 2), dos_screen::fill_cell(i));
    }
    pc::bios_set_cursor(dos_screen::fill_cursor_row, dos_screen::fill_cursor_column);
}

void write_dump() {
    for (uint16_t offset = 0; offset < pc::video_bytes; offset += 2) {
        const uint16_t cell = peek_video(offset);
        dump[offset] = static_cast<uint8_t>(cell);
        dump[offset + 1] = static_cast<uint8_t>(cell >> 8);
    }
    const uint16_t cursor = cursor_position();
    dump[pc::video_bytes] = static_cast<uint8_t>(cursor >> 8);
    dump[pc::video_bytes + 1] = static_cast<uint8_t>(cursor);
    pc::dos::Registers create{0x3C00, 0, 0, pc::dos::near_offset("SCREEN.DAT")};
    if (pc::dos::call_dos(create)) pc::dos_exit(2);
    const uint16_t handle = create.ax;
    pc::dos::Registers write{0x4000, handle, dos_screen::dump_bytes, pc::dos::near_offset(dump)};
    if (pc::dos::call_dos(write) || write.ax != dos_screen::dump_bytes) pc::dos_exit(3);
    pc::dos::Registers close{0x3E00, handle, 0, 0};
    pc::dos::call_dos(close);
}

}  // namespace

extern "C" [[noreturn]] void dos_main() {
    if (fill_wanted()) {
        fill();
    } else {
        write_dump();
    }
    pc::dos_exit(0);
}
