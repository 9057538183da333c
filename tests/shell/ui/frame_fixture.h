#pragma once
// A main frame as the program shows it, for the frame tests: splash closed,
// tab images set, shown and exposed.
#include <memory>

class CMainFrame;
namespace platform {
class Profile;
}

namespace zelto::test {

// Null when the window did not come up.
std::unique_ptr<CMainFrame> ShowFrame(platform::Profile& profile);

} // namespace zelto::test
