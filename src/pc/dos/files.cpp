// The DOS file services for the document. Handles read files as they are: DOS translates
// nothing, neither line ends nor 1Ah.
#include "pc/dos/dos_call.h"
#include "pc/machine.h"

namespace {

// Function 42h: moves the file pointer and gives its new place.
bool seek(int16_t handle, uint8_t origin, int32_t& position) {
    pc::dos::Registers r{static_cast<uint16_t>(0x4200 | origin), static_cast<uint16_t>(handle), 0,
                         0};
    if (pc::dos::call_dos(r)) return false;
    position = static_cast<int32_t>(static_cast<uint32_t>(r.dx) << 16 | r.ax);
    return true;
}

constexpr uint8_t from_start = 0;
constexpr uint8_t from_end = 2;

}  // namespace

namespace pc {

int16_t dos_open(const char* name) {
    dos::Registers r{0x3D00, 0, 0, dos::near_offset(name)};  // AL = 0: read only
    if (dos::call_dos(r)) return -1;
    return static_cast<int16_t>(r.ax);
}

int32_t dos_file_length(int16_t handle) {
    int32_t length = 0;
    int32_t start = 0;
    if (!seek(handle, from_end, length) || !seek(handle, from_start, start)) return -1;
    return length;
}

uint16_t dos_read(int16_t handle, uint8_t* buffer, uint16_t count) {
    dos::Registers r{0x3F00, static_cast<uint16_t>(handle), count, dos::near_offset(buffer)};
    if (dos::call_dos(r)) return 0;
    return r.ax;
}

void dos_close(int16_t handle) {
    dos::Registers r{0x3E00, static_cast<uint16_t>(handle), 0, 0};
    dos::call_dos(r);
}

}  // namespace pc
