// Where the start-up code hands over to the viewer.
#include "viewer/viewer.h"

extern "C" [[noreturn]] void dos_main() {
    run_viewer();
}
