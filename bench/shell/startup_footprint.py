#!/usr/bin/env python3
"""Zelto beside xterm with telnet, one terminal session each, in one run.

Measures on a private Xvfb, against a telnet host and a web server of its own
on 127.0.0.1:
  - start to the main window mapped (median of --runs starts);
  - after --settle seconds: the process tree's PSS, web-engine helper
    processes, web-engine libraries mapped into the program;
  - Zelto only: a first web tab handed to the running terminal-only session
    (a second "zelto URL", as another program opens a link), from the handover
    until the page's colour is on screen, whether any sampled patch was black
    meanwhile, and whether the frame kept its X window and the keyboard focus.

Machine load shows in the start times: run it on an otherwise idle machine.

usage: startup_footprint.py [--zelto build/release/bin/zelto] [--runs 5] [--settle 12] [--shot x.png]
"""
import argparse
import http.server
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PAGE_RGB = (0x1E, 0x90, 0xFF)
PAGE = b"<html><body style='background:#1e90ff'><h1>first web tab</h1></body></html>"


def deadline_loop(seconds, step=0.005):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        yield
        time.sleep(step)


class TelnetHost:
    """Greets every connection and keeps it open. The greeting paints the
    screen green, so that a black patch is a black frame, not the terminal's
    own background before the web tab comes."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen()
        self.port = self.sock.getsockname()[1]
        self.conns = []
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            c, _ = self.sock.accept()
            c.sendall(b"\x1b[42m" + (b" " * 80 + b"\r\n") * 23 + b"\x1b[1;1HWelcome to the bench host\r\n")
            self.conns.append(c)


class PageServer(http.server.ThreadingHTTPServer):
    def __init__(self):
        self.requested = None

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(h):
                if self.requested is None:
                    self.requested = time.monotonic()
                h.send_response(200)
                h.send_header("Content-Type", "text/html")
                h.send_header("Content-Length", str(len(PAGE)))
                h.end_headers()
                h.wfile.write(PAGE)

            def log_message(h, *args):
                pass

        super().__init__(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.serve_forever, daemon=True).start()


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[w], stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def x(env, *args):
    return subprocess.run(list(args), env=env, capture_output=True, text=True).stdout.split()


def wait_mapped(env, klass, min_width, seconds=30):
    for _ in deadline_loop(seconds):
        # xterm sets no _NET_WM_PID; each program runs alone on its display.
        for window in x(env, "xdotool", "search", "--onlyvisible", "--classname", klass):
            # A main window, not a splash screen.
            if geometry(env, window)[0] >= min_width:
                return window
    return None


def geometry(env, window):
    """(width, height, x, y) of a window on the screen."""
    values = dict(v.split("=") for v in x(env, "xdotool", "getwindowgeometry", "--shell", window) if "=" in v)
    return tuple(int(values.get(k, 0)) for k in ("WIDTH", "HEIGHT", "X", "Y"))


def tree(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(ppid, []).append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo += children.get(p, [])
    return out


def footprint(pid):
    pss_kb, engines = 0, 0
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        pss_kb += int(line.split()[1])
            with open(f"/proc/{p}/comm") as f:
                engines += f.read().startswith("QtWebEngine")
        except OSError:
            pass
    with open(f"/proc/{pid}/maps") as f:
        libs = sorted({line.split()[-1].rsplit("/", 1)[-1] for line in f if "WebEngine" in line})
    return pss_kb / 1024.0, engines, libs


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def seed_zelto_home(home):
    """A user past the first-start questions, not asked on close."""
    folder = os.path.join(home, "config", "zelto", "registry")
    os.makedirs(folder)
    with open(os.path.join(folder, "hkcu.reg"), "w") as f:
        f.write("ZELTO REGISTRY 2\n"
                "[Software\\Orvane Interactive Group\\Zelto\\Settings]\n"
                "\"strVireo\"=sz:\"0\"\n"
                "\"bRegFirstStart\"=dword:00000000\n"
                "\"bConfirmDelView\"=dword:00000000\n"
                "ZELTO REGISTRY END\n")


def environment(display, home):
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=os.path.join(home, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    # The tests' setting for running the embedded browser as root.
    env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    return env


def sample(env, box):
    """Pixels of box (w, h, x, y) of the screen as RGB triples."""
    w, h, bx, by = box
    try:
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{bx}+{by}", "-depth", "8", "rgb:-"],
                             env=env, capture_output=True, timeout=5).stdout
    except subprocess.TimeoutExpired:
        return []
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def share(pixels, rgb, tolerance=24):
    if not pixels:
        return 0.0
    near = sum(1 for p in pixels if all(abs(a - b) <= tolerance for a, b in zip(p, rgb)))
    return near / len(pixels)


def first_web_tab(env, zelto, window, pages, shot):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, timeout=10)
    url = f"http://127.0.0.1:{pages.server_address[1]}/page.html"
    subprocess.run([zelto, url], env=env, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    handed = time.monotonic()
    width, height, left, top = geometry(env, window)
    # A patch of the page area, below the bars and right of the Tab Manager.
    box = (160, 100, left + width // 2 - 80, top + height // 2 - 50)
    black, shown = 0, None
    for _ in deadline_loop(20, step=0):
        pixels = sample(env, box)
        if share(pixels, (0, 0, 0), 8) > 0.9:
            black += 1
        if share(pixels, PAGE_RGB) > 0.5:
            shown = time.monotonic()
            break
    focus_after = x(env, "xdotool", "getwindowfocus")
    if shot:
        subprocess.run(["import", "-window", "root", shot], env=env, timeout=10)
    return {
        "shown_s": None if shown is None else shown - handed,
        "request_s": None if pages.requested is None else pages.requested - handed,
        "black_samples": black,
        # A frame made again (as a switch to GL composition can do) has a new id.
        "frame_kept": window in x(env, "xdotool", "search", "--onlyvisible", "--classname", "zelto"),
        "focus_kept": focus_after == [window],
    }


def run_program(name, argv, env, runs, settle, klass, min_width):
    times, proc = [], None
    for i in range(runs):
        t0 = time.monotonic()
        proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_mapped(env, klass, min_width)
        if window is None:
            stop(proc)
            sys.exit(f"{name}: no window within 30 s")
        times.append(time.monotonic() - t0)
        print(f"{name}: mapped after {times[-1]:.3f} s", file=sys.stderr)
        if i < runs - 1:
            stop(proc)
    time.sleep(settle)
    pss, engines, libs = footprint(proc.pid)
    return proc, window, statistics.median(times), pss, engines, libs


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--zelto", default=os.path.join(here, "..", "..", "build", "release", "bin", "zelto"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=12.0, help="seconds after start before the footprint")
    parser.add_argument("--shot", help="a screenshot of the screen once the web tab shows")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xterm", "telnet", "import"):
        if not shutil.which(tool):
            sys.exit(f"needs {tool}")

    host, pages = TelnetHost(), PageServer()
    xvfb, display = start_xvfb()
    top = tempfile.mkdtemp(prefix="zelto-footprint-")
    try:
        xenv = environment(display, os.path.join(top, "xterm"))
        xproc, _, xstart, xpss, xengines, _ = run_program(
            "xterm", ["xterm", "-e", "telnet", "127.0.0.1", str(host.port)], xenv, args.runs, args.settle, "xterm", 0)
        stop(xproc)

        zhome = os.path.join(top, "zelto")
        seed_zelto_home(zhome)
        zenv = environment(display, zhome)
        zproc, window, zstart, zpss, zengines, zlibs = run_program(
            "zelto", [args.zelto, f"telnet://127.0.0.1:{host.port}"], zenv, args.runs, args.settle, "zelto", 600)
        print("zelto: first web tab", file=sys.stderr)
        web = first_web_tab(zenv, args.zelto, window, pages, args.shot)
        stop(zproc)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(top, ignore_errors=True)

    print(f"{'':34}{'xterm+telnet':>14}{'zelto':>12}")
    print(f"{'start to window mapped (median s)':34}{xstart:14.3f}{zstart:12.3f}   ratio {zstart / xstart:.1f}x (goal <= 2x)")
    print(f"{'PSS of the process tree (MB)':34}{xpss:14.1f}{zpss:12.1f}   (goal <= 60)")
    print(f"{'web-engine processes':34}{xengines:14d}{zengines:12d}   (goal 0)")
    print(f"{'web-engine libraries mapped':34}{'-':>14}{len(zlibs):12d}   {' '.join(zlibs)}")
    shown = "not seen" if web["shown_s"] is None else f"{web['shown_s']:.3f} s"
    print(f"first web tab: page on screen {shown} after the handover (goal <= 0.5 s), "
          f"black samples {web['black_samples']}, frame window kept {'yes' if web['frame_kept'] else 'no'}, "
          f"focus kept {'yes' if web['focus_kept'] else 'no'}")


if __name__ == "__main__":
    main()
