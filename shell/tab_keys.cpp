#include "shell/tab_keys.h"

#include <algorithm>

int TabKeyTarget(TabKey key, int digit, int current, int count)
{
    if (count <= 0)
        return -1;
    current = std::clamp(current, 0, count - 1);
    switch (key) {
    case TabKey::Digit:
        return digit >= 1 && digit <= count ? digit - 1 : -1;
    case TabKey::PageUp:
        return std::max(current - 10, 0);
    case TabKey::PageDown:
        return std::min(current + 10, count - 1);
    case TabKey::Home:
        return 0;
    case TabKey::End:
        return count - 1;
    case TabKey::Left:
        return current == 0 ? count - 1 : current - 1;
    case TabKey::Right:
        return current == count - 1 ? 0 : current + 1;
    }
    return -1;
}
