#!/usr/bin/env python3
"""End-to-end screen benchmarks of the Zelto terminal, beside xterm.

    screen_bench.py BUILD_DIR [--runs N] [--cases bulk,echo,ssh] [--browser on|off|both]

bulk  10 MB of ANSI colour and Big5 text from a scripted telnet host on
      loopback, until the last update is drawn; default window and
      maximised (1280x1024). xterm shows the same bytes raw (cat from the
      socket).
echo  150 keys: the X key event (XTest) to the echoed character drawn (X
      Damage); the host echoes every byte it gets.
ssh   20 MB of base64 lines (head -c 15000000 /dev/urandom | base64) from an
      sshd started here with its own configuration on loopback (3des-cbc),
      beside xterm running ssh -tt.

Runs are interleaved (every client once per round) and medians are given.
Everything runs on its own Xvfb display, with its own HOME. Needs the
zelto program and bench/x_damage_probe of BUILD_DIR, Xvfb and xdotool;
xterm is left out when it is not installed; the ssh case needs root (a
throwaway account logs in) and sshd.
"""
import argparse
import os
import random
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCREEN = (1280, 1024)
BULK_BYTES = 10 * 1000 * 1000
QUIET_MS = 1000
WAIT = 30.0


# ---- the corpus ----

def big5_char(rnd):
    return bytes([rnd.randint(0xA4, 0xC5), rnd.choice([rnd.randint(0x40, 0x7E), rnd.randint(0xA1, 0xFE)])])


def bulk_corpus(size):
    """Coloured Big5 lines that scroll, and full screens redrawn by cursor
    addressing, in turns, as a BBS sends its articles and menus."""
    rnd = random.Random(38)
    out = bytearray()
    while len(out) < size:
        for _ in range(48):
            line = bytearray()
            for _ in range(13):
                line += b"\x1b[%d;%d;%dm" % (rnd.choice([0, 1]), 30 + rnd.randint(0, 7), 40 + rnd.randint(0, 7))
                for _ in range(3):
                    line += big5_char(rnd)
            out += line + b"\x1b[m\r\n"
        out += b"\x1b[2J"
        for row in range(1, 25):
            out += b"\x1b[%d;1H\x1b[%d;44m" % (row, 31 + row % 7)
            for _ in range(39):
                out += big5_char(rnd)
        out += b"\x1b[m\x1b[24;1H\r\n"
    return bytes(out[:size])


# ---- helpers ----

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def cpu_seconds(pid):
    """User and system time of a process and its waited-for children."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return float("nan")
    return sum(int(x) for x in fields[11:13]) / os.sysconf("SC_CLK_TCK")


def wait_for(condition, timeout=WAIT, what="condition"):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise TimeoutError("timed out waiting for " + what)


class Display:
    """Xvfb on a display number it picks itself."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                              timeout=WAIT).stdout

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=WAIT)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=10)


# ---- hosts ----

class Host:
    """A loopback server for one client: hands it the corpus on request, or
    echoes what it types. A telnet host offers to echo, so that the client
    does not echo locally."""

    def __init__(self, telnet):
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.telnet = telnet
        self.conn = None
        self.echoes = []  # (received, sent) per echoed byte
        self.echoing = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        self.listener.settimeout(WAIT)
        try:
            conn, _ = self.listener.accept()
        except OSError:
            return
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if self.telnet:
            conn.sendall(bytes([255, 251, 1, 255, 251, 3]))  # WILL ECHO, WILL SGA
        self.conn = conn
        while True:
            try:
                data = conn.recv(65536)
            except OSError:
                return
            if not data:
                return
            if self.echoing:
                received = time.monotonic()
                text = bytes(b for b in data if 0x20 <= b < 0x7F)
                if text:
                    conn.sendall(text)
                    self.echoes.append((received, time.monotonic()))

    def wait_connected(self):
        wait_for(lambda: self.conn, what="the client's connection")

    def hand_over(self, data):
        """Sends the data; returns the monotonic times of start and end."""
        start = time.monotonic()
        self.conn.sendall(data)
        return start, time.monotonic()

    def close(self):
        for s in (self.conn, self.listener):
            try:
                s.close()
            except (OSError, AttributeError):
                pass


# ---- clients ----

class Client:
    def __init__(self, display, argv, env, name):
        self.display = display
        self.name = name
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(self.find_window, what=name + "'s window")

    def find_window(self):
        for line in self.display.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)).split():
            geometry = self.display.xdotool("getwindowgeometry", line)
            if "Geometry" in geometry:
                width, height = geometry.split("Geometry:")[1].split()[0].split("x")
                if int(width) > 300 and int(height) > 200:
                    return line
        return None

    def other_windows(self):
        return [w for w in self.display.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)).split()
                if w != self.window]

    def size(self):
        geometry = self.display.xdotool("getwindowgeometry", self.window)
        return tuple(int(v) for v in geometry.split("Geometry:")[1].split()[0].split("x"))

    def maximise(self):
        self.display.xdotool("windowmove", self.window, "0", "0")
        self.display.xdotool("windowsize", self.window, str(SCREEN[0]), str(SCREEN[1]))
        wait_for(lambda: self.size() == SCREEN, what=self.name + " maximised")

    def close(self):
        stop(self.process)


def seed_zelto_home(home):
    """A user past the first-start questions, as the tests make one."""
    config = os.path.join(home, ".config", "zelto", "registry")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "hkcu.reg"), "w") as f:
        f.write("ZELTO REGISTRY 2\n"
                "[Software\\Orvane Interactive Group\\Zelto\\Settings]\n"
                "\"strVireo\"=sz:\"0\"\n"
                "\"bRegFirstStart\"=dword:00000000\n"
                "\"bConfirmDelView\"=dword:00000000\n"
                "[Software\\Zelto\\Termix]\n"
                "\"ConnectionFailedMessage\"=dword:00000000\n"
                "ZELTO REGISTRY END\n")


def dismiss(display, client, window):
    display.xdotool("key", "--window", window, "Return")
    wait_for(lambda: window not in client.other_windows(), what="a message box to close")


def zelto(display, build, address, browser, home):
    """Zelto on the address; without the browser a notice says so once the
    frame is up, and is dismissed."""
    env = display.env()
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"))
    env.pop("QTWEBENGINE_DISABLE_SANDBOX", None)
    if browser:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    name = "zelto (browser %s)" % ("on" if browser else "off")
    client = Client(display, [os.path.join(build, "bin", "zelto"), address], env, name)
    if not browser:
        dismiss(display, client, wait_for(client.other_windows, what="the notice that the browser is off")[0])
    return client


def xterm(display, command):
    return Client(display, ["xterm", "-e", "bash", "-c", command], display.env(), "xterm")


class Probe:
    def __init__(self, display, build, *args):
        self.process = subprocess.Popen([os.path.join(build, "bench", "x_damage_probe"), *args],
                                        env=display.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)

    def line(self):
        return self.process.stdout.readline().strip()


# ---- cases ----

SHOTS = None


def shot(display, name):
    """The screen as it stands, when --shots names a folder."""
    if SHOTS:
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], env=display.env(),
                       timeout=WAIT)


def bulk_run(display, build, make_client, maximised, corpus):
    host = Host(telnet=True)
    client = make_client(host.port)
    try:
        host.wait_connected()
        if maximised:
            client.maximise()
        # Whatever the start drew is over before the bytes go out.
        probe = Probe(display, build, "watch", client.window, str(QUIET_MS))
        assert probe.line() == "ready"
        time.sleep(0.5)
        cpu0 = cpu_seconds(client.process.pid)
        start, handed = host.hand_over(corpus)
        probe.process.stdin.write("done\n")
        probe.process.stdin.flush()
        words = probe.line().split()
        cpu1 = cpu_seconds(client.process.pid)
        probe.process.wait(timeout=WAIT)
        shot(display, "bulk %s %s" % (client.name, "maximised" if maximised else "default"))
        last = float(words[1])
        return {"drawn": last - start, "handed": handed - start, "cpu": cpu1 - cpu0, "updates": int(words[3])}
    finally:
        client.close()
        host.close()


def echo_run(display, build, make_client, telnet, keys):
    host = Host(telnet=telnet)
    client = make_client(host.port)
    try:
        host.wait_connected()
        time.sleep(1.0)
        host.echoing = True
        probe = Probe(display, build, "echo", client.window, str(keys), "60")
        presses = []
        for _ in range(keys):
            words = probe.line().split()
            presses.append((float(words[1]), None if words[2] == "none" else float(words[2])))
        probe.process.wait(timeout=WAIT)
        total = [(drawn - press) * 1000 for press, drawn in presses if drawn is not None]
        result = {"keys": len(total), "missed": keys - len(total), "total": total}
        if len(host.echoes) == keys:
            result["to_host"] = [(r - p) * 1000 for (p, _), (r, _) in zip(presses, host.echoes)]
            result["host_to_pixels"] = [(d - s) * 1000 for (_, d), (_, s) in zip(presses, host.echoes)
                                        if d is not None]
        return result
    finally:
        client.close()
        host.close()


class Sshd:
    """sshd on loopback with its own keys and configuration; a throwaway
    account logs in with a password, and every session runs the command."""

    def __init__(self, root, command):
        self.dir = tempfile.mkdtemp(dir=root)
        # The account reaches its session script and writes the times beside it.
        os.chmod(root, 0o755)
        self.port = free_port()
        self.user = "zbench%d" % os.getpid()
        self.password = "bench-%d" % os.getpid()
        # The algorithms the terminal's SSH engine speaks.
        key = os.path.join(self.dir, "host_dsa")
        subprocess.run(["ssh-keygen", "-q", "-t", "dsa", "-N", "", "-f", key], check=True)
        home = os.path.join(self.dir, "home")
        os.makedirs(home)
        subprocess.run(["userdel", self.user], capture_output=True)
        subprocess.run(["useradd", "-M", "-d", home, "-s", "/bin/sh", self.user], check=True)
        subprocess.run(["chpasswd"], input="%s:%s\n" % (self.user, self.password), text=True, check=True)
        subprocess.run(["chown", "-R", self.user, home], check=True)
        self.askpass = os.path.join(self.dir, "askpass")
        with open(self.askpass, "w") as f:
            f.write("#!/bin/sh\necho '%s'\n" % self.password)
        os.chmod(self.askpass, 0o700)
        stamp = os.path.join(self.dir, "stamp")
        self.stamps = stamp
        script = os.path.join(self.dir, "session.sh")
        with open(script, "w") as f:
            f.write("#!/bin/sh\npython3 -c 'import time; print(time.monotonic())' > %s.start\n%s\n"
                    "python3 -c 'import time; print(time.monotonic())' > %s.end\n" % (stamp, command, stamp))
        os.chmod(script, 0o755)
        os.chmod(self.dir, 0o777)
        config = os.path.join(self.dir, "sshd_config")
        with open(config, "w") as f:
            f.write("Port %d\nListenAddress 127.0.0.1\nHostKey %s\nPidFile %s/sshd.pid\n"
                    "HostKeyAlgorithms ssh-dss\nKexAlgorithms diffie-hellman-group1-sha1\n"
                    "Ciphers 3des-cbc\nMACs hmac-sha1\nCompression no\n"
                    "PasswordAuthentication yes\nKbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
                    "UsePAM no\nPermitRootLogin no\nStrictModes no\nAllowUsers %s\nForceCommand %s\n"
                    % (self.port, key, self.dir, self.user, script))
        os.makedirs("/run/sshd", exist_ok=True)
        self.process = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", config],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(self.accepts, what="sshd")

    def accepts(self):
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                return True
        except OSError:
            return False

    def times(self):
        def read(suffix):
            try:
                with open(self.stamps + suffix) as f:
                    return float(f.read())
            except (OSError, ValueError):
                return None
        return read(".start"), read(".end")

    def reset(self):
        for suffix in (".start", ".end"):
            try:
                os.remove(self.stamps + suffix)
            except OSError:
                pass

    def close(self):
        stop(self.process)
        subprocess.run(["userdel", self.user], capture_output=True)


def ssh_log_in(display, client, user, password):
    """Trusts the host key and fills in the login dialog, as a user does."""
    question = wait_for(client.other_windows, what="the host key question")[0]
    display.xdotool("windowfocus", question)
    display.xdotool("key", "Return")

    def login_dialog():
        for window in client.other_windows():
            if window != question and "SSH" in display.xdotool("getwindowname", window):
                return window
        return None

    dialog = wait_for(login_dialog, what="the login dialog")
    display.xdotool("windowfocus", dialog)
    display.xdotool("type", user)
    display.xdotool("key", "Tab")
    display.xdotool("type", password)
    display.xdotool("key", "Return")


def ssh_run(display, build, sshd, make_client, browser):
    """browser: whether Zelto runs with its browser; None for xterm."""
    sshd.reset()
    client = make_client()
    try:
        if browser is not None:
            ssh_log_in(display, client, sshd.user, sshd.password)
        wait_for(lambda: sshd.times()[0], what="the session's start")
        probe = Probe(display, build, "watch", client.window, str(QUIET_MS))
        assert probe.line() == "ready"
        cpu0 = cpu_seconds(client.process.pid)
        wait_for(lambda: sshd.times()[1], timeout=300, what="the session's end")
        probe.process.stdin.write("done\n")
        probe.process.stdin.flush()
        words = probe.line().split()
        cpu1 = cpu_seconds(client.process.pid)
        probe.process.wait(timeout=WAIT)
        start, end = sshd.times()
        shot(display, "ssh " + client.name)
        last = float(words[1])
        return {"drawn": last - start, "handed": end - start, "cpu": cpu1 - cpu0, "updates": int(words[3])}
    finally:
        client.close()


# ---- report ----

def median(values):
    return statistics.median(values) if values else float("nan")


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cases", default="bulk,echo,ssh")
    parser.add_argument("--browser", default="on", choices=["on", "off", "both"])
    parser.add_argument("--keys", type=int, default=150)
    parser.add_argument("--shots", help="folder for a screenshot after each run")
    args = parser.parse_args()
    global SHOTS
    SHOTS = args.shots
    build = os.path.abspath(args.build)
    cases = args.cases.split(",")
    browsers = {"on": [True], "off": [False], "both": [True, False]}[args.browser]
    have_xterm = shutil.which("xterm") is not None
    root = tempfile.mkdtemp(prefix="screen_bench.")
    display = Display()
    print("display %s, %dx%d; xterm %s" % (display.name, *SCREEN, "present" if have_xterm else "absent"))

    def zelto_home():
        home = tempfile.mkdtemp(dir=root)
        seed_zelto_home(home)
        return home

    try:
        if "bulk" in cases:
            corpus = bulk_corpus(BULK_BYTES)
            clients = [("zelto browser %s" % ("on" if b else "off"),
                        lambda port, b=b: zelto(display, build, "telnet://127.0.0.1:%d" % port, b, zelto_home()))
                       for b in browsers]
            if have_xterm:
                clients.append(("xterm raw", lambda port: xterm(display, "exec cat < /dev/tcp/127.0.0.1/%d" % port)))
            results = {}
            for run in range(args.runs):
                for name, make in clients:
                    for maximised in (False, True):
                        key = (name, "maximised" if maximised else "default")
                        r = bulk_run(display, build, make, maximised, corpus)
                        results.setdefault(key, []).append(r)
                        print("bulk run %d %-22s %-9s drawn %.3f s handed over %.3f s cpu %.2f s updates %d"
                              % (run + 1, *key, r["drawn"], r["handed"], r["cpu"], r["updates"]), flush=True)
            print("\nbulk 10 MB, medians of %d runs" % args.runs)
            for key, rs in results.items():
                print("  %-22s %-9s drawn %.3f s  handed over %.3f s  cpu %.2f s" % (
                    *key, median([r["drawn"] for r in rs]), median([r["handed"] for r in rs]),
                    median([r["cpu"] for r in rs])))
            if have_xterm:
                for window in ("default", "maximised"):
                    x = median([r["drawn"] for r in results[("xterm raw", window)]])
                    for b in browsers:
                        name = "zelto browser %s" % ("on" if b else "off")
                        z = median([r["drawn"] for r in results[(name, window)]])
                        print("  ratio xterm/%s %s: %.2f" % (name, window, x / z))

        if "echo" in cases:
            clients = [("zelto browser %s" % ("on" if b else "off"), True,
                        lambda port, b=b: zelto(display, build, "telnet://127.0.0.1:%d" % port, b, zelto_home()))
                       for b in browsers]
            if have_xterm:
                clients.append(("xterm", False, lambda port: xterm(
                    display, "stty raw -echo; exec 3<>/dev/tcp/127.0.0.1/%d; cat <&3 & exec cat >&3" % port)))
            print("\necho, %d keys" % args.keys)
            for name, telnet, make in clients:
                r = echo_run(display, build, make, telnet, args.keys)
                line = "  %-22s median %.2f ms  p90 %.2f ms  (%d drawn, %d missed)" % (
                    name, median(r["total"]), percentile(r["total"], 90), r["keys"], r["missed"])
                if "host_to_pixels" in r:
                    line += "; key to host %.2f ms, host reply to pixels median %.2f ms p90 %.2f ms" % (
                        median(r["to_host"]), median(r["host_to_pixels"]), percentile(r["host_to_pixels"], 90))
                print(line, flush=True)

        if "ssh" in cases:
            if os.geteuid() != 0 or not os.path.exists("/usr/sbin/sshd"):
                print("\nssh: needs root and sshd; left out")
            else:
                command = "head -c 15000000 /dev/urandom | base64"
                sshd = Sshd(root, command)
                try:
                    # The third field: whether the browser is on, None for xterm.
                    # Without the browser, the notice's modal loop lies under the
                    # login dialog, and the typed login goes astray: left out.
                    if not all(browsers):
                        print("\nssh: zelto with the browser off is left out (its notice sits under the login)")
                    clients = [("zelto browser on", True,
                                lambda: zelto(display, build, "ssh://127.0.0.1:%d" % sshd.port, True,
                                              zelto_home()))] if any(browsers) else []
                    if have_xterm:
                        ssh = ("SSH_ASKPASS=%s SSH_ASKPASS_REQUIRE=force ssh -tt -p %d -o Ciphers=3des-cbc "
                               "-o MACs=hmac-sha1 -o KexAlgorithms=diffie-hellman-group1-sha1 "
                               "-o HostKeyAlgorithms=ssh-dss -o StrictHostKeyChecking=no "
                               "-o UserKnownHostsFile=/dev/null -o Compression=no "
                               "-o PreferredAuthentications=password %s@127.0.0.1"
                               % (sshd.askpass, sshd.port, sshd.user))
                        clients.append(("xterm ssh -tt", None, lambda: xterm(display, ssh)))
                    results = {}
                    for run in range(args.runs):
                        for name, browser, make in clients:
                            r = ssh_run(display, build, sshd, make, browser)
                            results.setdefault(name, []).append(r)
                            print("ssh run %d %-22s drawn %.2f s (%.2f MB/s) sent %.2f s cpu %.2f s" % (
                                run + 1, name, r["drawn"], 20.27 / r["drawn"], r["handed"], r["cpu"]), flush=True)
                    print("\nssh 20 MB base64, medians of %d runs" % args.runs)
                    for name, rs in results.items():
                        d = median([r["drawn"] for r in rs])
                        print("  %-22s drawn %.2f s  %.2f MB/s  cpu %.2f s" % (
                            name, d, 20.27 / d, median([r["cpu"] for r in rs])))
                finally:
                    sshd.close()
    finally:
        display.close()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
