// Standard output, the end of the process and the text buffer.
#include "pc/dos/dos_call.h"
#include "pc/machine.h"

extern "C" {
// From the linker script: the end of .bss, where the heap begins, and the number of bytes it
// leaves free below the stack (an absolute symbol, so its address is the number).
extern uint8_t lorimand_heap_start[];
extern const uint8_t lorimand_stack_room[];
// Set by the start-up code: where the stack begins, near the top of the memory DOS gave.
uint16_t dos_stack_top;
}

namespace pc {

void dos_write_stdout(const char* text) {
    uint16_t length = 0;
    while (text[length] != 0) ++length;
    dos::Registers r{0x4000, 1, length, dos::near_offset(text)};
    dos::call_dos(r);
}

void dos_exit(uint8_t code) {
    dos::Registers r{static_cast<uint16_t>(0x4C00 | code), 0, 0, 0};
    dos::call_dos(r);
    __builtin_unreachable();
}

// The one allocation of the run, between the end of .bss and the stack. DOS may have given
// less than the 64 KB segment (the start-up code took the stack top from the prefix's
// top-of-memory word), so the buffer must fit below that with the stack's room kept free.
uint8_t* allocate_text(uint16_t size) {
    const uint32_t start = dos::near_offset(lorimand_heap_start);
    const uint32_t room = dos::near_offset(lorimand_stack_room);
    if (start + size + room > dos_stack_top) return nullptr;
    return lorimand_heap_start;
}

}  // namespace pc
