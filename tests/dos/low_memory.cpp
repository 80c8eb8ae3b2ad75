// LOWMEM.COM: runs LORIMAND.COM from the current folder in less memory than a 64 KB segment
// and ends with its exit code. DOS gives a .COM program the largest free block; this program
// shrinks its own block, then takes memory away until no free block is larger than 48 KB, or
// than the paragraphs its command line names ("LOWMEM 400"), and starts the viewer through
// function 4Bh, which passes on the redirected standard handles.
#include "pc/dos/dos_call.h"
#include "pc/machine.h"

namespace {

constexpr uint16_t own_paragraphs = 0x1000;      // the 64 KB that hold this program and its stack
constexpr uint16_t default_paragraphs = 0x0C00;  // 48 KB: room for the program, not the 50000

// The number on the command line, which DOS keeps at offset 80h of the prefix (its length, then
// the text); the default without one.
uint16_t child_paragraphs() {
    const uint8_t* tail = nullptr;
    asm("movw $0x80, %w0" : "=r"(tail));  // a constant address that the compiler must not judge
    uint16_t paragraphs = 0;
    for (uint8_t i = 1; i <= tail[0]; ++i) {
        if (tail[i] >= '0' && tail[i] <= '9')
            paragraphs = static_cast<uint16_t>(paragraphs * 10 + (tail[i] - '0'));
    }
    return paragraphs == 0 ? default_paragraphs : paragraphs;
}

// The block for the new program: where its environment, command line and file control blocks
// come from (environment 0: a copy of ours).
struct ExecBlock {
    uint16_t environment;
    uint16_t tail_offset, tail_segment;
    uint16_t fcb1_offset, fcb1_segment;
    uint16_t fcb2_offset, fcb2_segment;
};

constexpr char empty_tail[] = "\x00\r";

uint16_t own_segment() {
    uint16_t segment;
    asm("movw %%cs, %w0" : "=r"(segment));
    return segment;
}

// Interrupt 21h with ES set to a segment for the call and put back afterwards.
bool call_dos_with_es(pc::dos::Registers& r, uint16_t es) {
    bool carry;
    asm volatile(
        "pushw %%es\n\tpushw %%bp\n\tmovw %w[es], %%es\n\tint $0x21\n\tpopw %%bp\n\tpopw %%es"
        : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=@ccc"(carry)
        : [es] "S"(es)
        : "memory");
    return carry;
}

// Function 48h with BX = FFFFh fails and tells the largest free block in paragraphs.
uint16_t largest_free_block() {
    pc::dos::Registers r{0x4800, 0xFFFF, 0, 0};
    pc::dos::call_dos(r);
    return r.bx;
}

bool leave_small_blocks_only() {
    pc::dos::Registers shrink{0x4A00, own_paragraphs, 0, 0};
    if (call_dos_with_es(shrink, own_segment())) return false;
    const uint16_t child = child_paragraphs();
    for (uint16_t largest; (largest = largest_free_block()) > child;) {
        // Splitting a block costs one paragraph for the header of the rest.
        pc::dos::Registers take{0x4800, static_cast<uint16_t>(largest - child - 1), 0, 0};
        if (pc::dos::call_dos(take)) return false;
    }
    return true;
}

[[noreturn]] void fail(const char* message) {
    pc::dos_write_stdout(message);
    pc::dos_exit(255);
}

}  // namespace

extern "C" [[noreturn]] void dos_main() {
    if (!leave_small_blocks_only()) fail("LOWMEM: memory could not be arranged");
    const uint16_t segment = own_segment();
    ExecBlock block{0, pc::dos::near_offset(empty_tail), segment, 0x5C, segment, 0x6C, segment};
    pc::dos::Registers exec{0x4B00, pc::dos::near_offset(&block), 0,
                            pc::dos::near_offset("LORIMAND.COM")};
    if (call_dos_with_es(exec, segment)) fail("LOWMEM: LORIMAND.COM could not be started");
    pc::dos::Registers result{0x4D00, 0, 0, 0};
    pc::dos::call_dos(result);
    pc::dos_exit(static_cast<uint8_t>(result.ax));
}
