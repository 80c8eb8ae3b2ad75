// Video memory and the video BIOS.
#include "pc/dos/calls.h"

#include "pc/machine.h"

namespace {

// Interrupt 10h, giving DX back. Some BIOSes lose BP, and a few DS, in the scroll function;
// both are kept.
uint16_t call_video_bios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    asm volatile("pushw %%bp\n\tpushw %%ds\n\tint $0x10\n\tpopw %%ds\n\tpopw %%bp"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
                 :
                 : "cc", "memory");
    return dx;
}

uint16_t high_low(uint8_t high, uint8_t low) {
    return static_cast<uint16_t>(high << 8 | low);
}

}  // namespace

namespace pc {

// Through FS, loaded here each time: g++ keeps ES equal to DS for its own block moves, and
// nothing promises that DOS or the BIOS leave FS as we set it.
void poke_video(uint16_t offset, uint16_t cell) {
    asm volatile("movw %w2, %%fs\n\tmovw %w1, %%fs:(%w0)"
                 :
                 : "b"(offset), "r"(cell), "r"(video_segment)
                 : "memory");
}

void poke_video_run(uint16_t offset, const uint8_t* characters, uint16_t count, uint16_t cells,
                    uint8_t attribute) {
    for (uint16_t i = 0; i < cells; ++i, offset += 2)
        poke_video(offset, high_low(attribute, i < count ? characters[i] : blank));
}

void bios_set_cursor(uint8_t row, uint8_t column) {
    call_video_bios(0x0200, 0x0000, 0, high_low(row, column));
}

void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    call_video_bios(high_low(0x06, lines), high_low(attribute, 0), high_low(top, left),
                    high_low(bottom, right));
}

}  // namespace pc

namespace pc::dos {

Position cursor_position() {
    const uint16_t dx = call_video_bios(0x0300, 0x0000, 0, 0);
    return {static_cast<int16_t>(dx >> 8), static_cast<int16_t>(dx & 0xFF)};
}

}  // namespace pc::dos
