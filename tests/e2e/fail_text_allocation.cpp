// Preloaded into the viewer: the one request for exactly the text buffer's size finds no
// memory, as on a PC whose memory is taken. The viewer maps its pages itself; the C library's
// and the loader's own mappings do not come through this symbol.
#include <dlfcn.h>
#include <sys/mman.h>
#include <cstddef>

extern "C" void* mmap(void* address, std::size_t length, int protection, int flags, int fd,
                      off_t offset) {
    using Mmap = void* (*)(void*, std::size_t, int, int, int, off_t);
    static const auto next = reinterpret_cast<Mmap>(dlsym(RTLD_NEXT, "mmap"));
    if (length == 50000) return MAP_FAILED;
    return next(address, length, protection, flags, fd, offset);
}
