// DOS's file services over the C library. DOS finds a file in any letter case; so does this,
// when no entry has exactly the name asked for.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>

#include "pc/machine.h"

namespace pc {

namespace {

// The first entry of the current directory, in byte order, whose name matches `name` but for
// letter case; false when there is none.
bool find_in_any_case(const char* name, char* found, std::size_t size) {
    DIR* directory = opendir(".");
    if (directory == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(directory)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (strcasecmp(entry->d_name, name) != 0 || length >= size) continue;
        if (!any || std::strcmp(entry->d_name, found) < 0)
            std::memcpy(found, entry->d_name, length + 1);
        any = true;
    }
    closedir(directory);
    return any;
}

// fstat as the C library has it asks the kernel about the path "" of the library's own
// read-only data, and the kernel's read of it maps 64 kB of those pages into the process; the
// same question with an empty path of our own maps nothing more.
bool status_of(int fd, struct stat& info) {
    static constexpr char no_path[] = "";
    return fstatat(fd, no_path, &info, AT_EMPTY_PATH) == 0;
}

// O_NONBLOCK only for the open itself, so that a FIFO without a writer cannot hang the start.
// A file that cannot be made to block again is not opened: its reads would stop short at the
// first moment nothing is there, and the document would be taken cut.
int open_for_reading(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    const int flags = fcntl(fd, F_GETFL);
    if (!status_of(fd, info) || S_ISDIR(info.st_mode) || fd > SHRT_MAX || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// A folder or an unreadable file of that name counts as not found, and so does a dangling
// symbolic link: its entry has the exact name, so no other spelling is looked for.
int16_t dos_open(const char* name) {
    struct stat entry {};
    if (lstat(name, &entry) == 0 || errno != ENOENT)
        return static_cast<int16_t>(open_for_reading(name));
    char other[NAME_MAX + 1];
    if (!find_in_any_case(name, other, sizeof other)) return -1;
    return static_cast<int16_t>(open_for_reading(other));
}

// A device or a pipe has no length to tell.
int32_t dos_file_length(int16_t handle) {
    struct stat info {};
    if (!status_of(handle, info) || !S_ISREG(info.st_mode)) return -1;
    return info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(info.st_size);
}

// As many bytes as come, up to count, as DOS reads a file: it stops at the end of the file and
// at an error. Pipes, devices and the files of /proc (regular files of no length) give less at a
// time than they hold, so the read goes on until the count or the end.
uint16_t dos_read(int16_t handle, uint8_t* buffer, uint16_t count) {
    uint16_t total = 0;
    while (total < count) {
        const ssize_t got = read(handle, buffer + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total = static_cast<uint16_t>(total + got);
    }
    return total;
}

void dos_close(int16_t handle) {
    close(handle);
}

}  // namespace pc
