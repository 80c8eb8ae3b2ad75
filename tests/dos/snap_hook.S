// The resident half of SNAP.COM: a hook on interrupt 16h, the BIOS keyboard, that takes the hot
// key F12 out of the keys read and copies the screen and the cursor at that moment. DOS reads the
// console's keys through function 10h (00h on older machines) only when the program asks for its
// next key, so a copy shows the screen after every key typed before F12 has been handled. The
// copies go one after the other from snap_next on, in the segment that SNAP.COM keeps resident.
        .code16
        .section .text, "ax"
        .globl  snap_hook, snap_previous, snap_start, snap_next, snap_end, snap_count

hot_key = 0x8600        // F12: no ASCII code, scan code 86h, as function 10h gives it
query = 0x5346          // AX of the call that asks the resident copy where its snapshots are
answer = 0x4653
snapshot_bytes = 4002   // the 4000 bytes of B800:0000, then the cursor's row and column

snap_hook:
        cmpw    $query, %ax
        je      tell
        cmpb    $0x10, %ah
        je      read
        testb   %ah, %ah
        je      read
        ljmp    *%cs:snap_previous

// AX answer, BX the segment, DX the first snapshot, CX their number.
tell:
        movw    %cs, %bx
        movw    %cs:snap_start, %dx
        movw    %cs:snap_count, %cx
        movw    $answer, %ax
        iret

// The keys up to the next one that is not F12; each F12 on the way is a snapshot.
read:
        movw    %ax, %cs:function
1:      movw    %cs:function, %ax
        pushfw
        lcall   *%cs:snap_previous
        cmpw    $hot_key, %ax
        jne     2f
        call    take_snapshot
        jmp     1b
2:      iret

take_snapshot:
        pushfw
        pushw   %ax
        pushw   %cx
        pushw   %si
        pushw   %di
        pushw   %ds
        pushw   %es
        movw    %cs:snap_next, %di
        movw    %cs:snap_end, %ax
        subw    %di, %ax
        cmpw    $snapshot_bytes, %ax
        jb      3f                      // no room left: the dump then holds fewer than asked
        cld
        movw    %cs, %ax
        movw    %ax, %es
        movw    $0xB800, %ax
        movw    %ax, %ds
        xorw    %si, %si
        movw    $2000, %cx
        rep movsw
        // The BIOS keeps page 0's cursor at 0040:0050, column first; the dump has the row first.
        movw    $0x40, %ax
        movw    %ax, %ds
        movw    0x50, %ax
        xchgb   %al, %ah
        stosw
        movw    %di, %cs:snap_next
        incw    %cs:snap_count
3:      popw    %es
        popw    %ds
        popw    %di
        popw    %si
        popw    %cx
        popw    %ax
        popfw
        ret

        .balign 2
snap_previous:  .long 0         // the vector before ours, offset then segment
snap_start:     .word 0         // where the first snapshot goes
snap_next:      .word 0         // where the next one goes
snap_end:       .word 0         // the end of the room for snapshots
snap_count:     .word 0
function:       .word 0         // AX of the read being served

