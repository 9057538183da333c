#include "settings/ui/keyboard_lamps.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

bool Indicator(Display* display, const char* name)
{
    Bool on = False;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on == True;
}

} // namespace

std::optional<LockLamps> ReadLockLamps()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockLamps{Indicator(display, "Num Lock"), Indicator(display, "Caps Lock"), Indicator(display, "Scroll Lock")};
}
