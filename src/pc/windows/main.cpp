#include "pc/windows/console.h"
#include "viewer/viewer.h"

int main() {
    pc::windows::start_console();
    run_viewer();
}
