#!/usr/bin/python3
"""SSH test server for the client's tests (asyncssh).

Usage: ssh_test_server.py READY_FILE USER PASSWORD LISTENER...

Each LISTENER is "cipher,mac,compression,mode" with mode "plain", "banner" or
"rekey". The server listens once per LISTENER on 127.0.0.1 with a port of the
system's choice, offering only that cipher, MAC and compression with
diffie-hellman-group1-sha1 and an ssh-dss host key, and writes one line
"LISTENER PORT" per listener to READY_FILE once all listen.

The shell answers each line it reads (up to LF, or CR as a terminal's Enter
sends): "big" gets 60000 bytes of pattern and "END", "huge" 5 MB of pattern
and "END", "err" a line on the error stream, "pty" the terminal type and
sizes the client asked for, "color" a line in ANSI colours with Big5 text,
"exit" ends the shell, "stall" stops reading for good, anything else
"got LENGTH SHA256". Every password
attempt is logged to standard error as "password attempt USER".
"""
import asyncio
import hashlib
import os
import sys
import warnings

warnings.simplefilter("ignore")

import asyncssh  # noqa: E402
from asyncssh.mac import _HMAC, get_mac_algs, register_mac_alg  # noqa: E402

RIPEMD = b"hmac-ripemd160@openssh.com"


def _ripemd160(*data):
    return hashlib.new("ripemd160", *data)


if RIPEMD not in get_mac_algs():
    register_mac_alg(RIPEMD, 20, 20, False, _HMAC, (_ripemd160,), False)


def pattern(size):
    line = b"".join(bytes([48 + i % 10]) for i in range(78)) + b"\r\n"
    return (line * (size // len(line) + 1))[:size]


async def shell(process):
    process.stdout.write(b"ready\r\n")
    buffer = b""
    while True:
        data = await process.stdin.read(65536)
        if not data:
            break
        buffer += data.replace(b"\r", b"\n") if b"\n" not in data else data
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            if line == b"big":
                process.stdout.write(pattern(60000) + b"END\r\n")
            elif line == b"huge":
                process.stdout.write(pattern(5000000) + b"END\r\n")
            elif line == b"color":
                process.stdout.write(b"\x1b[1;33;44m" + "彩色".encode("cp950")
                                     + b"\x1b[m \x1b[31mred\x1b[32mgreen\x1b[m\r\n")
            elif line == b"err":
                process.stderr.write(b"to stderr\r\n")
            elif line == b"pty":
                width, height, pixwidth, pixheight = process.get_terminal_size()
                term = process.get_terminal_type() or "none"
                process.stdout.write(b"pty %s %dx%d %dx%d\r\n" % (
                    term.encode(), width, height, pixwidth, pixheight))
            elif line == b"stall":
                await asyncio.Event().wait()
            elif line == b"exit":
                process.exit(0)
                return
            else:
                digest = hashlib.sha256(line).hexdigest()
                process.stdout.write(b"got %d %s\r\n" % (len(line), digest.encode()))


def make_server_class(user, password, banner):
    class Server(asyncssh.SSHServer):
        def connection_made(self, conn):
            self._conn = conn

        def begin_auth(self, username):
            if banner:
                self._conn.send_auth_banner("Welcome to the test board\r\n")
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, username, pw):
            print(f"password attempt {username}", file=sys.stderr, flush=True)
            return username == user and pw == password

    return Server


async def main():
    ready, user, password, listeners = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    key = asyncssh.generate_private_key("ssh-dss")
    lines = []
    for listener in listeners:
        cipher, mac, comp, mode = listener.split(",")
        options = {}
        if mode == "rekey":
            options["rekey_bytes"] = 20000
        server = await asyncssh.create_server(
            make_server_class(user, password, mode == "banner"), "127.0.0.1", 0,
            server_host_keys=[key], kex_algs=["diffie-hellman-group1-sha1"],
            encryption_algs=[cipher], mac_algs=[mac], compression_algs=[comp],
            process_factory=shell, line_editor=False, encoding=None, **options)
        port = server.sockets[0].getsockname()[1]
        lines.append(f"{listener} {port}\n")
    with open(ready + ".tmp", "w") as f:
        f.writelines(lines)
    os.rename(ready + ".tmp", ready)
    await asyncio.Event().wait()


asyncio.run(main())
