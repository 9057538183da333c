#!/usr/bin/python3
"""SSH protocol 1.5 test server for the client's tests (python3-cryptography).

Usage: ssh1_test_server.py READY_FILE USER PASSWORD MODE

Listens on 127.0.0.1 with a port of the system's choice, writes the port to
READY_FILE and serves each connection on a thread of its own. It decrypts
and checks everything the client sends and logs what it saw to standard
error ("session key ok", "user NAME", "password attempt", "compression on",
"pty TERM ROWS COLUMNS X Y", "stdin LENGTH", failures with "FAIL").

MODE: "normal" (host key 1024 bits, server key 768), "hostsmaller" (host key
768, server key 1024), "nopassword" (the user needs no password),
"nocompress" (compression refused), "pklong" / "pkshort" (the public-key
packet one byte too long or too short).

The shell answers each line (ended by CR or LF): "color" a line in ANSI
colours with Big5 text, "big" 60000 bytes of pattern and "END", "exit"
ends the shell with exit status 0, anything else "got LENGTH SHA256".
"""
import hashlib
import os
import socket
import struct
import sys
import threading
import zlib

from cryptography.hazmat.primitives.asymmetric import padding, rsa
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

MSG_DISCONNECT, SMSG_PUBLIC_KEY, CMSG_SESSION_KEY, CMSG_USER = 1, 2, 3, 4
CMSG_AUTH_PASSWORD, CMSG_REQUEST_PTY, CMSG_EXEC_SHELL = 9, 10, 12
SMSG_SUCCESS, SMSG_FAILURE, CMSG_STDIN_DATA, SMSG_STDOUT_DATA = 14, 15, 16, 17
SMSG_EXITSTATUS, CMSG_EXIT_CONFIRMATION, CMSG_REQUEST_COMPRESSION = 20, 33, 37


def log(text):
    print(text, file=sys.stderr, flush=True)


def crc(data):
    # The SSH-1 check field: CRC-32 from 0 without zlib's inversions.
    return zlib.crc32(data, 0xFFFFFFFF) ^ 0xFFFFFFFF


def mp(value):
    raw = value.to_bytes((value.bit_length() + 7) // 8, "big")
    return struct.pack(">H", value.bit_length()) + raw


def des(key, encrypt):
    c = Cipher(algorithms.TripleDES(key), modes.CBC(b"\0" * 8))
    return c.encryptor() if encrypt else c.decryptor()


class Ssh1Des3:
    """Three separate CBC layers (encrypt, decrypt, encrypt) over the stream."""

    def __init__(self, key, sending):
        k1, k2, k3 = key[0:8], key[8:16], key[16:24]
        if sending:
            self.layers = [des(k1, True), des(k2, False), des(k3, True)]
        else:
            self.layers = [des(k3, False), des(k2, True), des(k1, False)]

    def run(self, data):
        for layer in self.layers:
            data = layer.update(data)
        return data


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("short packet")
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def u32(self):
        return struct.unpack(">I", self.take(4))[0]

    def string(self):
        return self.take(self.u32())

    def mp(self):
        bits = struct.unpack(">H", self.take(2))[0]
        return int.from_bytes(self.take((bits + 7) // 8), "big")

    def done(self):
        if self.pos != len(self.data):
            raise ValueError("%d bytes left over" % (len(self.data) - self.pos))


class Connection:
    def __init__(self, sock, server):
        self.sock, self.server = sock, server
        self.send_cipher = self.receive_cipher = None
        self.deflate = self.inflate = None
        self.buffer = b""

    def recv_exact(self, n):
        while len(self.buffer) < n:
            data = self.sock.recv(65536)
            if not data:
                raise EOFError
            self.buffer += data
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def send(self, kind, data=b""):
        body = bytes([kind]) + data
        if self.deflate:
            body = self.deflate.compress(body) + self.deflate.flush(zlib.Z_SYNC_FLUSH)
        length = len(body) + 4
        pad = os.urandom(8 - length % 8) if self.send_cipher else b"\0" * (8 - length % 8)
        clear = pad + body
        packed = clear + struct.pack(">I", crc(clear))
        if self.send_cipher:
            packed = self.send_cipher.run(packed)
        self.sock.sendall(struct.pack(">I", length) + packed)

    def receive(self):
        length = struct.unpack(">I", self.recv_exact(4))[0]
        if length < 5 or length > 262144:
            raise ValueError("bad length %d" % length)
        padded = self.recv_exact(length + 8 - length % 8)
        if self.receive_cipher:
            padded = self.receive_cipher.run(padded)
        if struct.unpack(">I", padded[-4:])[0] != crc(padded[:-4]):
            raise ValueError("bad check field")
        body = padded[8 - length % 8:-4]
        if self.inflate:
            body = self.inflate.decompress(body)
        return body[0], body[1:]

    def expect(self, kind):
        got, data = self.receive()
        while got in (32, 36):  # ignore, debug
            got, data = self.receive()
        if got != kind:
            raise ValueError("expected %d, got %d" % (kind, got))
        return Reader(data)

    def run(self):
        mode = self.server.mode
        self.sock.sendall(b"SSH-1.5-Ssh1TestServer\n")
        line = b""
        while not line.endswith(b"\n"):
            line += self.recv_exact(1)
        log("client %s" % line.strip().decode("latin-1"))
        host, skey = self.server.host_key, self.server.server_key
        hn, he = host.public_key().public_numbers().n, host.public_key().public_numbers().e
        sn, se = skey.public_key().public_numbers().n, skey.public_key().public_numbers().e
        cookie = os.urandom(8)
        body = (cookie + struct.pack(">I", sn.bit_length()) + mp(se) + mp(sn)
                + struct.pack(">I", hn.bit_length()) + mp(he) + mp(hn)
                + struct.pack(">III", 0, 1 << 3, 1 << 3))
        if mode == "pklong":
            body += b"\0"
        elif mode == "pkshort":
            body = body[:-1]
        self.send(SMSG_PUBLIC_KEY, body)

        r = self.expect(CMSG_SESSION_KEY)
        cipher = r.take(1)[0]
        echoed = r.take(8)
        number = r.mp()
        flags = r.u32()
        r.done()
        if cipher != 3 or echoed != cookie or flags != 3:
            raise ValueError("session key fields: cipher %d flags %d" % (cipher, flags))
        # The larger modulus's key encrypted last, so it decrypts first.
        larger, smaller = (host, skey) if hn > sn else (skey, host)
        sealed = number.to_bytes((max(hn, sn).bit_length() + 7) // 8, "big")
        inner = larger.decrypt(sealed, padding.PKCS1v15())
        inner = inner.rjust((min(hn, sn).bit_length() + 7) // 8, b"\0")
        key = smaller.decrypt(inner, padding.PKCS1v15()).rjust(32, b"\0")
        session_id = hashlib.md5(
            hn.to_bytes((hn.bit_length() + 7) // 8, "big")
            + sn.to_bytes((sn.bit_length() + 7) // 8, "big") + cookie).digest()
        key = bytes(a ^ b for a, b in zip(key[:16], session_id)) + key[16:]
        self.send_cipher, self.receive_cipher = Ssh1Des3(key, True), Ssh1Des3(key, False)
        log("session key ok")
        self.send(SMSG_SUCCESS)

        r = self.expect(CMSG_USER)
        user = r.string()
        r.done()
        log("user %s" % user.decode("latin-1"))
        if mode == "nopassword" and user == self.server.user:
            self.send(SMSG_SUCCESS)
        else:
            self.send(SMSG_FAILURE)
            r = self.expect(CMSG_AUTH_PASSWORD)
            password = r.string()
            r.done()
            log("password attempt")
            if user != self.server.user or password != self.server.password:
                self.send(SMSG_FAILURE)
                self.expect(MSG_DISCONNECT)
                log("disconnect after refused password")
                return
            self.send(SMSG_SUCCESS)

        r = self.expect(CMSG_REQUEST_COMPRESSION)
        level = r.u32()
        r.done()
        if mode == "nocompress":
            self.send(SMSG_FAILURE)
        else:
            self.send(SMSG_SUCCESS)
            self.deflate = zlib.compressobj(level)
            self.inflate = zlib.decompressobj()
            log("compression on")

        r = self.expect(CMSG_REQUEST_PTY)
        term = r.string()
        rows, columns, x, y = r.u32(), r.u32(), r.u32(), r.u32()
        modes_end = r.take(1)
        r.done()
        log("pty %s %d %d %d %d %d" % (term.decode(), rows, columns, x, y, modes_end[0]))
        self.send(SMSG_SUCCESS)
        self.expect(CMSG_EXEC_SHELL).done()
        self.shell()

    def shell(self):
        self.send(SMSG_STDOUT_DATA, struct.pack(">I", 7) + b"ready\r\n")
        pending = b""
        while True:
            kind, data = self.receive()
            if kind == MSG_DISCONNECT:
                log("client disconnected")
                return
            if kind != CMSG_STDIN_DATA:
                continue
            r = Reader(data)
            chunk = r.string()
            r.done()
            log("stdin %d" % len(chunk))
            pending += chunk.replace(b"\r", b"\n")
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                if not line:
                    continue
                if line == b"exit":
                    self.send(SMSG_EXITSTATUS, struct.pack(">I", 0))
                    kind, data = self.receive()
                    log("after exit status: %d %s" % (kind, data[4:].decode("latin-1")))
                    return
                if line == b"color":
                    out = (b"\x1b[1;33;44m" + "彩色".encode("cp950")
                           + b"\x1b[m \x1b[31mred\x1b[32mgreen\x1b[m\r\n")
                elif line == b"big":
                    row = bytes(48 + i % 10 for i in range(78)) + b"\r\n"
                    out = (row * 800)[:60000] + b"END\r\n"
                else:
                    out = b"got %d %s\r\n" % (len(line), hashlib.sha256(line).hexdigest().encode())
                for at in range(0, len(out), 16384):
                    part = out[at:at + 16384]
                    self.send(SMSG_STDOUT_DATA, struct.pack(">I", len(part)) + part)


class Server:
    def __init__(self, user, password, mode):
        self.user, self.password, self.mode = user.encode(), password.encode(), mode
        small, large = 768, 1024
        host_bits, server_bits = (small, large) if mode == "hostsmaller" else (large, small)
        self.host_key = rsa.generate_private_key(65537, host_bits)
        self.server_key = rsa.generate_private_key(65537, server_bits)

    def serve(self, sock):
        try:
            Connection(sock, self).run()
        except (EOFError, OSError) as e:
            log("connection ended: %s" % e)
        except ValueError as e:
            log("FAIL %s" % e)
        finally:
            sock.close()


def main():
    ready, user, password, mode = sys.argv[1:5]
    server = Server(user, password, mode)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    with open(ready + ".tmp", "w") as f:
        f.write("%d\n" % listener.getsockname()[1])
    os.rename(ready + ".tmp", ready)
    while True:
        sock, _ = listener.accept()
        threading.Thread(target=server.serve, args=(sock,), daemon=True).start()


main()
