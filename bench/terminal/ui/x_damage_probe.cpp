// Watches what an X window (and every window inside it) shows, through X
// Damage, for the end-to-end screen benchmarks (screen_bench.py).
//
//   x_damage_probe watch WINDOW QUIET_MS
//     Prints "ready", then follows the window's damage. After a line "done"
//     on standard input it waits until nothing was drawn for QUIET_MS and
//     prints "last SECONDS updates N": the CLOCK_MONOTONIC time of the last
//     damage and the number of damage events since "ready".
//   x_damage_probe echo WINDOW COUNT SETTLE_MS
//     COUNT times: waits until nothing was drawn for SETTLE_MS, presses and
//     releases a letter key through XTest and prints "key PRESS DAMAGE", the
//     CLOCK_MONOTONIC times of the press and of the first damage after it
//     ("key PRESS none" when nothing came within two seconds).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Probe {
    Display* display = nullptr;
    int damageEvent = 0;
    std::vector<Damage> damages;
    long events = 0;
    double lastDamage = 0;

    void Watch(Window window)
    {
        damages.push_back(XDamageCreate(display, window, XDamageReportNonEmpty));
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i)
                Watch(children[i]);
            if (children)
                XFree(children);
        }
    }

    // Handles what the server sent; true when something was drawn.
    bool Drain()
    {
        bool drawn = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
                XDamageSubtract(display, notify->damage, None, None);
                lastDamage = Now();
                ++events;
                drawn = true;
            }
        }
        return drawn;
    }

    // Waits at most `seconds` for the server; true when something was drawn.
    bool WaitDrawn(double seconds)
    {
        if (Drain())
            return true;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, int(seconds * 1000)) <= 0)
            return false;
        return Drain();
    }

    void WaitQuiet(double quiet)
    {
        double since = Now();
        for (;;) {
            const double left = since + quiet - Now();
            if (left <= 0)
                return;
            if (WaitDrawn(left))
                since = Now();
        }
    }
};

int Usage()
{
    std::fprintf(stderr, "usage: x_damage_probe watch WINDOW QUIET_MS | echo WINDOW COUNT SETTLE_MS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string mode = argv[1];
    const Window window = Window(std::strtoul(argv[2], nullptr, 0));
    Probe probe;
    probe.display = XOpenDisplay(nullptr);
    int error = 0;
    if (!probe.display || !XDamageQueryExtension(probe.display, &probe.damageEvent, &error)) {
        std::fprintf(stderr, "x_damage_probe: no X display with the DAMAGE extension\n");
        return 1;
    }
    probe.Watch(window);
    XSync(probe.display, False);
    setvbuf(stdout, nullptr, _IOLBF, 0);

    if (mode == "watch") {
        const double quiet = std::atof(argv[3]) / 1000;
        probe.Drain();
        probe.events = 0;
        std::printf("ready\n");
        pollfd fds[2] = {{ConnectionNumber(probe.display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        std::string input;
        while (input.find("done") == std::string::npos) {
            if (poll(fds, 2, 1000) < 0)
                return 1;
            probe.Drain();
            if (fds[1].revents) {
                char buffer[64];
                const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
                if (n <= 0)
                    return 1;
                input.append(buffer, size_t(n));
            }
        }
        probe.WaitQuiet(quiet);
        std::printf("last %.6f updates %ld\n", probe.lastDamage, probe.events);
        return 0;
    }
    if (mode == "echo" && argc >= 5) {
        const int count = std::atoi(argv[3]);
        const double settle = std::atof(argv[4]) / 1000;
        XSetInputFocus(probe.display, window, RevertToParent, CurrentTime);
        for (int i = 0; i < count; ++i) {
            probe.WaitQuiet(settle);
            const KeyCode key = XKeysymToKeycode(probe.display, KeySym(XK_a + i % 26));
            const double press = Now();
            XTestFakeKeyEvent(probe.display, key, True, CurrentTime);
            XTestFakeKeyEvent(probe.display, key, False, CurrentTime);
            XFlush(probe.display);
            double drawn = 0;
            while (Now() - press < 2 && drawn == 0)
                if (probe.WaitDrawn(2 - (Now() - press)))
                    drawn = probe.lastDamage;
            if (drawn > 0)
                std::printf("key %.6f %.6f\n", press, drawn);
            else
                std::printf("key %.6f none\n", press);
        }
        return 0;
    }
    return Usage();
}
