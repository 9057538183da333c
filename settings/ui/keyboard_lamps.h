#pragma once
// The keyboard's lock lamps as the window system reports them.
#include <optional>

struct LockLamps {
    bool num = false;
    bool caps = false;
    bool scroll = false;
};

// Read from the X server's keyboard indicators; nullopt where the window
// system tells none (the lamps then stay off).
std::optional<LockLamps> ReadLockLamps();
