// Keeps a console without a window alive for the tests, which attach to it and start the viewer
// in it. Ended by the test; gone by itself after two minutes should the test die first.
#include <windows.h>

int main() {
    SetConsoleCtrlHandler(nullptr, TRUE);
    Sleep(120000);
}
