#pragma once
// An X display of the test's own: Xvfb on a display number that it picks itself among the free
// ones, so that no display the machine happens to have is touched. It ends with the object.
#include <sys/types.h>

#include <stdexcept>
#include <string>

namespace dos {

// Xvfb could not be started here; what() tells why.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class XDisplay {
  public:
    explicit XDisplay(const std::string& log);  // throws NoDisplay
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return name_; }  // for DISPLAY, as ":7"

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace dos
