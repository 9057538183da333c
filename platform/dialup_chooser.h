#pragma once
// Chooses the dial-up back-end of this machine. Only this file knows the
// back-ends; everything else sees the service's interface.
#include <memory>
#include <string>

#include "platform/dialup.h"

namespace platform {

// The back-end of this machine: the scripted one when ZELTO_DIALUP_SCRIPT
// names a script (for tests and demonstrations), else pppd and chat when
// they are installed, else none, which has no devices. *error says why a
// named script could not be used.
std::unique_ptr<DialupService> OpenDialupService(std::string* error = nullptr);

} // namespace platform
