#pragma once
// The per-user base folders, which the registry itself lives in.
#include <string>

namespace platform {

// $XDG_CONFIG_HOME/zelto/ (else ~/.config/zelto/): the registry hives and the
// secret key. Not created here.
std::string UserConfigFolder();
// $XDG_DATA_HOME/zelto/ (else ~/.local/share/zelto/). Not created here.
std::string UserDataFolder();

// The path with "/" at its end.
std::string WithSlash(std::string path);

} // namespace platform
