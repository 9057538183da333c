#pragma once
// The serial devices this user can dial out on: /dev/ttyS*, /dev/ttyUSB*,
// /dev/ttyACM* and the paths listed in the setting file, each of type
// "modem". A device that cannot be opened as a terminal is left out.
#include "platform/dialup.h"

#include <string>
#include <vector>

namespace platform {

// "dialup/devices.ini" in the user's config folder, [Modems] section:
// Scan= the patterns searched (";"-separated, default the three above; empty
// searches none), Extra= paths for devices under other names (Bluetooth, a pty).
std::string ModemDevicesSettingPath();

std::vector<DialDevice> ModemDevices();

// Whether path opens read-write as a terminal now.
bool CanOpenModem(const std::string& path);

} // namespace platform
