#include "pc/windows/calls.h"
#include "viewer/viewer.h"

int main() {
    pc::windows::start_machine();
    run_viewer();
}
