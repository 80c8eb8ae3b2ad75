#include "pc/terminal/terminal.h"
#include "viewer/viewer.h"

int main() {
    pc::terminal::start_terminal();
    run_viewer();
}
