#pragma once
// Types keys into LORIMAND.COM at DOSBox's console, as a person at the keyboard would: DOSBox
// in a window of an X display, the keys sent by xdotool, and the screens read back from video
// memory by SNAP.COM at each press of its hot key and by SCREEN.COM after the end.
#include <filesystem>
#include <string>
#include <vector>

#include "case_file.h"
#include "x_display.h"

namespace dos {

// A key pressed in DOSBox's window: its name for xdotool and the codes that DOS's function 08h
// gives for it. The hot key F12 gives none: SNAP.COM takes it.
struct Press {
    std::string x_key;
    std::string codes;
};

inline const Press snapshot{"F12", ""};

struct TypedRun {
    cases::Case outcome;                 // as the memory runner gives it, exit code as dos_folder.h
    std::vector<cases::Case> snapshots;  // one for each F12, in order
    std::filesystem::path folder;        // the run's DOS drive C:, with the logs
    double seconds = 0;                  // from DOSBox's last start to its end
    int starts = 0;                      // DOSBox starts it took to open the display
};

// Throws std::runtime_error when DOSBox leaves no result in time, the keys left the viewer
// waiting among them.
TypedRun type_into_dosbox(const cases::Case& input, const std::vector<Press>& presses,
                          const XDisplay& display);

}  // namespace dos
