// SNAP.COM, the typed DOS tests' camera. "SNAP R" stays resident with the hook of snap_hook.S,
// which copies the screen and the cursor each time the hot key F12 is read; "SNAP D" writes
// those copies, one after the other, to the file SNAPS.DAT.
#include "pc/dos/dos_call.h"
#include "pc/machine.h"

extern "C" {
void snap_hook();
extern uint16_t snap_previous[2];  // offset, segment
extern uint16_t snap_start;
extern uint16_t snap_next;
extern uint16_t snap_end;
extern uint8_t lorimand_heap_start[];
extern uint16_t dos_stack_top;
}

namespace {

constexpr uint8_t keyboard_interrupt = 0x16;
constexpr uint16_t query = 0x5346;  // as snap_hook.S answers it
constexpr uint16_t answer = 0x4653;
constexpr uint16_t whole_segment = 0x1000;  // paragraphs

uint8_t command_letter() {
    const uint8_t* tail = reinterpret_cast<const uint8_t*>(0x81);
    asm("" : "+r"(tail));  // a constant address that g++ would take for out of bounds
    while (*tail == ' ') ++tail;
    return static_cast<uint8_t>(*tail & ~0x20);
}

// Function 35h gives the vector in ES:BX; ES goes back as it was.
void previous_vector() {
    uint16_t segment;
    uint16_t offset;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(segment), "=b"(offset)
                 : "a"(static_cast<uint16_t>(0x3500 | keyboard_interrupt))
                 : "memory");
    snap_previous[0] = offset;
    snap_previous[1] = segment;
}

[[noreturn]] void stay_resident() {
    previous_vector();
    snap_start = pc::dos::near_offset(lorimand_heap_start);
    snap_next = snap_start;
    snap_end = dos_stack_top;  // the stack is not needed once resident
    pc::dos::Registers set{0x2500 | keyboard_interrupt, 0, 0,
                           pc::dos::near_offset(reinterpret_cast<const void*>(&snap_hook))};
    pc::dos::call_dos(set);
    pc::dos::Registers keep{0x3100, 0, 0, whole_segment};
    pc::dos::call_dos(keep);
    __builtin_unreachable();
}

// Function 40h from the resident copy's segment: DS is that segment for the call only.
bool write_far(uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count) {
    bool carry;
    uint16_t ax = 0x4000;
    asm volatile("pushw %%ds\n\tmovw %w[segment], %%ds\n\tint $0x21\n\tpopw %%ds"
                 : "+a"(ax), "=@ccc"(carry)
                 : "b"(handle), "c"(count), "d"(offset), [segment] "S"(segment)
                 : "memory");
    return !carry && ax == count;
}

[[noreturn]] void dump() {
    pc::dos::Registers where{query, 0, 0, 0};
    asm volatile("int $0x16" : "+a"(where.ax), "+b"(where.bx), "+c"(where.cx), "+d"(where.dx));
    if (where.ax != answer) pc::dos_exit(2);
    pc::dos::Registers create{0x3C00, 0, 0, pc::dos::near_offset("SNAPS.DAT")};
    if (pc::dos::call_dos(create)) pc::dos_exit(3);
    const uint16_t bytes = static_cast<uint16_t>(where.cx * 4002U);
    if (!write_far(create.ax, where.bx, where.dx, bytes)) pc::dos_exit(4);
    pc::dos_close(static_cast<int16_t>(create.ax));
    pc::dos_exit(0);
}

}  // namespace

extern "C" [[noreturn]] void dos_main() {
    if (command_letter() == 'R') stay_resident();
    dump();
}
