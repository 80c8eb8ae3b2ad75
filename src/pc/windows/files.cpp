// DOS's file services over the C runtime's binary-mode files, which translate nothing: neither
// line ends nor 1Ah. Windows finds a file in any letter case, as DOS does.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>

#include "pc/machine.h"

namespace pc {

// A folder or a file that cannot be read counts as not found.
int16_t dos_open(const char* name) {
    const int fd = _open(name, _O_RDONLY | _O_BINARY);
    if (fd < 0) return -1;
    if (fd > SHRT_MAX) {
        _close(fd);
        return -1;
    }
    return static_cast<int16_t>(fd);
}

// A device or a pipe has no length to tell.
int32_t dos_file_length(int16_t handle) {
    struct _stat64 info {};
    if (_fstat64(handle, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return -1;
    return info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(info.st_size);
}

// As many bytes as come, up to count: it stops at the end of the file and at an error.
uint16_t dos_read(int16_t handle, uint8_t* buffer, uint16_t count) {
    uint16_t total = 0;
    int got = 1;
    while (got > 0 && total < count) {
        got = _read(handle, buffer + total, static_cast<unsigned>(count - total));
        if (got > 0) total = static_cast<uint16_t>(total + got);
    }
    return total;
}

void dos_close(int16_t handle) {
    _close(handle);
}

}  // namespace pc
