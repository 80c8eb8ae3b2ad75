#include "pc/web/web.h"
#include "viewer/viewer.h"

int main() {
    pc::web::start_screen();
    run_viewer();
}
