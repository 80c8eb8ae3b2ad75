/* A DOS .COM program: one flat image loaded at offset 100h of its segment, the start-up code
   first. The .bss follows the image in memory but not in the file; above it lies the heap,
   and the stack sits at the top of the segment. */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)

lorimand_stack_room = 2048;     /* what the heap leaves free below the stack top */
__minimum_stack = 512;   /* below this the start-up gives up before any C++ code runs */

SECTIONS
{
  . = 0x100;
  .text : { *(.text.start) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  lorimand_heap_start = __bss_end;
  __stack_floor = __bss_end + __minimum_stack;
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

ASSERT(SIZEOF(.init_array) == 0, "the start-up code runs no static constructors")
/* The text buffer of 50000 bytes, the stack room and the 16 bytes above the stack top must
   fit into the 64 KB segment behind the program. */
ASSERT(lorimand_heap_start + 50000 + lorimand_stack_room + 16 <= 0x10000, "program, text buffer and stack exceed 64 KB")
