#pragma once
// Calling DOS from code that g++ compiled with -m16: the program lives in one segment, so every
// pointer is a 16-bit offset from DS, and DOS takes it as such.
#include <cstdint>

namespace pc::dos {

struct Registers {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
};

// Interrupt 21h with AX, BX, CX and DX in and out; true when DOS reports an error (carry set).
inline bool call_dos(Registers& r) {
    bool carry;
    asm volatile("int $0x21"
                 : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=@ccc"(carry)
                 :
                 : "memory");
    return carry;
}

// The offset of an object of the program within its segment.
inline uint16_t near_offset(const void* object) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object));
}

}  // namespace pc::dos
