#include "pc/terminal/calls.h"
#include "viewer/viewer.h"

int main() {
    pc::terminal::start_machine();
    run_viewer();
}
