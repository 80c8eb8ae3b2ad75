#include "pc/web/calls.h"
#include "viewer/viewer.h"

int main() {
    pc::web::start_machine();
    run_viewer();
}
