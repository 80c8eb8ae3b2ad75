// Start-up of a .COM program. DOS has loaded the file at offset 100h of one segment, behind
// the program segment prefix, and jumps here. The C++ code compiled with -m16 wants DS, ES and
// SS equal to CS, a cleared .bss and a stack whose 32-bit addresses stay below 10000h.
        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        cld
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es

        // How much of the segment DOS gave: the paragraphs from ours up to the first segment
        // past the program's memory (the word at offset 2 of the prefix), at most 64 KB.
        movw    2, %bx
        subw    %ax, %bx
        movl    $0x10000, %ecx
        cmpw    $0x1000, %bx
        jae     1f
        movzwl  %bx, %ecx
        shll    $4, %ecx
1:
        cmpl    $__stack_floor, %ecx
        jb      too_little_memory

        // The stack at the top of what we have, 16 bytes below it, so that no address that
        // g++ forms from ESP reaches past FFFFh. The upper half of ESP stays zero.
        subl    $16, %ecx
        cli
        movw    %ax, %ss
        movl    %ecx, %esp
        sti

        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb

        movw    %sp, dos_stack_top
        // -m16 functions return with a 32-bit return, so they are called with a 32-bit call.
        calll   dos_main
        movw    $0x4C00, %ax
        int     $0x21

// Not even the zeroed data and a small stack fit, so no C++ code can run: the viewer's own
// message for a lack of memory, written from here where the viewer writes it, at row 25,
// column 1, and exit code 1.
too_little_memory:
        movb    $0x02, %ah
        xorb    %bh, %bh
        movw    $0x1800, %dx
        int     $0x10
        movw    $0x4000, %ax
        movw    $1, %bx
        movw    $memory_message_end - memory_message, %cx
        movw    $memory_message, %dx
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

memory_message:
        .ascii  "Zu wenig freier Speicher"
memory_message_end:
